% The runner on a short corridor in a small window, with scripted keys: the
% condition orders, repeated error trials, the states' endings (region, key,
% the task's condition, time), steps per second, the input window's focus
% lost, Escape, and an error in a task's function,
% after which the log, the windows and the runner's own X server are closed
% and the error reaches the caller as raised.  zelganTask's refusals.
work = getenv('ZELGAN_TEST_WORK');
corridor.floors = struct('area', [-1 1 0 10], 'color', [0.4 0.4 0.4]);
corridor.walls = struct('from', {[-1 0], [1 0]}, 'to', {[-1 10], [1 10]}, 'color', [0.8 0.3 0.2]);
corridor.regions = struct('name', 'goal', 'area', [-1 1 3 10]);
corridor.start = [0 1 0];
world = zelganWorld(corridor);
small = {'windows', [0; 0; 64; 64; 0]};
[up, space] = deal(265, 32);

function values = column(file, name)
  [table, names] = readCsvTable(file);
  values = table(:, strcmp(names, name))';
end

% orders: each trial one frame of 'go' (its until is true at once) and one
% of 'rest'
quick.world = world;
quick.states = struct('name', {'go', 'rest'}, 'until', {@(trial) true, []}, 'duration', {Inf, 0});
quick.conditions = struct('level', [10; 20; 30]);
quick.trials = 6;
function rows = conditionRows(task, folder, varargin)
  session = zelganRunSession(task, 'output', folder, varargin{:});
  rows = column(session.files.trials, 'condition');
  levels = column(session.files.trials, 'level');
  assert(isequal(levels, 10 * rows), 'the condition''s values beside its row');
end
orders = {
  'sequential', {}, [1 2 3 1 2 3]
  'blocked', {'blockSize', 2}, [1 1 2 2 3 3]
};
for k = 1:size(orders, 1)
  task = quick;
  task.order = orders{k, 1};
  for o = 1:2:numel(orders{k, 2})
    task.(orders{k, 2}{o}) = orders{k, 2}{o + 1};
  end
  rows = conditionRows(task, fullfile(work, orders{k, 1}), small{:});
  assertSameBits(rows, orders{k, 3}, orders{k, 1});
end
first = conditionRows(quick, fullfile(work, 'random1'), small{:}, 'seed', 12345);
again = conditionRows(quick, fullfile(work, 'random2'), small{:}, 'seed', 12345);
assertSameBits(again, first, 'random: the same seed, the same order');
assert(isequal(sort(first(1:3)), 1:3) && isequal(sort(first(4:6)), 1:3), 'random: each condition once a block');
about = jsondecode(fileread(fullfile(work, 'random1', 'session.json')));
assert(about.seed == 12345 && strcmp(about.order, 'random'), 'the seed in session.json');

% an error trial (results.correct 0: trials 1 and 2 here) is repeated with
% its condition
repeat = quick;
repeat.order = 'sequential';
repeat.trials = 5;
repeat.results = {'correct'};
repeat.repeatErrors = true;
repeat.states(2).enter = @(trial) setfield(trial, 'results', struct('correct', trial.number > 2)); %#ok<SFLD>
assertSameBits(conditionRows(repeat, fullfile(work, 'repeat'), small{:}), [1 1 1 2 3], 'repeated after errors');

% endings: trial 1 walks into the goal, trial 2 stands and presses space,
% trial 3 stands until its 0.5 s are past; with keys from a matrix trial 1
% ends by space in its third frame
walk = quick;
walk.order = 'sequential';
walk.trials = 3;
walk.states = struct('name', {'go', 'rest'}, 'regions', {'goal', {}}, 'keys', {space, []}, ...
                     'duration', {0.5, 0}, 'teleport', {[], 'start'}, 'enter', {[], @(trial) setfield(trial, ...
                     'results', struct('how', find(strcmp(trial.ended.kind, {'region', 'key', 'time'})), ...
                                       'key', trial.ended.key))}); %#ok<SFLD>
