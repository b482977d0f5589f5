% A go/no-go task with gratings on the runner: a world per condition
% (upright stripes go, level stripes no-go, built once), a lick (the space
% bar) ends the stimulus, and the interval's reward and length follow from
% the trial: a hit is rewarded, a false alarm waits 3 s instead of 1.  The
% script licks in trials 1 and 2 and not in 3 and 4; each block of two holds
% both conditions, so every outcome comes once.  Checked against the
% session's own tables and frames: the stimulus ends at the lick's frame or
% after 3 s (long beside the lick's 0.2 s, so that a frame stalled on a
% loaded machine does not miss it), rewards only on hits, the interval's
% length, and the frame shown is the condition's grating (the same pixels
% for the same condition).
global seen
seen = {};
function look(trial)
  % the stimulus's first frame read back, once per trial
  global seen
  if strcmp(trial.state, 'stimulus') && numel(seen) < trial.number
    seen{trial.number} = zelganGLWindows(5, 1);
  end
end
function trial = judge(trial)
  % the stimulus ended by a lick or by its time
  trial.results.licked = double(strcmp(trial.ended.kind, 'key'));
  trial.results.correct = double(trial.results.licked == trial.condition.go);
end

lick = 32;
upright = struct('from', [-3 3], 'to', [3 3], 'height', 2, 'tile', 0.25, 'color', [1 1 1; 0 0 0]);
level = struct('from', [-3 3], 'to', [3 3], 'base', num2cell((0:7) / 4), 'height', 0.25, ...
               'color', repmat({[1 1 1], [0 0 0]}, 1, 4));
worlds = {zelganWorld(struct('walls', level, 'start', [0 0 0])), ...
          zelganWorld(struct('walls', upright, 'start', [0 0 0]))};
task.world = @(condition) worlds{1 + condition.go};
task.conditions = struct('go', [1; 0]);
task.trials = 4;
task.results = {'licked', 'correct'};
task.states = struct('name', {'stimulus', 'interval'}, 'show', {'world', 'blank'}, 'keys', {lick, []}, ...
                     'duration', {3, @(trial) 1 + 2 * (trial.results.licked && ~trial.condition.go)}, ...
                     'enter', {[], @judge}, 'reward', {false, @(trial) trial.results.licked && trial.condition.go});
licks = @(trial) lick(strcmp(trial.state, 'stimulus') && trial.number <= 2 && trial.time - trial.start > 0.2);
session = zelganRunSession(task, 'input', licks, 'watch', @look, 'seed', 3, ...
                           'output', fullfile(getenv('ZELGAN_TEST_WORK'), 'goNoGo'));
assert(strcmp(session.ended, 'done') && session.trials == 4, 'four trials done');

[t, f, events] = sessionTables(session);
[trialOf, stateOf, swap, go] = deal(f('trial'), f('state'), f('w1_swapTime'), t('go'));
assert(isequal(sort(go(1:2)), [0; 1]) && isequal(sort(go(3:4)), [0; 1]), 'each block holds both conditions');
assertSameBits(t('licked')', [1 1 0 0], 'licks in trials 1 and 2');
assertSameBits(t('correct'), double(t('licked') == go), 'correct: a lick on go, none on no-go');
rewards = events(events(:, 3) == 6, 1);
presses = events(events(:, 3) == 1 & events(:, 4) == lick & events(:, 5) == 1, 1);
for k = 1:4
  stimulus = find(trialOf == k & stateOf == 1);
  interval = find(trialOf == k & stateOf == 2);
  if k <= 2
    assert(isequal(presses(ismember(presses, stimulus)), stimulus(end)), 'trial %d: the lick ends the stimulus', k);
  else
    span = swap(stimulus([end - 1, end])) - swap(stimulus(1));
    assert(span(1) < 3 && span(2) >= 3, 'trial %d: the stimulus lasts 3 s', k);
  end
  hit = k <= 2 && go(k);
  given = rewards(ismember(rewards, [stimulus; interval]));
  assert(numel(given) == hit && all(given == interval(1)), 'trial %d: a reward iff a hit, at the interval''s start', k);
  wait = 1 + 2 * (k <= 2 && ~go(k));
  span = swap(interval([end - 1, end])) - swap(interval(1));
  assert(span(1) < wait && span(2) >= wait, 'trial %d: an interval of %.3f s, not %d', k, span(2), wait);
end
same = find(go == go(1));
other = find(go ~= go(1));
assert(isequal(seen{same(1)}, seen{same(2)}) && isequal(seen{other(1)}, seen{other(2)}) && ...
       ~isequal(seen{same(1)}, seen{other(1)}), 'each condition shows its own grating');
