function writeSessionWorld(file, task, screens, windowParams)
% writeSessionWorld(file, task, screens, windowParams): what a session drew,
% as a MAT file (zelganReplay reads it):
%   worlds          cell of the distinct worlds of zelganWorld the task draws
%   conditionWorld  for each row of the conditions, its world in worlds
%   screens         the screens of zelganFrameStep, without their patches
%   windows         the windowParams the windows were opened with
% The arrays are stored as they are, bit for bit: a world drawn again from
% them is the world drawn in the session.  (A text form would round the
% numbers, and a task that builds its worlds in a function of the condition
% has no description of them to write.)  The file is read back and
% compared before the session goes on, or zelganRunSession:write.
  count = 1;
  if ~isempty(task.conditionNames)
    count = numel(task.conditions.(task.conditionNames{1}));
  end
  saved.worlds = {};
  saved.conditionWorld = zeros(1, count);
  for row = 1:count
    world = task.world;
    if isa(world, 'function_handle')
      condition = struct();
      for name = task.conditionNames
        condition.(name{1}) = task.conditions.(name{1})(row);
      end
      world = world(condition);
      if ~(isstruct(world) && isscalar(world) && isfield(world, 'outlines'))
        error('zelganRunSession:world', 'task.world gave no world of zelganWorld for condition %d', row);
      end
    end
    known = find(cellfun(@(w) isequaln(w, world), saved.worlds), 1);
    if isempty(known)
      saved.worlds{end + 1} = world;
      known = numel(saved.worlds);
    end
    saved.conditionWorld(row) = known;
  end
  if isfield(screens, 'patches')
    screens = rmfield(screens, 'patches');
  end
  saved.screens = screens;
  saved.windows = windowParams;
  % save says nothing when the disk fills (it leaves a file cut short): the
  % file is read back, and takes its name only whole
  partial = [file '.partial'];
  problem = '';
  try
    save(partial, '-struct', 'saved', '-v7');
    if ~isequaln(load(partial, '-mat'), saved)
      problem = 'what was read back differs from what was written';
    end
  catch err
    problem = err.message;
  end
  if isempty(problem)
    [moved, message] = movefile(partial, file);
    if ~moved
      problem = message;
    end
  end
  if ~isempty(problem)
    if exist(partial, 'file')
      delete(partial);
    end
    error('zelganRunSession:write', 'writing %s failed (is its disk full?): %s', file, problem);
  end
end
