% The T-maze on the runner, headless with scripted keys: its trials.csv
% agrees with its own frame and event tables.  The choice is the arm whose
% end was entered and its time the swap of the frame that entered it; a
% reward only on correct trials, at the interval's first frame; the
% interval's frames are blank in read-back but for the patch, white on the
% reward's first frames; the interval lasts 2 s within one frame, the
% subject stands still at the start all through it and walks on from there.
folder = fullfile(getenv('ZELGAN_TEST_WORK'), 'tMaze');
global seen
seen = zeros(0, 4);                 % frame's trial, level outside the patch, patch's min and max
function look(trial)
  % every interval frame read back: the frame outside the patch, the patch
  global seen
  if strcmp(trial.state, 'interval')
    pixels = zelganGLWindows(5, 1);
    patch = false(size(pixels, 2), size(pixels, 3));
    patch(end - 47:end, 1:48) = true;             % side 0.2 of 480 rows, bottom-right
    inside = pixels(:, patch(:));
    seen(end + 1, :) = [trial.number, max(max(pixels(:, ~patch(:)))), min(inside(:)), max(inside(:))];
  end
end
session = tMaze('trials', 4, 'steer', 'script', 'output', folder, 'watch', @look, 'seed', 7);
assert(strcmp(session.ended, 'done') && session.trials == 4, 'four trials done');

[trials, trialNames] = readCsvTable(session.files.trials);
[~, ~, frames] = zelganLogSummary(session.files.frames);
[~, frameNames] = readCsvTable(session.files.frames);
events = readCsvTable(session.files.events);
t = @(name) trials(:, strcmp(trialNames, name));
f = @(name) frames(:, strcmp(frameNames, name));
[start, choice, choiceTime, correct] = deal(t('start'), t('choice'), t('choiceTime'), t('correct'));
[trialOf, stateOf, swap, stepX, stepY] = deal(f('trial'), f('state'), f('w1_swapTime'), f('stepX'), f('stepY'));
assert(all(ismember({'trial', 'cue', 'choice', 'correct', 'start', 'choiceTime', 'reactionTime'}, trialNames)), ...
       'the columns of trials.csv');
assertSameBits(t('trial')', 1:4, 'a row per trial');
assertSameBits(t('outcome')', [1 1 1 1], 'every trial completed');
% the script walks into the correct arm on odd trials, the other on even ones
assertSameBits(t('correct')', [1 0 1 0], 'correct on odd trials');
assertSameBits(t('choice'), t('cue') + (t('correct') == 0) .* (3 - 2 * t('cue')), 'the arm chosen');
assert(all(abs(t('reactionTime') - (choiceTime - start)) < 1e-9), 'reaction time: choice time less start');

for k = 1:4
  run = find(trialOf == k & stateOf == 1);
  interval = find(trialOf == k & stateOf == 2);
  assert(~isempty(run) && ~isempty(interval) && interval(1) == run(end) + 1, 'trial %d: the run, then the interval', k);
  assert(abs(start(k) - swap(run(1))) < 1e-6, 'trial %d: its start is its first frame''s swap', k);
  % the arm's end entered (region event, region number = arm) at the choice
  entered = events(events(:, 3) == 3 & events(:, 5) == 1 & ismember(events(:, 1), run), :);
  assert(size(entered, 1) == 1 && entered(1) == run(end) && entered(4) == choice(k), ...
         'trial %d: the run ends with the frame entering the chosen arm''s end', k);
  assert(abs(choiceTime(k) - swap(run(end))) < 1e-6, 'trial %d: choice time is that frame''s swap', k);
  rewards = events(events(:, 3) == 6, 1);
  assert(isequal(ismember(interval(1), rewards), correct(k) == 1), 'trial %d: a reward iff correct', k);
  % 2 s within a frame: its last frame is the first 2 s or more after its first
  span = swap(interval(end)) - swap(interval(1));
  assert(span >= 2 && swap(interval(end - 1)) - swap(interval(1)) < 2, 'trial %d: interval of %.4f s', k, span);
  % still, at the start, heading 0, from the interval's first frame on
  pose = [f('x'), f('y'), f('z'), f('heading')];
  % (the table holds 6 decimals; textscan reads them to within a bit)
  assert(all(all(abs(pose(interval, :) - [0 4 0.6 0]) < 1e-9)), 'trial %d: at the start', k);
  assert(all(all([stepX(interval), stepY(interval)] == 0)), 'trial %d: no step in the interval', k);
  if k < 4
    next = interval(end) + 1;
    % (a step per second of the frame interval is logged to 6 decimals)
    assert(all(abs(pose(next, :) - [[0 4] + [stepX(next), stepY(next)], 0.6, 0]) < 1e-6), ...
           'trial %d: the next run walks on from the start', k);
  end
  % read back: black but the patch, white on a correct trial's first frames
  looks = seen(seen(:, 1) == k, :);
  assert(size(looks, 1) == numel(interval), 'trial %d: every interval frame read back', k);
  assert(all(looks(:, 2) == 0), 'trial %d: an interval frame shows more than the patch', k);
  assert(all(looks(:, 3) == looks(:, 4)), 'trial %d: the patch is one level', k);
  white = looks(:, 3) == 1;
  assert(white(1) == (correct(k) == 1) && all(looks(~white, 3) == 0) && ~any(diff(white) > 0), ...
         'trial %d: the patch white from the first frame of a correct trial''s interval only', k);
end
% the event table's experiment events against the frame table's columns
states = events(events(:, 3) == 4, :);
assertSameBits(states(:, 4), stateOf(states(:, 1)), 'a state entered at its first frame');
later = states(states(:, 1) > 1, :);
assert(all(stateOf(later(:, 1) - 1) ~= later(:, 4) | trialOf(later(:, 1) - 1) ~= trialOf(later(:, 1))), ...
       'a state entered where it changes');
starts = events(events(:, 3) == 5 & events(:, 5) == 1, :);
ends = events(events(:, 3) == 5 & events(:, 5) == 0, :);
assertSameBits([starts(:, 4), ends(:, 4)], repmat((1:4)', 1, 2), 'trials started and ended in order');
assertSameBits(ends(:, 1)', arrayfun(@(k) find(trialOf == k, 1, 'last'), 1:4), 'a trial ends with its last frame');
assert(numel(imread(session.files.plot)) == 480 * 960 * 3, 'the interval plot');
about = jsondecode(fileread(session.files.json));
assert(about.seed == 7 && isequal(about.conditions.cue(:), [1; 2]) && ~isempty(about.toolbox), 'session.json');
assertRaises(@() tMaze('trials', 1, 'steer', 'script', 'output', folder), 'zelganRunSession:output', 'holds a session');
assertRaises(@() tMaze('trials', 1, 'steer', 'joystick', 'output', folder), 'tMaze:steer', 'steer must be');
assertRaises(@() tMaze('trials', 1, 'steer'), 'zelganRunSession:arguments', 'pairs');
