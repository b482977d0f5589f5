% The T-maze run headless, then drawn again from its session folder: the
% frame table holds the pose drawn to the last bit, world.mat the world of
% each cue, and the frames drawn again are those read back during the run,
% bit for bit outside the photodiode patch (which the log does not hold),
% in both trials, running, turning and in the blank interval.  The
% session's summary splits its frames by state and times its keys.
folder = fullfile(getenv('ZELGAN_TEST_WORK'), 'tMaze');
global shown poses
[shown, poses] = deal(cell(0, 2), zeros(0, 4));
function look(trial)
  % every frame's pose, and every 41st frame read back
  global shown poses
  poses(end + 1, :) = trial.pose;
  if mod(size(poses, 1), 41) == 1
    shown(end + 1, :) = {size(poses, 1), zelganGLWindows(5, 1)};
  end
end
session = tMaze('trials', 2, 'steer', 'script', 'output', folder, 'watch', @look, 'seed', 3);

[~, ~, table] = zelganLogSummary(session.files.frames);
assertSameBits(table(:, 2:5), poses, 'the poses logged are the poses drawn');
[conditions, names] = readCsvTable(session.files.conditions);
assert(isequal(names, {'condition', 'cue'}) && isequal(conditions, [1 1; 2 2]), 'conditions.csv');
saved = load(session.files.world);
assert(numel(saved.worlds) == 2 && isequal(saved.conditionWorld, [1 2]) && ...
       ~isequal(saved.worlds{1}.colors, saved.worlds{2}.colors), 'world.mat: a world for each cue');

frames = [shown{:, 1}];
[trial, state, heading] = deal(table(frames, end - 1), table(frames, end), table(frames, 5));
assert(all(ismember([1 1; 1 2; 2 1; 2 2], [trial, state], 'rows')) && any(mod(heading, pi / 2) > 0.01), ...
       'frames of both trials, running, turning and in the interval are compared');
images = zelganReplay(folder, 'frames', frames, 'images', fullfile(folder, 'images'));
patch = false(480, 480);
patch(end - 47:end, 1:48) = true;           % side 0.2 of 480 rows, bottom-right
for k = 1:numel(frames)
  [run, again] = deal(reshape(shown{k, 2}, 3, []), reshape(images{k}, 3, []));
  assertSameBits(again(:, ~patch(:)), run(:, ~patch(:)), sprintf('frame %d drawn again', frames(k)));
end
written = imread(fullfile(folder, 'images', sprintf('frame%d-window1.png', frames(end))));
image = zelganFrameImage(images{end});
assert(isequal(size(written), [480 480 3]) && max(abs(double(written(:)) / 65535 - double(image(:)))) <= 0.5 / 65535, ...
       'the frame written as an image');

% the session's summary: its states by name, and each scripted key (at a
% frame's swap) followed by the next frame's swap
summary = zelganLogSummary(folder);
assert(isequal({summary.states.name}, {'run', 'interval'}) && sum([summary.states.frames]) == size(table, 1), ...
       'the frames by state');
events = readCsvTable(session.files.events);
keys = events(events(:, 3) == 1 & events(:, 1) < size(table, 1), :);
latencies = sort(table(keys(:, 1) + 1, 11) - keys(:, 7));
assert(summary.inputEvents == size(keys, 1) && summary.inputEvents > 0 && ...
       abs(summary.medianLatency - median(latencies)) < 1e-9 && ...
       abs(summary.p99Latency - latencies(ceil(0.99 * end))) < 1e-9, 'input to swap');

assertRaises(@() zelganReplay(folder, 'frames', size(table, 1) + 1), 'zelganReplay:value', 'frame numbers of the log');
delete(session.files.world);
assertRaises(@() zelganReplay(folder), 'zelganReplay:file', 'has no world.mat');
