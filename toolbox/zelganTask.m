function task = zelganTask(description)
%ZELGANTASK A task for zelganRunSession, checked field by field, its defaults filled in.
%
%   task = zelganTask(description)
%
%   description is a struct; every field but world and states is optional,
%   and a field name it does not know is an error.
%
%     world       a world from zelganWorld, or a function handle
%                 world = f(condition) giving the world of a trial from its
%                 condition (a struct of this trial's condition values):
%                 build the worlds once and pick one, e.g. a cue per world.
%     states      struct array, a trial's parts in order; fields:
%                   name      char, used once: the trial's columns and the
%                             state column of the frame table name it
%                   show      'world' (default) or 'blank': only the patch
%                             on the background, and the subject stays put
%                   patch     the photodiode patch's grey level in this
%                             state, 0 to 1 (default 0), or f(trial)
%                   duration  seconds after which the state ends (default
%                             Inf), or f(trial): it ends after the first
%                             frame at least this long after its first
%                             frame (both swap times)
%                   regions   names of the world's regions whose entry ends
%                             the state (char or cell; default none)
%                   keys      GLFW key codes whose press ends it (default
%                             none)
%                   licks     true: a lick on the I/O board ends it (default
%                             false; zelganRunSession's 'board')
%                   until     f(trial), true when the state is to end
%                   next      the state that follows: a name, '' to end the
%                             trial, or f(trial) giving one (default the
%                             next in states, '' after the last)
%                   teleport  on entering: [x y heading] or 'start' (the
%                             world's start); [] stays (default)
%                   reward    on entering: true, false (default) or
%                             f(trial): a reward event, and the photodiode
%                             patch white for photodiode.flash seconds
%                   event     on entering: the task's own event codes,
%                             logged as kind 7 (default none)
%                   enter     on entering, first of all: trial = f(trial),
%                             e.g. to set the trial's results
%                   during    after every frame of the state, before its
%                             endings are tested: trial = f(trial), e.g.
%                             to count licks in trial.events
%                 A state ends at the first of: a region entered, a key
%                 pressed, a lick, until true, its duration past.
%     conditions  struct of equally long numeric columns, one row per
%                 condition (e.g. struct('cue', [1; 2])); default one
%                 condition with no values.
%     trials      number of trials (default one per condition).
%     order       'random' (default: every condition once in each block of
%                 as many trials, shuffled with the session's seed),
%                 'sequential' (in order, over and over) or 'blocked'
%                 (blockSize trials of each condition in turn).
%     blockSize   trials of one condition in a row for 'blocked' (default 10).
%     repeatErrors  true: a trial whose results.correct is 0 is followed by
%                 one of the same condition (default false).
%     results     names of the task's own outcome columns (cell of char),
%                 NaN until the task sets trial.results.<name>; results
%                 must name correct for repeatErrors.
%     photodiode  struct with corner (default 'bottom-right'), side (0.2)
%                 and flash (seconds white after a reward, default 0.1): a
%                 patch in that corner of every window (zelganPhotodiode);
%                 [] (default) for none.
%     gains       [turn walk]: radians and distance per second a key is
%                 held, whatever the frame rate (zelganKeyboardSteer with
%                 the last swap interval; default its own, [3 3.6]).
%     steer       'keys' (default), 'encoder': the I/O board's encoder
%                 walks the subject (zelganEncoderSteer), the board's
%                 distance per count given to zelganRunSession, or 'ball':
%                 the pointing devices zelganRunSession's 'pointers' names
%                 (zelganPointers, whichever window has the focus) walk and
%                 turn it by ballGains (zelganBallSteer).
%     ballGains   for steer 'ball': [forward turn] or [forward turn
%                 sideways] per count, as zelganBallSteer takes them; with
%                 two sensors also [forward turn sideways turn2].
%     valve       seconds the I/O board's valve opens for a reward
%                 (default 0.05).
%
%   The task's functions get the trial, a struct with number, condition,
%   conditionRow (its row in the conditions), state (the name), entered (a struct: each state entered so far and the
%   swap time of its first frame), start (the trial's first swap time), ended
%   (how the last state ended: kind 'region', 'key', 'lick', 'until' or 'time';
%   name, the region's name, or ''; key, the code, or -1; time, the swap
%   time of the frame that ended it), results, pose and time (the swap time
%   of the last frame), events (the last frame's event rows, scripted keys
%   included, as zelganLogFrame takes them: e.g. licks read as a key) and
%   previous (the trial before, as its last frame left it, without its own
%   previous; [] in the first trial).
%
%   task  the description with every default filled in and the names of
%         the conditions and states gathered: zelganRunSession takes it
%         (or the description, which it passes through here), and checks
%         it again, so a task changed after this call is checked too.
%
%   Errors name the field: zelganTask:arguments (no description),
%   zelganTask:field (a field missing or unknown), zelganTask:class (not
%   one struct, a value of the wrong kind: text for a number, a number for
%   a function handle ...), zelganTask:shape (a value of the wrong size,
%   no states, condition columns of different lengths), zelganTask:value
%   (a value outside what it may be: a state name used twice, a next state
%   that does not exist, an unknown order or steer, a column of trials.csv
%   named twice).
%
%   Example:
%     task = zelganTask(struct('world', zelganWorld(track), ...
%         'states', struct('name', {'run', 'pause'}, 'regions', {'goal', {}}, ...
%                          'show', {'world', 'blank'}, 'duration', {30, 2}, ...
%                          'teleport', {[], 'start'}, 'reward', {false, true}), ...
%         'trials', 10));
%
%   See also zelganRunSession, zelganWorld, zelganPhotodiode.
  who = 'zelganTask';
  if nargin < 1
    error('zelganTask:arguments', 'syntax: task = zelganTask(description), the description one struct');
  end
  if isstruct(description) && isfield(description, 'stateNames')
    % a task of this function, perhaps changed since: checked again
    description = rmfield(description, {'stateNames', 'conditionNames'});
  end
  checkValue(who, 'the task', description, 'struct', 1, [], 'one struct');
  known = {'world', 'states', 'conditions', 'trials', 'order', 'blockSize', 'repeatErrors', ...
           'results', 'photodiode', 'gains', 'steer', 'ballGains', 'valve'};
  checkFields(who, description, 'task', known, {'world', 'states'});
  task = struct('world', [], 'states', [], 'conditions', struct(), 'trials', [], 'order', 'random', ...
                'blockSize', 10, 'repeatErrors', false, 'results', {{}}, 'photodiode', [], ...
                'gains', [], 'steer', 'keys', 'ballGains', [], 'valve', 0.05);
  for name = fieldnames(description)'
    task.(name{1}) = description.(name{1});
  end
  if ~isa(task.world, 'function_handle')
    checkValue(who, 'world', task.world, 'struct', 1, @(w) isfield(w, 'outlines'), ...
               'a world from zelganWorld or a function handle giving one');
  end
  [task.conditions, task.conditionNames, count] = checkConditions(task.conditions);
  if isempty(task.trials)
    task.trials = count;
  end
  whole = @(v) v >= 1 && v == round(v) && isfinite(v);
  task.trials = checkValue(who, 'trials', task.trials, 'number', 1, whole, 'a whole number >= 1');
  checkValue(who, 'order', task.order, 'text', [], @(v) any(strcmp(v, {'random', 'sequential', 'blocked'})), ...
             '''random'', ''sequential'' or ''blocked''');
  task.blockSize = checkValue(who, 'blockSize', task.blockSize, 'number', 1, whole, 'a whole number >= 1');
  task.repeatErrors = checkValue(who, 'repeatErrors', task.repeatErrors, 'number', 1, @(v) v == 0 || v == 1, ...
                                 'true or false');
  checkValue(who, 'results', task.results, 'names', [], ...
             @(v) all(~cellfun('isempty', regexp(v, '^[A-Za-z]\w*$', 'once'))), ...
             'a cell of column names (a letter, then letters, digits or _)');
  if task.repeatErrors && ~any(strcmp(task.results, 'correct'))
    error('zelganTask:value', 'results must name correct when repeatErrors is true');
  end
  finite = @(v) all(isfinite(v));
  if ~isempty(task.gains)
    task.gains = checkValue(who, 'gains', task.gains, 'number', 2, finite, '[turn walk], 2 finite numbers');
  end
  if strcmp(task.steer, 'ball')
    task.ballGains = checkValue(who, 'ballGains', task.ballGains, 'number', [2 3 4], finite, ...
                                ['[forward turn], [forward turn sideways] or, for two sensors, ' ...
                                 '[forward turn sideways turn2], finite, for steer ''ball''']);
  end
  task.photodiode = checkPhotodiode(task.photodiode);
  [task.states, task.stateNames] = checkStates(task.states);
  task = checkBoardTask(task);
  columns = [{'trial', 'condition', 'outcome', 'start', 'end'}, strcat(task.stateNames, 'Entered'), ...
             task.conditionNames, task.results];
  [~, firsts] = unique(columns, 'first');
  twice = setdiff(1:numel(columns), firsts);
  if ~isempty(twice)
    error('zelganTask:value', 'the column %s of trials.csv is named twice (by the conditions, the results or a state)', ...
          columns{twice(1)});
  end
end

function [conditions, names, count] = checkConditions(conditions)
  who = 'zelganTask';
  checkValue(who, 'conditions', conditions, 'struct', 1, [], 'one struct of columns, e.g. struct(''cue'', [1; 2])');
  names = fieldnames(conditions)';
  count = 1;
  for k = 1:numel(names)
    column = @(c) isvector(c) && (k == 1 || numel(c) == count);
    c = checkValue(who, ['conditions.' names{k}], conditions.(names{k}), 'number', column, [], ...
                   'a numeric column as long as the others');
    count = numel(c);
    conditions.(names{k}) = c(:);
  end
end

function photodiode = checkPhotodiode(photodiode)
  if isempty(photodiode)
    photodiode = [];
    return;
  end
  who = 'zelganTask';
  checkValue(who, 'photodiode', photodiode, 'struct', 1, [], 'a struct with corner, side and flash');
  checkFields(who, photodiode, 'photodiode', {'corner', 'side', 'flash'}, {});
  defaults = struct('corner', 'bottom-right', 'side', 0.2, 'flash', 0.1);
  for name = fieldnames(photodiode)'
    defaults.(name{1}) = photodiode.(name{1});
  end
  photodiode = defaults;
  checkValue(who, 'photodiode.corner', photodiode.corner, 'text', [], ...
             @(v) any(strcmp(v, {'top-left', 'top-right', 'bottom-left', 'bottom-right'})), ...
             'top-left, top-right, bottom-left or bottom-right');
  photodiode.side = checkValue(who, 'photodiode.side', photodiode.side, 'number', 1, @(v) v > 0 && v <= 2, ...
                               'above 0 and at most 2, the window''s height');
  photodiode.flash = checkValue(who, 'photodiode.flash', photodiode.flash, 'number', 1, @(v) v >= 0, 'seconds >= 0');
end

function [states, names] = checkStates(given)
  who = 'zelganTask';
  checkValue(who, 'states', given, 'struct', @(v) ~isempty(v), [], 'a struct array, one element per state');
  known = {'name', 'show', 'patch', 'duration', 'regions', 'keys', 'until', 'next', 'teleport', ...
           'reward', 'event', 'enter', 'during', 'licks'};
  checkFields(who, given, 'states(%d)', known, {});
  defaults = {'', 'world', 0, Inf, {}, zeros(1, 0), [], [], [], false, zeros(1, 0), [], [], false};
  states = cell2struct(repmat(defaults', 1, numel(given)), known, 1)';
  for k = 1:numel(given)
    for name = fieldnames(given)'
      value = given(k).(name{1});
      if ~isempty(value) || strcmp(name{1}, 'next')
        states(k).(name{1}) = value;
      end
    end
  end
  names = {states.name};
  for k = 1:numel(states)
    s = states(k);
    where = sprintf('states(%d)', k);
    checkValue(who, [where '.name'], s.name, 'text', [], ...
               @(v) ~isempty(regexp(v, '^[A-Za-z]\w*$', 'once')) && ~any(strcmp(names(1:k - 1), v)), ...
               'a name used once (a letter, then letters, digits or _)');
    checkValue(who, [where '.show'], s.show, 'text', [], @(v) any(strcmp(v, {'world', 'blank'})), ...
               '''world'' or ''blank''');
    byTrial(s.patch, [where '.patch'], @(v) v >= 0 && v <= 1, 'a grey level 0 to 1');
    byTrial(s.duration, [where '.duration'], @(v) v >= 0, 'seconds >= 0');
    byTrial(s.reward, [where '.reward'], [], 'true or false');
    if ischar(s.regions)
      states(k).regions = {s.regions};
    else
      checkValue(who, [where '.regions'], s.regions, 'names', [], [], 'a region name or a cell of them');
    end
    checkValue(who, [where '.keys'], s.keys, 'number', [], @(v) all(v(:) >= 0 & v(:) == round(v(:))), ...
               'GLFW key codes, whole numbers >= 0');
    checkValue(who, [where '.event'], s.event, 'number', [], @(v) all(isfinite(v(:))), ...
               'the task''s event codes, finite numbers');
    for f = {'until', 'enter', 'during'}
      if ~isempty(s.(f{1}))
        checkValue(who, [where '.' f{1}], s.(f{1}), 'handle', [], [], 'a function handle');
      end
    end
    if isempty(s.next) && ~ischar(s.next) && k < numel(states)
      states(k).next = names{k + 1};
    elseif isempty(s.next)
      states(k).next = '';
    elseif ~isa(s.next, 'function_handle')
      checkValue(who, [where '.next'], s.next, 'text', [], @(v) any(strcmp(names, v)), ...
                 'the name of a state, '''' or a function handle');
    end
    t = s.teleport;
    what = '[x y heading], ''start'' or []';
    if ischar(t)
      checkValue(who, [where '.teleport'], t, 'text', [], @(v) strcmp(v, 'start'), what);
    elseif ~isempty(t)
      checkValue(who, [where '.teleport'], t, 'number', 3, @(v) all(isfinite(v)), what);
    end
  end
end

function byTrial(value, label, isGood, what)
  % a state's value given as one number or as a function of the trial
  if ~isa(value, 'function_handle')
    checkValue('zelganTask', label, value, 'number', 1, isGood, [what ', or a function handle of the trial']);
  end
end
