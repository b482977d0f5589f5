% A task no example carries, on the runner: an alternation T-maze, where an
% arm is rewarded only when it differs from the arm chosen in the last trial
% (either arm in the first), read from the trial before (trial.previous).
% Scripted arms left, left, right, left, left: correct 1 0 1 1 0, each
% choice the end entered at the run's last frame, each trial's previous
% choice the last trial's, a reward at the interval's first frame exactly
% on the correct trials.
arms = [1 1 2 1 1];
function trial = choose(trial)
  choice = find(strcmp(trial.ended.name, {'leftEnd', 'rightEnd'}));    % none after the run's time
  last = NaN;
  if ~isempty(trial.previous)
    last = trial.previous.results.choice;
  end
  trial.results.choice = sum(choice);
  trial.results.previous = last;
  trial.results.correct = double(~isempty(choice) && choice ~= last);
end
function keys = goTo(trial, arms)
  % up the stem, then along the crossbar to this trial's arm (1 left)
  bend = [0 14];
  if trial.pose(2) > 13.5
    bend = [18 * arms(trial.number) - 27, 14];
  end
  toward = bend - trial.pose(1:2);
  turn = mod(atan2(-toward(1), toward(2)) - trial.pose(4) + pi, 2 * pi) - pi;
  keys = [263 262 265];                            % left, right, up
  keys = keys([turn > 0.05, turn < -0.05, abs(turn) < 0.5]);
end

maze.floors = struct('area', {[-2 2 0 12], [-10 10 12 16]});
maze.walls = struct('from', {[-2 0], [2 0], [-2 0], [-10 12], [2 12], [-10 16], [-10 12], [10 12]}, ...
                    'to', {[-2 12], [2 12], [2 0], [-2 12], [10 12], [10 16], [-10 16], [10 16]}, ...
                    'color', [0.6 0.5 0.4; 0.3 0.3 0.3]);
maze.regions = struct('name', {'leftEnd', 'rightEnd'}, 'area', {[-10 -7 12 16], [7 10 12 16]});
maze.start = [0 2 0];
task.world = zelganWorld(maze);
task.trials = 5;
task.results = {'choice', 'previous', 'correct'};
task.gains = [4.8 15];                  % per second: 0.08 rad and 0.25 a frame at 60 Hz
task.states = struct('name', {'run', 'interval'}, 'show', {'world', 'blank'}, 'teleport', {'start', []}, ...
                     'regions', {{'leftEnd', 'rightEnd'}, {}}, 'duration', {60, 0.5}, ...
                     'enter', {[], @choose}, 'reward', {false, @(trial) trial.results.correct});
session = zelganRunSession(task, 'input', @(trial) goTo(trial, arms), ...
                           'output', fullfile(getenv('ZELGAN_TEST_WORK'), 'alternation'));
assert(strcmp(session.ended, 'done') && session.trials == 5, 'five trials done');

[t, f, events] = sessionTables(session);
[trialOf, stateOf, correct] = deal(f('trial'), f('state'), t('correct'));
assertSameBits(t('choice')', arms, 'the arms walked to');
assertSameBits(t('previous')', [NaN arms(1:end - 1)], 'each trial reads the last one''s choice');
assertSameBits(correct', [1 0 1 1 0], 'correct when the arm alternates');
rewards = events(events(:, 3) == 6, 1);
for k = 1:5
  run = find(trialOf == k & stateOf == 1);
  interval = find(trialOf == k & stateOf == 2);
  entered = events(events(:, 3) == 3 & events(:, 5) == 1 & ismember(events(:, 1), run), [1 4]);
  assert(isequal(entered, [run(end), arms(k)]), 'trial %d: the run ends entering the arm chosen', k);
  assert(isequal(ismember(interval(1), rewards), correct(k) == 1) && sum(ismember(rewards, interval)) == correct(k), ...
         'trial %d: a reward iff correct, at the interval''s first frame', k);
end
