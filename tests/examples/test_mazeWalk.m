% The maze walk on the runner, headless with its own script: each walk
% reaches the goal, ending at the frame that entered it (its walkTime), with
% a reward at the blank goal state's first frame; on its way it slides along
% walls and posts (frames that collided and still moved), never closer to a
% wall than the body radius 0.3 nor to a post's centre than 0.5.
session = mazeWalk('trials', 2, 'steer', 'script', 'output', fullfile(getenv('ZELGAN_TEST_WORK'), 'maze'), ...
                   'windows', [0 240; 0 0; 240 240; 240 240; 0 0; 1 0]);
assert(strcmp(session.ended, 'done') && session.trials == 2, 'two walks done');
[t, f, events] = sessionTables(session);
[trialOf, stateOf, swap, path] = deal(f('trial'), f('state'), f('w1_swapTime'), [f('x'), f('y')]');
walkTime = t('walkTime');
assertSameBits(t('reached')', [1 1], 'both walks reach the goal');
rewards = events(events(:, 3) == 6, 1);
for k = 1:2
  walk = find(trialOf == k & stateOf == 1);
  goal = find(trialOf == k & stateOf == 2);
  entered = events(events(:, 3) == 3 & events(:, 5) == 1 & ismember(events(:, 1), walk), 1);
  assert(isequal(entered, walk(end)) && all(path(:, walk(end)) > 2.5 & path(:, walk(end)) < 4), ...
         'walk %d ends at the frame entering the goal', k);
  assert(abs(walkTime(k) - (swap(walk(end)) - swap(walk(1)))) < 1e-6, 'walk %d: its time', k);
  assert(isequal(rewards(ismember(rewards, [walk; goal])), goal(1)), 'walk %d: a reward at the goal', k);
  assert(all(all(path(:, goal) == path(:, walk(end)))), 'walk %d: still in the blank goal state', k);
end
collided = find(f('collided'))';
moved = sqrt(sum((path(:, collided) - path(:, collided - 1)) .^ 2, 1));
assert(any(moved > 0.01), 'the walk slides along walls');
lines = [-4 -4 4 -4; 4 -4 4 4; 4 4 -4 4; -4 4 -4 -4; -4 -1.5 1.5 -1.5; -1.5 1.5 4 1.5; 0 -4 0 -3; 1.5 -1.5 1.5 0];
for w = 1:size(lines, 1)
  a = lines(w, 1:2)';
  b = lines(w, 3:4)';
  along = max(0, min(1, ((b - a)' * (path - a)) / ((b - a)' * (b - a))));
  gap = sqrt(sum((path - (a + (b - a) * along)) .^ 2, 1));
  % (the table holds 6 decimals)
  assert(min(gap) >= 0.3 - 1e-6, 'the subject came %.6f from wall %d', min(gap), w);
end
for centre = [-2 0; 2.5 -2.8]'
  assert(min(sqrt(sum((path - centre) .^ 2, 1))) >= 0.5 - 1e-6, 'the subject came into a post');
end
assertRaises(@() mazeWalk('steer', {'script'}), 'mazeWalk:steer', 'keys.*script');
