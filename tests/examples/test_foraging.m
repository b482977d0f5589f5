% A task no example carries, on the runner: a foraging arena.  Four posts
% stand in a walled square; each trial one of them, the trial's condition,
% is repainted yellow (the others stay grey) and the subject walks to it
% from wherever the last trial left it: no teleport, no region, the search
% ends when a task function finds the subject near the post.  A reward and
% a short pause follow.  The search counts the distance walked, frame by
% frame, in a field of the trial's own.  Checked against the session's
% own tables: every post found, the search ending at the first frame near
% its post, one reward per trial at the pause's first frame, the subject
% never moved further than a step between frames (across trials too), the
% distance walked the sum of the logged poses' steps, the posts' places
% (conditions no short decimal gives) read back from trials.csv and
% conditions.csv bit for bit, and the posts' colours in each condition's
% world.
spots = 4.2 * [cos((1:4)' * pi / 2 - pi / 4), sin((1:4)' * pi / 2 - pi / 4)];
reach = 1;
function trial = walked(trial)
  % the search's path, from the poses of its frames
  if trial.time == trial.start || ~isfield(trial, 'lastPose')
    trial.results.walked = 0;
  else
    trial.results.walked = trial.results.walked + hypot(trial.pose(1) - trial.lastPose(1), ...
                                                        trial.pose(2) - trial.lastPose(2));
  end
  trial.lastPose = trial.pose;
end
function keys = goTo(trial)
  % turn toward the trial's post, walk when roughly facing it
  keys = [];
  if strcmp(trial.state, 'search')
    toward = [trial.condition.x, trial.condition.y] - trial.pose(1:2);
    turn = mod(atan2(-toward(1), toward(2)) - trial.pose(4) + pi, 2 * pi) - pi;
    keys = [263 262 265];                            % left, right, up
    keys = keys([turn > 0.05, turn < -0.05, abs(turn) < 0.5]);
  end
end

arena.floors = struct('area', [-6 6 -6 6], 'color', [0.3 0.3 0.3; 0.5 0.5 0.5], 'tile', 2);
arena.walls = struct('from', {[-6 -6], [6 -6], [6 6], [-6 6]}, 'to', {[6 -6], [6 6], [-6 6], [-6 -6]}, ...
                     'color', [0.6 0.5 0.4]);
arena.posts = struct('centre', num2cell(spots, 2)', 'radius', 0.3, 'color', [0.5 0.5 0.5], ...
                     'name', {'spot1', 'spot2', 'spot3', 'spot4'});
arena.start = [0 0 0];
grey = zelganWorld(arena);
yellow = [1 0.9 0];
task.world = @(condition) zelganRepaint(grey, sprintf('spot%d', condition.spot), yellow);
task.conditions = struct('spot', (1:4)', 'x', spots(:, 1), 'y', spots(:, 2));
task.results = {'found', 'walked'};
task.gains = [4.8 3.6];
near = @(trial) hypot(trial.pose(1) - trial.condition.x, trial.pose(2) - trial.condition.y) < reach;
task.states = struct('name', {'search', 'pause'}, 'until', {near, []}, 'duration', {60, 0.5}, ...
                     'during', {@walked, []}, 'enter', {[], @(trial) setfield(trial, 'results', 'found', ...
                                                                             double(strcmp(trial.ended.kind, 'until')))}, ...
                     'reward', {false, @(trial) strcmp(trial.ended.kind, 'until')});
session = zelganRunSession(task, 'input', @goTo, 'seed', 5, ...
                           'output', fullfile(getenv('ZELGAN_TEST_WORK'), 'foraging'));
assert(strcmp(session.ended, 'done') && session.trials == 4, 'four trials done');

[t, f, events] = sessionTables(session);
[trialOf, stateOf, spot] = deal(f('trial'), f('state'), t('spot'));
pose = [f('x'), f('y')];
assert(isequal(sort(spot), (1:4)'), 'every post once');
% the posts' places, which no short decimal gives, read back bit for bit
assertSameBits([t('x'), t('y')], spots(spot, :), 'the trials'' conditions');
assertSameBits(readCsvTable(session.files.conditions), [(1:4)', (1:4)', spots], 'conditions.csv');
assertSameBits(t('found')', ones(1, 4), 'every post found');
rewards = events(events(:, 3) == 6, 1);
for k = 1:4
  search = find(trialOf == k & stateOf == 1);
  pause = find(trialOf == k & stateOf == 2);
  distance = hypot(pose(search, 1) - spots(spot(k), 1), pose(search, 2) - spots(spot(k), 2));
  assert(distance(end) < reach && all(distance(1:end - 1) >= reach), ...
         'trial %d: the search ends at the first frame near its post', k);
  assert(isequal(rewards(ismember(rewards, [search; pause])), pause(1)), 'trial %d: one reward, as the pause begins', k);
  steps = hypot(diff(pose(search, 1)), diff(pose(search, 2)));
  total = 0;
  for step = steps'
    total = total + step;
  end
  assertSameBits(t('walked')(k), total, sprintf('trial %d: the distance walked, from the logged poses', k));
end
moves = hypot(diff(pose(:, 1)), diff(pose(:, 2)));
assert(all(moves <= 3.6 * 0.1 + 1e-12), 'never more than a step between frames: %g', max(moves));

% each condition's world: its post yellow, the others grey, built once
load(session.files.world, 'worlds', 'conditionWorld');
for r = 1:4
  w = worlds{conditionWorld(r)};
  assert(isequal(w.vertices, grey.vertices), 'post %d: the world repainted, not built anew', r);
  for s = 1:4
    colours = unique(w.colors(:, grey.surfaces(s).vertices)', 'rows');
    assert(isequal(colours, [yellow; 0.5 0.5 0.5](1 + (s ~= r), :)), 'post %d''s world: post %d''s colours', r, s);
  end
end
