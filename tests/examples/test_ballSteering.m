% A task steered by the ball, read by device whatever window has the focus:
% xdotool moves XTEST's pointer down 10 counts after every frame, and the
% subject walks up the corridor into the goal.  Each frame's step is the
% forward gain times the motion the frame's kind 15 rows log, and the rows
% name the device.  Read as a ball's two sensors (XTEST's pointer and the
% master pointer both see the nudge), the first walks and the second steps
% sideways, each by its own rows.
[ids, names] = zelganPointers(0);
names = arrayfun(@(k) deblank(char(names(k, :))), (1:numel(ids))', 'UniformOutput', false);
xtest = ids(strcmp(names, 'Virtual core XTEST pointer'));
corridor.floors = struct('area', [-1 1 0 12], 'color', [0.3 0.3 0.3]);
corridor.walls = struct('from', {[-1 0], [1 0]}, 'to', {[-1 12], [1 12]}, 'color', [0.8 0.3 0.2]);
corridor.regions = struct('name', 'goal', 'area', [-1 1 3 4]);
corridor.start = [0 0.5 0];
task.world = zelganWorld(corridor);
task.states = struct('name', 'run', 'regions', 'goal', 'duration', 60);
task.steer = 'ball';
task.ballGains = [0.02 0];
nudge = @(trial) system('xdotool mousemove_relative -- 0 10');
session = zelganRunSession(task, 'pointers', 'Virtual core XTEST pointer', 'watch', nudge, ...
                           'output', fullfile(getenv('ZELGAN_TEST_WORK'), 'ball'));
assert(strcmp(session.ended, 'done') && session.trials == 1, 'the walk was done');
[t, f, events] = sessionTables(session);
[frames, y, stepY] = deal(f('frame'), f('y'), f('stepY'));
assert(~isnan(t('runEntered')) && y(end) >= 3, 'the ball walked the subject into the goal');
ball = events(events(:, 3) == 15, :);
assert(~isempty(ball) && all(ball(:, 4) == xtest) && all(ball(:, 5) == 0), ...
       'the motion rows name XTEST''s pointer and no sideways motion');
for k = 1:numel(frames)
  counts = sum(ball(ball(:, 1) == frames(k), 6));
  assert(abs(stepY(k) - 0.02 * counts) < 1e-6, 'frame %d: step %g for %d counts', frames(k), stepY(k), counts);
end
assertRaises(@() zelganRunSession(task, 'output', fullfile(getenv('ZELGAN_TEST_WORK'), 'none')), ...
             'zelganRunSession:value', 'pointers must name');

% two sensors: XTEST's pointer reads forward, the master pointer sideways
task.ballGains = [0.02 0 0.002];
master = ids(strcmp(names, 'Virtual core pointer'));
session = zelganRunSession(task, 'pointers', [xtest master], 'watch', nudge, ...
                           'output', fullfile(getenv('ZELGAN_TEST_WORK'), 'twoSensors'));
assert(strcmp(session.ended, 'done'), 'the two sensors'' walk was done');
[~, f, events] = sessionTables(session);
[frames, stepX, stepY] = deal(f('frame'), f('stepX'), f('stepY'));
ball = events(events(:, 3) == 15, :);
for k = 1:numel(frames)
  counts = @(device) sum(ball(ball(:, 1) == frames(k) & ball(:, 4) == device, 6));
  assert(abs(stepY(k) - 0.02 * counts(xtest)) < 1e-6 && abs(stepX(k) - 0.002 * counts(master)) < 1e-6, ...
         'frame %d: step [%g %g] for %d and %d counts', frames(k), stepX(k), stepY(k), counts(xtest), counts(master));
end
assert(any(stepX > 0), 'the second sensor stepped sideways');
task.ballGains = [0.02 0 0.002 0.001];
assertRaises(@() zelganRunSession(task, 'pointers', xtest, 'output', fullfile(getenv('ZELGAN_TEST_WORK'), 'four')), ...
             'zelganRunSession:value', 'ballGains of 4 need two');
