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
%   Errors: zelganTask:field, naming the field (no description, a field
%   missing, unknown or of the wrong kind or size, a state name used twice,
%   a next state that does not exist).
%
%   Example:
%     task = zelganTask(struct('world', zelganWorld(track), ...
%         'states', struct('name', {'run', 'pause'}, 'regions', {'goal', {}}, ...
%                          'show', {'world', 'blank'}, 'duration', {30, 2}, ...
%                          'teleport', {[], 'start'}, 'reward', {false, true}), ...
%         'trials', 10));
%
%   See also zelganRunSession, zelganWorld, zelganPhotodiode.
  if nargin < 1
    fail('syntax: task = zelganTask(description), the description one struct');
  end
  if isstruct(description) && isfield(description, 'stateNames')
    % a task of this function, perhaps changed since: checked again
    description = rmfield(description, {'stateNames', 'conditionNames'});
  end
  if ~isstruct(description) || ~isscalar(description)
    fail('the task must be one struct');
  end
  known = {'world', 'states', 'conditions', 'trials', 'order', 'blockSize', 'repeatErrors', ...
           'results', 'photodiode', 'gains', 'steer', 'ballGains', 'valve'};
  unknown = setdiff(fieldnames(description), known);
  if ~isempty(unknown)
    fail('unknown field %s; a task has %s', unknown{1}, strjoin(known, ', '));
  end
  task = struct('world', [], 'states', [], 'conditions', struct(), 'trials', [], 'order', 'random', ...
                'blockSize', 10, 'repeatErrors', false, 'results', {{}}, 'photodiode', [], ...
                'gains', [], 'steer', 'keys', 'ballGains', [], 'valve', 0.05);
  for name = fieldnames(description)'
    task.(name{1}) = description.(name{1});
  end
  w = task.world;
  if ~(isa(w, 'function_handle') || (isstruct(w) && isscalar(w) && isfield(w, 'outlines')))
    fail('world must be a world from zelganWorld or a function handle giving one');
  end
  [task.conditions, task.conditionNames, count] = checkConditions(task.conditions);
  if isempty(task.trials)
    task.trials = count;
  end
  if ~isWhole(task.trials, 1)
    fail('trials must be a whole number >= 1');
  end
  if ~any(strcmp(task.order, {'random', 'sequential', 'blocked'}))
    fail('order must be ''random'', ''sequential'' or ''blocked''');
  end
  if ~isWhole(task.blockSize, 1)
    fail('blockSize must be a whole number >= 1');
  end
  if ~(islogical(task.repeatErrors) || isnumeric(task.repeatErrors)) || ~isscalar(task.repeatErrors)
    fail('repeatErrors must be true or false');
  end
  if ~iscellstr(task.results) || any(cellfun('isempty', regexp(task.results, '^[A-Za-z]\w*$', 'once')))
    fail('results must be a cell of column names (a letter, then letters, digits or _)');
  end
  if task.repeatErrors && ~any(strcmp(task.results, 'correct'))
    fail('results must name correct when repeatErrors is true');
  end
  if ~isempty(task.gains) && ~(isnumeric(task.gains) && numel(task.gains) == 2 && all(isfinite(task.gains)))
    fail('gains must be [turn walk], 2 finite numbers');
  end
  g = task.ballGains;
  if strcmp(task.steer, 'ball') && ~(isnumeric(g) && isreal(g) && any(numel(g) == [2 3 4]) && all(isfinite(g)))
    fail('ballGains must be [forward turn], [forward turn sideways] or [forward turn sideways turn2], finite, for steer ''ball''');
  end
  task.photodiode = checkPhotodiode(task.photodiode);
  [task.states, task.stateNames] = checkStates(task.states);
  task = checkBoardTask(task);
  columns = [{'trial', 'condition', 'outcome', 'start', 'end'}, strcat(task.stateNames, 'Entered'), ...
             task.conditionNames, task.results];
  [~, firsts] = unique(columns, 'first');
  twice = setdiff(1:numel(columns), firsts);
  if ~isempty(twice)
    fail('the column %s of trials.csv is named twice (by the conditions, the results or a state)', ...
         columns{twice(1)});
  end
end

function [conditions, names, count] = checkConditions(conditions)
  if ~isstruct(conditions) || ~isscalar(conditions)
    fail('conditions must be one struct of columns, e.g. struct(''cue'', [1; 2])');
  end
  names = fieldnames(conditions)';
  count = 1;
  for k = 1:numel(names)
    c = conditions.(names{k});
    if ~isnumeric(c) || ~isreal(c) || ~isvector(c) || (k > 1 && numel(c) ~= count)
      fail('conditions.%s must be a numeric column as long as the others', names{k});
    end
    count = numel(c);
    conditions.(names{k}) = double(c(:));
  end
