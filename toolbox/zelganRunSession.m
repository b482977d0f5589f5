function session = zelganRunSession(task, varargin)
%ZELGANRUNSESSION Run a task's trials in the frame loop, writing the session folder as they run.
%
%   session = zelganRunSession(task)
%   session = zelganRunSession(task, name, value, ...)
%
%   task  a task description or a task from zelganTask: its world, its
%         states, its conditions and its own functions.  The task never
%         writes the frame loop: this function owns it.
%   Options (name, value):
%     'output'   the session's folder, created if missing; one that holds a
%                session already is refused, so nothing is overwritten
%                (default session-<date>-<time> in the current folder).
%     'screens'  struct array for zelganFrameStep, one element per window
%                (default struct('projection', 'planar')).
%     'windows'  windowParams for zelganGLWindows (default one 480 x 480
%                window per screen side by side on the first monitor,
%                swapping as zelganWindowLayout's recipe says).
%     'rig'      a rig or a rig file (zelganLoadRig): the screens and
%                windows by its windows' roles (zelganRigWindows), in place
%                of 'screens' and 'windows'; swapping as the recipe says
%                where the rig gives no swap intervals.  A wrong rig is
%                refused as zelganLoadRig refuses it, with this function's
%                name; one with 'screens' or 'windows' is
%                zelganRunSession:arguments.
%     'input'    'devices' (default): the keys of the windows.  A function
%                handle codes = f(trial), called after every frame (trial
%                as the task's functions get it), or a numeric matrix with
%                a row per frame: the GLFW key codes held down in that frame
%                (-1 for none; no key after the matrix's last row).  Scripted
%                keys become press and release events of window 1 at the
%                frame's swap time and take the devices' path: steering,
%                the states' keys, the event table.  So a task runs with no
%                subject, in a test.
%     'seed'     the random seed of the condition order (default taken
%                from the clock); recorded in session.json either way.
%     'trials'   the number of trials, in place of the task's.
%     'watch'    f(trial), called after every frame is logged, before the
%                state changes (trial.state is the state drawn): e.g. a test
%                reading the frame back with zelganGLWindows(5, window).
%     'board'    the rig's I/O board (zelganBoard): its port, or a struct
%                of its settings (a rig file's board field; see below).
%     'pointers' for a task steering by the ball (task.steer 'ball'): the
%                pointing devices under it, their ids or a name, read by
%                zelganPointers whichever window has the focus; their
%                motion is logged in events.csv (kind 15, a row per device
%                and frame).
%
%   Every frame: the steering from the last frame's key events
%   (zelganKeyboardSteer, task.gains per second of the last swap interval;
%   none in a blank state), zelganFrameStep with the
%   move guard, the world or a blank screen and the photodiode patch in
%   every window, zelganRegionTest, the state's endings, and a row of the
%   frame log.  Escape (also a scripted one, code 256), or a request to
%   close a window, ends the session; the trial then running is written
%   with outcome 0.
%
%   With a board, every frame takes what the board sent without waiting
%   and logs it in events.csv on the frames' clock: the encoder's position
%   (kind 9), every input and output edge (10: licks, beam, photodiode,
%   valve and sync), the clock mapping's error bound (13); the last frame
%   reads it once more before the board closes.  Right after the swap a sync pulse goes out (kind 12, its send time) and each
%   reward opens the valve for task.valve seconds (kind 11).  The task's
%   steer 'encoder' walks by the encoder and a state's licks end it on a
%   lick.  The board struct's fields, all optional (docs/board.md):
%     port       the port to open, closed at the session's end; '' for a
%                board the caller opened with zelganBoard(0, ...), left open
%     rate       baud (default 1000000, the firmware's)
%     encoder    distance per count in the world's unit (for steer 'encoder')
%     lick, lickLevel  the lick sensor's input line, 1 to 3 (default 1,
%                D4), and its level while licking (default 0)
%     valve, sync  the valve's and the sync line's outputs, 4 or 5
%                (default 4 and 5)
%     syncEvery  a sync pulse every n-th frame from the first (default 1;
%                0 none), syncPulse its length (default 0.001 s)
%     latency    the latency self-test: an edge of this input line (1 or 2)
%                flips the photodiode patch in the next frame, and the
%                photodiode's next edge is logged against it (kind 14);
%                the patch then shows the test alone (default 0, off)
%   A warning zelganRunSession:board says when the board reports lost data.
%
%   The session folder, every row written as it happens and checked:
%     frames.csv   the frame table of zelganLogOpen with the columns trial
%                  and state (the state's number in task.states) last.
%     events.csv   its event table: keys, buttons, regions entered and left,
%                  a window's focus gained or lost (kind 8),
%                  and the experiment's events: kind 4 state entered, 5
%                  trial start (action 1) and end (action 0), 6 reward, 7
%                  the task's own, 9 and up the board's (see zelganLogOpen).
%     trials.csv   a row per trial, written at its end: trial, condition
%                  (its row in the conditions), the condition's values,
%                  outcome (1 completed, 0 ended by Escape), start and end
%                  (the swap times of its first and last frame), each
%                  state's <name>Entered (the swap time of its first frame
%                  in the trial, NaN if not entered), then the task's
%                  results.  Times in seconds on zelganClock's clock;
%                  here and in conditions.csv every number in the fewest
%                  digits that read back to it, bit for bit.
%     session.json the seed, the toolbox's version (its git commit where
%                  the toolbox is a git checkout), the start as date and
%                  zelganClock time, the conditions table and order, the
%                  states' names, the results' names, the input, the
%                  screens and windows, and show, what each state shows.
%     intervals.png  the frame intervals (zelganLogPlot), at the end.
%     rig.json     the rig, with the 'rig' option (zelganSaveRig; in
%                  session.files.rig, '' without): a folder holding one is
%                  refused (zelganRunSession:output), a copy that did not
%                  reach the disk is zelganRunSession:write.
%     conditions.csv the conditions, a row each: condition (the row's
%                  number, trials.csv's condition), then their values.
%     world.mat    what was drawn, bit for bit (zelganReplay draws it
%                  again): worlds, each distinct world the task draws
%                  (task.world is called once per condition row when the
%                  session starts); conditionWorld, each condition row's
%                  world in worlds; screens and windows, as the frames
%                  were drawn.
%
%   session  struct: folder, the files (frames, events, trials, json, plot,
%            conditions, world),
%            seed, trials (the trials completed) and ended ('done' or
%            'escape').
%
%   On every way out (the end, Escape, a window closed, an error) the
%   frame log is closed, then the windows, then the X server the call
%   started, if any (without a display on Linux it draws in a private X
%   server, zelganStartXvfb); an error reaches the caller as it was raised.
%
%   Errors: zelganRunSession:arguments (no task, options not in name,
%   value pairs, an unknown option, a rig beside screens or windows),
%   zelganRunSession:field, zelganRunSession:class, zelganRunSession:shape
%   and zelganRunSession:value (an option's value, or a field of the rig's
%   or the board's, missing or unknown, of the wrong kind or size, or
%   wrong: a scripted key code that is not a whole number from -1 to 511,
%   pointers not given for a task steering by the ball),
%   zelganRunSession:output (the folder cannot be made or holds a session),
%   zelganRunSession:world (a state names a region the trial's world lacks,
%   a task function gives a wrong value, a result that is not one number
%   at a trial's end), zelganRunSession:write (a row of
%   trials.csv, or session.json, conditions.csv or world.mat, did not
%   reach the disk); zelganTask:field for the task, and the errors of the
%   log, the frame step, the renderer and the board (zelganBoard) as they
%   are.
%   Warnings: zelganRunSession:focus (at once, the first time the windows
%   reading the input lose the focus: those with the cursor disabled, a
%   ball, or else all; no key or ball motion reaches them until it is back,
%   and session.focusLost counts every loss), zelganRunSession:board (the
%   board reported frames lost, corrupt bytes, edges dropped, encoder
%   faults or data discarded), zelganRunSession:close (closing the log, the
%   windows or the X server failed on the way out of an error).
%
%   Example:
%     track.floors = struct('area', [-1 1 0 12], 'color', [0.4 0.4 0.4]);
%     track.walls = struct('from', {[-1 0], [1 0]}, 'to', {[-1 12], [1 12]}, 'color', [0.8 0.3 0.2]);
%     track.regions = struct('name', 'goal', 'area', [-1 1 10 12]);
%     task.world = zelganWorld(track);
%     task.states = struct('name', {'run', 'pause'}, 'regions', {'goal', {}}, ...
%                          'show', {'world', 'blank'}, 'duration', {30, 2}, ...
%                          'teleport', {[], 'start'}, 'reward', {false, true});
%     task.trials = 3;
%     up = 265;                                     % walk with the up key held
%     session = zelganRunSession(task, 'input', @(trial) up, 'output', 'track1');
%
%   See also zelganTask, zelganFrameStep, zelganLogOpen, zelganKeyboardSteer.
  if nargin < 1
    error('zelganRunSession:arguments', 'syntax: session = zelganRunSession(task, name, value, ...)');
  end
  task = zelganTask(task);
  options = sessionOptions(task, varargin);
  files = sessionFolder(options.output);
  files.rig = writeSessionRig(options.output, options.rig);
  [sequence, seed] = conditionSequence(task, options.trials, options.seed);
  board = boardStart(options.board, task);
  screens = options.screens;
  V = numel(screens);

  % one cleanup for all, in this order: the log, the windows, the X server
  % (separate ones end in no fixed order, and windows closed after their
  % server kill the process)
  resources = containers.Map();
  closer = onCleanup(@() closeSession(resources));
  trialColumns = [{'trial', 'condition'}, task.conditionNames, {'outcome', 'start', 'end'}, ...
                  strcat(task.stateNames, 'Entered'), task.results];
  trialBytes = appendChecked(files.trials, sprintf('%s\n', strjoin(trialColumns, ',')), 0);
  frameLog = zelganLogOpen({files.frames, files.events}, V, [], [], {'trial', 'state'});
  resources('log') = frameLog;
  windowParams = options.windows;
  if isempty(getenv('DISPLAY')) && isunix() && ~ismac()
    screenSize = [480 * V, 480];              % the default windows side by side
    if ~isempty(windowParams)
      screenSize = max(windowParams(1:2, :) + windowParams(3:4, :), [], 2)';
    end
    resources('stopX') = zelganStartXvfb(screenSize(1), screenSize(2));
  end
  if isempty(windowParams)
    windowParams = zelganWindowLayout(zelganScreenLayout(), 'monitors', 1, 'split', V, 'size', [480 480]);
  end
  zelganGLWindows(0, windowParams, 1);
  resources('windows') = true;
  ball = ballStart(options.pointers, task);
  if ~isempty(ball)
    resources('pointers') = true;
  end
  writeSessionFile(files, task, options, seed, screens, windowParams);
  patchRects = photodiodeRects(task.photodiode, windowParams);
  focus = watchFocus(windowParams);

  session = struct('folder', options.output, 'files', files, 'seed', seed, 'trials', 0, 'ended', 'done');
  [trial, world, regions, stateRegions] = startTrial(task, sequence, 1, 1, []);
  pose = world.pose;
  [held, scriptHeld, inside, events] = deal([], false(1, 512), [], zeros(0, 6));
  pending = [5 1 1];                          % [kind code action] rows for the next frame
  [pose, trial, entry, pending] = enterState(task, 1, trial, world, pose, pending, 0);
  interval = NaN;                             % the last swap interval, for speeds per second
  shownLevel = NaN;                           % the photodiode patch's level drawn
  s = 1;
  row = 1;                                    % in sequence: a repeated trial holds it
  frame = 0;
  [state, blank] = stateOf(task, s);
  while true
    frame = frame + 1;
    [heading, step, held] = zelganKeyboardSteer(pose(4), held, events, task.gains, interval);
    if ~isempty(ball)
      [ball, heading, step, ballRows] = ballSteer(ball, pose(4), heading, step);
    end
    if blank
      step = [0 0];
    else
      pose(4) = heading;
    end
    level = entry.patch;
    if entry.flashing
      level = 1;
    end
    if ~isempty(board)
      [board, step, level] = boardBeforeFrame(board, pose(4), step, blank, level);
    end
    if level ~= shownLevel                    % the patches change with the level alone
      for k = 1:size(patchRects, 1)
        screens(k).patches = [patchRects(k, :), level, level, level];
      end
      shownLevel = level;
    end
    [pose, collided, keys, timing, events] = zelganFrameStep(world, pose, step, screens, [], state.show);
    if ~isempty(ball)
      events = [events; ballRows]; %#ok<AGROW>
    end
    time = timing(1, 2);
    interval = timing(1, 3);
    if ~isempty(events)
      focus = watchFocus(focus, events);
    end
    trial.pose = pose;
    trial.time = time;
    if isnan(entry.time)
      entry.time = time;
      trial.entered.(state.name) = time;
      if isnan(trial.start)
        trial.start = time;
      end
    end
    if entry.flashing && time - entry.time >= task.photodiode.flash
      entry.flashing = false;
    end
    if ~isempty(options.script)
      [scripted, scriptHeld] = scriptedKeys(options.script, frame, trial, scriptHeld, time);
      events = [events; scripted]; %#ok<AGROW>
    end
    if ~isempty(board)
      [board, events] = boardAfterSwap(board, frame, pending, events);
    end
    trial.events = events;
    if ~isempty(state.during)
      trial = taskTrial(state.during(trial), s, 'during');
    end
    [inside, changes] = zelganRegionTest(regions, pose, inside);
    escape = any(keys(:, 1) == 256) || any(events(:, 2) == 1 & events(:, 3) == 256 & events(:, 4) == 1);
    ended = stateEnding(state, s, stateRegions{s}, regions, changes, events, trial, entry, time);
    if ~isempty(board)
      ended = boardEnding(board, state, ended, events);
    end
    rows = [pending, time(ones(size(pending, 1), 1))];
    pending = zeros(0, 3);
    trialOver = false;
    next = '';
    if ~isempty(ended.kind) && ~escape
      trial.ended = ended;
      next = state.next;
      if isa(next, 'function_handle')
        next = checkedNext(next(trial), task.stateNames);
      end
      trialOver = isempty(next);
    end
    if trialOver || escape
      rows(end + 1, :) = [5 trial.number 0 time]; %#ok<AGROW>
    end
    if escape || (trialOver && trial.number == options.trials)
      [board, events] = boardLastRead(board, events);
    end
    frameLog = zelganLogFrame(frameLog, timing, pose, step, collided, ...
                              [events; zeros(size(rows, 1), 1), rows(:, 1:3), zeros(size(rows, 1), 1), rows(:, 4)], ...
                              changes, [trial.number, s]);
    if ~isempty(options.watch)
      options.watch(trial);
    end
    if escape
      trialBytes = writeTrial(files.trials, trialBytes, task, trial, 0);
      session.ended = 'escape';
      break;
    end
    if trialOver
      trialBytes = writeTrial(files.trials, trialBytes, task, trial, 1);
      session.trials = trial.number;
      if trial.number == options.trials
        break;
      end
      if ~(task.repeatErrors && isequal(trial.results.correct, 0))
        row = row + 1;
      end
      last = rmfield(trial, 'previous');
      [trial, world, regions, stateRegions, inside] = startTrial(task, sequence, row, trial.number + 1, inside, regions);
      trial.previous = last;
      pending = [5 trial.number 1];
      s = 1;
    elseif ~isempty(next)
      s = find(strcmp(task.stateNames, next));
    end
    if trialOver || ~isempty(next)
      [state, blank] = stateOf(task, s);
      [pose, trial, entry, pending] = enterState(task, s, trial, world, pose, pending, entry.rewards);
    end
  end
  session.focusLost = focus.lost;
  zelganLogClose(frameLog);
  zelganLogPlot(files.frames, files.plot);
end

function options = sessionOptions(task, pairs)
  % each option's own value checked as it is read; what hangs on others
  % (the rig, the windows for the screens, the board and the pointers for
  % the task) after
  who = 'zelganRunSession';
  [options, given] = zelganOptions(who, pairs, {
    'output', fullfile(pwd(), ['session-' datestr(now(), 'yyyymmdd-HHMMSS')]), 'text', [], @(v) ~isempty(v), ...
        'a folder name'
    'screens', struct('projection', 'planar'), 'struct', @(v) ~isempty(v), @(v) isfield(v, 'projection'), ...
        'a struct array with a projection field, as zelganFrameStep takes'
    'windows', [], 'number', @(v) ndims(v) == 2, [], 'windowParams with a column for each screen'
    'input', 'devices', 'any', [], ...
        @(v) isa(v, 'function_handle') || (isnumeric(v) && ~isempty(v)) || isequal(v, 'devices'), ...
        '''devices'', a function handle or a matrix of key codes'
    'seed', [], 'number', [0 1], @(v) isempty(v) || (v >= 0 && v < 2 ^ 32 && v == round(v)), ...
        'a whole number from 0 to 2^32 - 1'
    'trials', task.trials, 'number', 1, @(v) v >= 1 && v == round(v) && isfinite(v), 'a whole number >= 1'
    'watch', [], 'handle', [], [], 'a function handle'
    'rig', [], 'any', [], [], 'a rig or a rig file'
    'board', [], 'any', [], [], 'a port name or the board''s settings'
    'pointers', [], 'any', [], [], 'the pointing devices, their ids or a name'});
  options = sessionRig(options, given);
  if ~isempty(options.windows) && size(options.windows, 2) < numel(options.screens)
    error([who ':shape'], 'windows must be windowParams with a column for each screen');
  end
  options.board = boardSettings(who, options.board, task);
  p = options.pointers;
  if strcmp(task.steer, 'ball') && ~((ischar(p) && ~isempty(p) && size(p, 1) == 1) || ...
                                    (isnumeric(p) && ~isempty(p) && all(p(:) >= 0 & p(:) == round(p(:)))))
    error([who ':value'], ['the task steers by the ball: pointers must name the pointing ' ...
          'devices, their ids or a name (zelganPointers(0) lists them)']);
  end
  if strcmp(task.steer, 'ball') && (numel(p) > 2 && ~ischar(p) || numel(task.ballGains) > 3 && numel(p) ~= 2)
    error([who ':value'], ['the ball is read by one sensor or two: pointers must name one ' ...
          'device or two (the second reading sideways), and ballGains of 4 need two']);
  end
  options.script = [];
  if ~ischar(options.input)
    options.script = options.input;
  end
end

function [trial, world, regions, stateRegions, inside] = startTrial(task, sequence, row, number, inside, previous)
  condition = struct();
  for name = task.conditionNames
    condition.(name{1}) = task.conditions.(name{1})(sequence(row));
  end
  world = task.world;
  if isa(world, 'function_handle')
    world = world(condition);
    if ~(isstruct(world) && isscalar(world) && isfield(world, 'outlines'))
      error('zelganRunSession:world', 'task.world gave no world of zelganWorld for trial %d', number);
    end
  end
  regions = zelganRegions(world.regions);
  if nargin > 5 && regions.count ~= previous.count
    inside = [];
  end
  stateRegions = cell(1, numel(task.states));
  for k = 1:numel(task.states)
    [known, stateRegions{k}] = ismember(task.states(k).regions, regions.names);
    if ~all(known)
      missing = task.states(k).regions(~known);
      error('zelganRunSession:world', 'states(%d).regions names %s, a region the world of trial %d lacks', ...
            k, missing{1}, number);
    end
  end
  results = cell2struct(num2cell(NaN(size(task.results))), task.results, 2);
  trial = struct('number', number, 'condition', condition, 'conditionRow', sequence(row), 'state', '', ...
                 'entered', struct(), 'start', NaN, 'ended', struct('kind', '', 'name', '', 'key', -1, 'time', NaN), ...
                 'results', results, 'pose', [], 'time', NaN, 'events', zeros(0, 6), 'previous', []);
end

function [state, blank] = stateOf(task, s)
  state = task.states(s);
  blank = strcmp(state.show, 'blank');
end

function [pose, trial, entry, pending] = enterState(task, s, trial, world, pose, pending, rewards)
  % a state's entry: the task's function, the teleport, the reward and the
  % events; its patch level and duration fixed for the state's frames
  state = task.states(s);
  trial.state = state.name;
  if ~isempty(state.enter)
    trial = taskTrial(state.enter(trial), s, 'enter');
  end
  if strcmp(state.teleport, 'start')
    pose = world.pose;
  elseif ~isempty(state.teleport)
    pose = [state.teleport(1:2), world.eyeHeight, state.teleport(3)];
  end
  pending(end + 1, :) = [4 s 1];
  reward = logical(taskValue(state.reward, trial, s, 'reward'));
  if reward
    rewards = rewards + 1;
    pending(end + 1, :) = [6 rewards 1];
  end
  for code = state.event(:)'
    pending(end + 1, :) = [7 code 1]; %#ok<AGROW>
  end
  entry = struct('time', NaN, 'patch', taskValue(state.patch, trial, s, 'patch'), ...
                 'duration', taskValue(state.duration, trial, s, 'duration'), ...
                 'flashing', reward && ~isempty(task.photodiode), 'rewards', rewards);
end

function trial = taskTrial(trial, s, field)
  % what a task's enter or during function gave back, which must be the trial
  if ~(isstruct(trial) && isscalar(trial) && isfield(trial, 'results'))
    error('zelganRunSession:world', 'states(%d).%s must give back the trial', s, field);
  end
end

function value = taskValue(value, trial, s, field)
  if isa(value, 'function_handle')
    value = value(trial);
    if ~((isnumeric(value) || islogical(value)) && isscalar(value) && ~isnan(value))
      error('zelganRunSession:world', 'states(%d).%s gave no single number for trial %d', s, field, trial.number);
    end
  end
  value = double(value);
end

function ended = stateEnding(state, s, regionNumbers, regions, changes, events, trial, entry, time)
  % the first of: a region entered, a key pressed, the task's condition,
  % the duration past
  ended = struct('kind', '', 'name', '', 'key', -1, 'time', time);
  if ~isempty(changes) && ~isempty(regionNumbers)
    hit = changes(ismember(changes(:, 1), regionNumbers) & changes(:, 2) == 1, 1);
    if ~isempty(hit)
      [ended.kind, ended.name] = deal('region', regions.names{hit(1)});
      return;
    end
  end
  if ~isempty(events) && ~isempty(state.keys)
    presses = events(events(:, 2) == 1 & events(:, 4) == 1 & ismember(events(:, 3), state.keys), 3);
    if ~isempty(presses)
      [ended.kind, ended.key] = deal('key', presses(1));
      return;
    end
  end
  if ~isempty(state.until) && untilMet(state.until(trial), s)
    ended.kind = 'until';
  elseif time - entry.time >= entry.duration
    ended.kind = 'time';
  end
end

function met = untilMet(value, s)
  % what a state's until function gave, which must be one true or false:
  % an empty or a text would end the state by Octave's rules, or never, and
  % stop MATLAB with an error of its own
  if ~((islogical(value) || isnumeric(value)) && isscalar(value) && ~isnan(value))
    error('zelganRunSession:world', 'states(%d).until must give one true or false', s);
  end
  met = value ~= 0;
end

function next = checkedNext(next, names)
  if ~ischar(next) || ~(isempty(next) || any(strcmp(names, next)))
    error('zelganRunSession:world', 'a state''s next function must give a state''s name or ''''');
  end
end

function rects = photodiodeRects(photodiode, windowParams)
  % each window's patch as [left bottom right top], zelganPhotodiode's square
  rects = zeros(0, 4);
  if isempty(photodiode)
    return;
  end
  for k = 1:size(windowParams, 2)
    v = zelganPhotodiode(windowParams(3, k) / windowParams(4, k), photodiode.corner, photodiode.side, 0, 0);
    rects(k, :) = [min(v(1, :)), min(v(2, :)), max(v(1, :)), max(v(2, :))];
  end
end

function bytes = writeTrial(file, bytes, task, trial, outcome)
  conditions = cellfun(@(name) trial.condition.(name), task.conditionNames);
  entered = NaN(1, numel(task.stateNames));
  for k = 1:numel(task.stateNames)
    if isfield(trial.entered, task.stateNames{k})
      entered(k) = trial.entered.(task.stateNames{k});
    end
  end
  results = NaN(1, numel(task.results));
  for k = 1:numel(task.results)
    name = task.results{k};
    if ~isfield(trial.results, name) || ~(isnumeric(trial.results.(name)) || islogical(trial.results.(name))) || ...
       ~isscalar(trial.results.(name))
      error('zelganRunSession:world', 'trial %d: results.%s must be one number (the task''s functions set it)', ...
            trial.number, name);
    end
    results(k) = trial.results.(name);
  end
  values = [trial.number, trial.conditionRow, conditions, outcome, trial.start, trial.time, entered, results];
  bytes = appendChecked(file, csvRow(values), bytes);
end

function writeSessionFile(files, task, options, seed, screens, windowParams)
  [status, version] = system(sprintf('git -C "%s" describe --always --dirty 2>&1', fileparts(mfilename('fullpath'))));
  if status ~= 0
    version = 'unknown';
  end
  input = 'devices';
  if ~isempty(options.script)
    input = 'script';
  end
  about = struct('seed', seed, 'toolbox', strtrim(version), ...
                 'start', datestr(now(), 'yyyy-mm-ddTHH:MM:SS'), 'startClock', zelganClock(), ...
                 'conditions', task.conditions, 'order', task.order, 'trials', options.trials, ...
                 'states', {task.stateNames}, 'results', {task.results}, 'input', input, ...
                 'screens', {{screens.projection}}, 'windows', windowParams, 'show', {{task.states.show}});
  appendChecked(files.json, jsonencode(about), 0);
  writeConditionTable(files.conditions, task);
  writeSessionWorld(files.world, task, screens, windowParams);
end

function closeSession(resources)
  % the log, then the windows, then the X server; a failure here is a
  % warning, so that an error that ended the session reaches the caller
  steps = {'log', @(frameLog) zelganLogClose(frameLog); 'pointers', @(~) zelganPointers(3); ...
           'windows', @(~) zelganGLWindows(2); 'stopX', @(stop) stop()};
  for k = 1:size(steps, 1)
    if isKey(resources, steps{k, 1})
      try
        steps{k, 2}(resources(steps{k, 1}));
      catch err
        warning('zelganRunSession:close', 'closing the session: %s', err.message);
      end
    end
  end
end