walk.results = {'how', 'key'};
walk.gains = [0.05 20];      % per second: at most 2 a frame (the 0.1 s cap), short of the goal's 7
held = -ones(200, 1);
held(3) = space;
session = zelganRunSession(walk, 'output', fullfile(work, 'endings'), small{:}, 'input', held);
assertSameBits(column(session.files.trials, 'how'), [2 3 3], 'endings by a matrix: the key, then time');
held = {up, space, []};
session = zelganRunSession(walk, 'output', fullfile(work, 'keys'), small{:}, 'input', @(trial) held{trial.number});
assertSameBits(column(session.files.trials, 'how'), [1 2 3], 'endings: region, key, time');
assertSameBits(column(session.files.trials, 'key'), [-1 space -1], 'the key that ended it');
events = readCsvTable(session.files.events);
assert(any(events(:, 3) == 1 & events(:, 4) == space & events(:, 5) == 1), 'the scripted key in the event table');
% walking per second: up, pressed in frame 1, walks from frame 2 on by the
% last swap interval (none in frame 2: frame 1 has no interval)
[frames, names] = readCsvTable(session.files.frames);
f = @(name) frames(:, strcmp(names, name));
going = find(f('trial') == 1 & f('state') == 1);
[stepY, interval] = deal(f('stepY'), min(f('w1_frameInterval'), 0.1));
assert(isequal(going(1:2), [1; 2]) && stepY(2) == 0 && numel(going) > 2, 'the first steps');
assert(all(abs(stepY(going(3:end)) - 20 * interval(going(3:end) - 1)) < 3e-5), ...
       'steps of 20 a second: %s for the intervals %s', mat2str(stepY(going(3:end))'), ...
       mat2str(interval(going(3:end) - 1)'));

assert(session.focusLost == 0, 'the one window kept the focus');

% the focus: window 1 reads a ball (cursor disabled), window 2, opened
% after it, takes the focus at once; in frame 3 window 1 gets it back,
% found by its class name, and in frame 6 loses it again.  Each loss is
% counted and in events.csv, the warning comes at the first
function switchFocus(trial)
  persistent frame
  if isempty(frame)
    frame = 0;
  end
  frame = frame + 1;
  if frame == 3 || frame == 6
    window = 1 + (frame == 6);
    [status, id] = system(sprintf('xdotool search --classname zelgan-window-%d', window));
    assert(status == 0 && numel(str2num(id)) == 1, 'one window of the class name: %s', id); %#ok<ST2NM>
    [~, about] = system(['xprop -id ' strtrim(id) ' WM_CLASS WM_NAME']);
    expected = sprintf('WM_CLASS(STRING) = "zelgan-window-%d", "Zelgan"\nWM_NAME(STRING) = "Zelgan"', window);
    assert(strcmp(strtrim(about), sprintf(expected)), 'the class and title: %s', about);
    assert(system(['timeout 10 xdotool windowfocus --sync ' strtrim(id)]) == 0, 'focus moved');
  end
end
twoWindows = [0 100; 0 0; 64 64; 64 64; 0 0; 1 0; 0 0; 1000 1000; 1 0];
lastwarn('');
session = zelganRunSession(walk, 'output', fullfile(work, 'focus'), 'windows', twoWindows, ...
                           'screens', struct('projection', {'planar', 'planar'}), ...
                           'input', [-ones(14, 1); 256], 'watch', @switchFocus);
events = readCsvTable(session.files.events);
focus = events(events(:, 3) == 8, :);
assertSameBits(focus(:, [2 5]), [1 1; 1 0; 2 1; 2 0; 1 1; 1 0; 2 1], 'gains and losses in order');
assert(all(focus(1:3, 1) == 1) && all(focus(4:5, 1) > 3) && all(focus(6:7, 1) > 6), 'in their frames');
assert(session.focusLost == 2, 'losses counted: %d', session.focusLost);
[message, id] = lastwarn();
first = sprintf('window 1, which reads the input, lost the focus at %.3f s', focus(2, 7));
assert(strcmp(id, 'zelganRunSession:focus') && ~isempty(strfind(message, first)), 'warned at the first loss: %s', message);

% Escape (scripted) in the third frame: the trial written with outcome 0
escape = walk;
escape.trials = 3;
session = zelganRunSession(escape, 'output', fullfile(work, 'escape'), small{:}, ...
                           'input', [-1; -1; 256]);
assert(strcmp(session.ended, 'escape') && session.trials == 0, 'ended by Escape');
assertSameBits(column(session.files.trials, 'outcome'), 0, 'the trial cut short');
assert(size(readCsvTable(session.files.frames), 1) == 3, 'three frames logged');
assertRaises(@() zelganGLWindows(5, 1), 'zelganGLWindows:closed', 'no window');

% an error in a task's function, with no display: the runner starts its own
% X server and stops it, after the log and the windows, and the error comes
% through as raised
failing = quick;
failing.states(2).enter = @(trial) error('myTask:oops', 'the task failed');
display = getenv('DISPLAY');
setenv('DISPLAY', '');
folder = fullfile(work, 'failing');
try
  zelganRunSession(failing, 'output', folder, small{:});
  error('test:noError', 'the task''s error did not come through');
catch err
  assert(isempty(getenv('DISPLAY')), 'the runner''s X server stopped, DISPLAY as it was');
  setenv('DISPLAY', display);
  assert(strcmp(err.identifier, 'myTask:oops') && strcmp(err.message, 'the task failed'), ...
         'the task''s error as raised, not %s: %s', err.identifier, err.message);
end
assertRaises(@() zelganGLWindows(5, 1), 'zelganGLWindows:closed', 'no window');
[~, ~, frames] = zelganLogSummary(fullfile(folder, 'frames.csv'));
assert(size(frames, 1) == 1, 'the log closed with its frame');

% zelganTask: each refusal names the field, its reason the kind of fault
bad = {
  struct('world', 1, 'states', quick.states), 'class', 'world'
  struct('world', world), 'field', 'task.states is missing'
  struct('world', world, 'states', quick.states, 'colour', 1), 'field', 'unknown field "colour"'
  struct('world', world, 'states', struct('name', 'a', 'colour', 1)), 'field', 'states\(1\) has an unknown field'
  struct('world', world, 'states', struct('name', {'a', 'a'})), 'value', 'states\(2\).name'
  struct('world', world, 'states', struct('name', 'a', 'next', 'b')), 'value', 'states\(1\).next'
  struct('world', world, 'states', struct('name', 'a', 'next', 2)), 'class', 'states\(1\).next'
  struct('world', world, 'states', struct('name', 'a', 'show', 'dark')), 'value', 'states\(1\).show'
  struct('world', world, 'states', struct('name', 'a', 'duration', -1)), 'value', 'states\(1\).duration'
  struct('world', world, 'states', struct('name', 'a', 'duration', 'long')), 'class', 'states\(1\).duration'
  struct('world', world, 'states', struct('name', 'a', 'teleport', [1 2])), 'shape', 'states\(1\).teleport'
  struct('world', world, 'states', quick.states, 'conditions', struct('a', [1 2], 'b', 1)), 'shape', 'conditions.b'
  struct('world', world, 'states', quick.states, 'order', 'shuffled'), 'value', 'order'
  struct('world', world, 'states', quick.states, 'trials', [2 3]), 'shape', 'trials must be a whole number'
  struct('world', world, 'states', quick.states, 'repeatErrors', true), 'value', 'correct'
  struct('world', world, 'states', quick.states, 'photodiode', struct('corner', 'middle')), 'value', 'photodiode.corner'
  struct('world', world, 'states', quick.states, 'photodiode', struct('edge', 1)), 'field', 'photodiode has an unknown field'
  struct('world', world, 'states', quick.states, 'results', {{'go'}}, 'conditions', struct('go', 1)), 'value', 'go'
};
for k = 1:size(bad, 1)
  assertRaises(@() zelganTask(bad{k, 1}), ['zelganTask:' bad{k, 2}], bad{k, 3});
end
assertRaises(@() zelganRunSession(quick, 'output', fullfile(work, 'x'), 'frames', 3), 'zelganRunSession:arguments', 'unknown option frames');
unset = repeat;
unset.states(2).enter = @(trial) setfield(trial, 'results', struct('correct', 'yes')); %#ok<SFLD>
assertRaises(@() zelganRunSession(unset, 'output', fullfile(work, 'unset'), small{:}), ...
             'zelganRunSession:world', 'results.correct');
assertRaises(@() zelganRunSession(walk, 'output', fullfile(work, 'badKey'), small{:}, 'input', [265; 265.5]), ...
             'zelganRunSession:value', 'frame 2');
walk.states(1).regions = 'nowhere';
assertRaises(@() zelganRunSession(walk, 'output', fullfile(work, 'nowhere'), small{:}), ...
             'zelganRunSession:world', 'nowhere');
% a task function that gives a wrong value stops the session, named
wrongFunctions = {
  'until', @(trial) [], 'states\(1\).until must give one true or false'
  'until', @(trial) 'yes', 'states\(1\).until must give one true or false'
  'until', @(trial) NaN, 'states\(1\).until must give one true or false'
  'during', @(trial) 3, 'states\(1\).during must give back the trial'
  'duration', @(trial) NaN, 'states\(1\).duration gave no single number'
  'reward', @(trial) [1 2], 'states\(1\).reward gave no single number'
  'next', @(trial) 'elsewhere', 'next function must give a state''s name'
};
for k = 1:size(wrongFunctions, 1)
  wrong = quick;
  wrong.states(1).(wrongFunctions{k, 1}) = wrongFunctions{k, 2};
  assertRaises(@() zelganRunSession(wrong, 'output', fullfile(work, sprintf('wrongFunction%d', k)), small{:}), ...
               'zelganRunSession:world', wrongFunctions{k, 3});
end
% a checked task changed afterwards is checked again
checked = zelganTask(quick);
checked.trials = 0;
assertRaises(@() zelganRunSession(checked, 'output', fullfile(work, 'changed')), 'zelganTask:value', 'trials');