end

function photodiode = checkPhotodiode(photodiode)
  if isempty(photodiode)
    photodiode = [];
    return;
  end
  if ~isstruct(photodiode) || ~isscalar(photodiode) || ...
     ~isempty(setdiff(fieldnames(photodiode), {'corner', 'side', 'flash'}))
    fail('photodiode must be a struct with corner, side and flash');
  end
  defaults = struct('corner', 'bottom-right', 'side', 0.2, 'flash', 0.1);
  for name = fieldnames(photodiode)'
    defaults.(name{1}) = photodiode.(name{1});
  end
  photodiode = defaults;
  if ~any(strcmp(photodiode.corner, {'top-left', 'top-right', 'bottom-left', 'bottom-right'}))
    fail('photodiode.corner must be top-left, top-right, bottom-left or bottom-right');
  end
  if ~(isnumeric(photodiode.side) && isscalar(photodiode.side) && photodiode.side > 0 && photodiode.side <= 2)
    fail('photodiode.side must be above 0 and at most 2, the window''s height');
  end
  if ~(isnumeric(photodiode.flash) && isscalar(photodiode.flash) && photodiode.flash >= 0)
    fail('photodiode.flash must be seconds >= 0');
  end
end

function [states, names] = checkStates(given)
  if ~isstruct(given) || isempty(given)
    fail('states must be a struct array, one element per state');
  end
  known = {'name', 'show', 'patch', 'duration', 'regions', 'keys', 'until', 'next', 'teleport', ...
           'reward', 'event', 'enter', 'during', 'licks'};
  unknown = setdiff(fieldnames(given), known);
  if ~isempty(unknown)
    fail('states has an unknown field %s; a state has %s', unknown{1}, strjoin(known, ', '));
  end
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
    if ~ischar(s.name) || isempty(regexp(s.name, '^[A-Za-z]\w*$', 'once')) || any(strcmp(names(1:k - 1), s.name))
      fail('%s.name must be a name used once (a letter, then letters, digits or _)', where);
    end
    if ~any(strcmp(s.show, {'world', 'blank'}))
      fail('%s.show must be ''world'' or ''blank''', where);
    end
    checkValue(s.patch, @(v) isscalar(v) && v >= 0 && v <= 1, [where '.patch'], 'a grey level 0 to 1');
    checkValue(s.duration, @(v) isscalar(v) && v >= 0, [where '.duration'], 'seconds >= 0');
    checkValue(s.reward, @(v) isscalar(v), [where '.reward'], 'true or false');
    if ischar(s.regions)
      states(k).regions = {s.regions};
    elseif ~iscellstr(s.regions)
      fail('%s.regions must be a region name or a cell of them', where);
    end
    if ~(isnumeric(s.keys) && all(s.keys(:) >= 0 & s.keys(:) == round(s.keys(:))))
      fail('%s.keys must be GLFW key codes, whole numbers >= 0', where);
    end
    if ~(isnumeric(s.event) && all(isfinite(s.event(:))))
      fail('%s.event must be the task''s event codes, finite numbers', where);
    end
    for f = {'until', 'enter', 'during'}
      if ~isempty(s.(f{1})) && ~isa(s.(f{1}), 'function_handle')
        fail('%s.%s must be a function handle', where, f{1});
      end
    end
    if isempty(s.next) && ~ischar(s.next) && k < numel(states)
      states(k).next = names{k + 1};
    elseif isempty(s.next)
      states(k).next = '';
    elseif ~(isa(s.next, 'function_handle') || (ischar(s.next) && any(strcmp(names, s.next))))
      fail('%s.next must be the name of a state, '''' or a function handle', where);
    end
    t = s.teleport;
    if ~(isempty(t) || strcmp(t, 'start') || (isnumeric(t) && numel(t) == 3 && all(isfinite(t))))
      fail('%s.teleport must be [x y heading], ''start'' or []', where);
    end
  end
end

function checkValue(value, isGood, field, what)
  % a state's value given as such or as a function of the trial
  if ~isa(value, 'function_handle') && ~((isnumeric(value) || islogical(value)) && isGood(value))
    fail('%s must be %s, or a function handle of the trial', field, what);
  end
end

function yes = isWhole(value, least)
  yes = isnumeric(value) && isscalar(value) && value >= least && value == round(value) && isfinite(value);
end

function fail(varargin)
  error('zelganTask:field', varargin{:});
end
