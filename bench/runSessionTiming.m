% The runner's own work per frame: zelganRunSession against the loop a task
% would write by hand to do the same each frame (zelganKeyboardSteer,
% zelganFrameStep with a photodiode patch, zelganRegionTest, zelganLogFrame
% with trial and state), at about 10^4 vertices in one 32 x 24 window, where
% drawing the pixels costs little.  A frame's time is the interval between
% the starts of two drawFrame calls (callTime in the frame table), so the
% logging of both counts.  The runner reads the keys of its window, as the
% hand-written loop does (a scripted input is a test's cost, not the
% runner's), and its one trial ends after a second.  Three rounds, 200
% frames by hand and a second of the runner's, in turn; best and median
% frame of each, over all rounds.  Draws in a private X server when there
% is no display.
1;

function intervals = frameIntervals(file)
  [~, ~, table] = zelganLogSummary(file);
  intervals = diff(table(:, 9 + 7));             % w1_callTime
end

function intervals = handLoop(world, file, frames, patch)
  regions = zelganRegions(world.regions);
  screens = struct('projection', 'planar', 'patches', [patch, 0 0 0]);
  zelganGLWindows(0, [0; 0; 32; 24; 0], 1);
  frameLog = zelganLogOpen(file, 1, [], [], {'trial', 'state'});
  [pose, held, events, inside, interval] = deal(world.pose, [], zeros(0, 6), [], NaN);
  for f = 1:frames
    [pose(4), step, held] = zelganKeyboardSteer(pose(4), held, events, [], interval);
    [pose, collided, ~, timing, events] = zelganFrameStep(world, pose, step, screens, [], 'world');
    interval = timing(1, 3);
    [inside, changes] = zelganRegionTest(regions, pose, inside);
    frameLog = zelganLogFrame(frameLog, timing, pose, step, collided, events, changes, [1 1]);
  end
  zelganLogClose(frameLog);
  zelganGLWindows(2);
  intervals = frameIntervals(file);
end

if isempty(getenv('DISPLAY')) && isunix() && ~ismac()
  stopX = zelganStartXvfb(640, 480);
  xServer = onCleanup(stopX);
end
d.floors = struct('area', [-1 1 0 10], 'color', [0.4 0.4 0.4; 0.6 0.6 0.6]);
d.walls = struct('from', {[-1 0], [1 0]}, 'to', {[-1 10], [1 10]}, 'color', [0.8 0.3 0.2; 0.2 0.3 0.8]);
d.regions = struct('name', 'goal', 'area', [-1 1 8 9]);
d.start = [0 0.5 0];
d.maxAngle = 0.21;
world = zelganWorld(d);
frames = 200;
task = struct('world', world, 'states', struct('name', 'go', 'regions', 'goal', 'duration', 3), ...
              'photodiode', struct('corner', 'bottom-right', 'side', 0.2));
v = zelganPhotodiode(32 / 24, 'bottom-right', 0.2, 0, 0);
patch = [min(v(1, :)), min(v(2, :)), max(v(1, :)), max(v(2, :))];
work = tempname();
mkdir(work);
[hand, runner] = deal([]);
for round = 1:3
  hand = [hand; handLoop(world, fullfile(work, sprintf('hand%d.csv', round)), frames, patch)]; %#ok<AGROW>
  session = zelganRunSession(task, 'output', fullfile(work, sprintf('runner%d', round)), ...
                             'windows', [0; 0; 32; 24; 0]);
  runner = [runner; frameIntervals(session.files.frames)]; %#ok<AGROW>
end
if exist('confirm_recursive_rmdir', 'builtin'), confirm_recursive_rmdir(false); end
rmdir(work, 's');
fprintf('\nzelganRunSession against the same frame by hand, %d vertices, a 32 x 24 window;\n', ...
        size(world.vertices, 2));
fprintf('best and median of %d frames by hand and %d of the runner, 3 rounds in turn\n', ...
        numel(hand), numel(runner));
fprintf('%10s %10s %8s %10s %10s %8s\n', 'hand best', 'run best', 'ratio', 'hand med', 'run med', 'ratio');
fprintf('%7.3f ms %7.3f ms %8.3f %7.3f ms %7.3f ms %8.3f\n', 1e3 * min(hand), 1e3 * min(runner), ...
        min(runner) / min(hand), 1e3 * median(hand), 1e3 * median(runner), median(runner) / median(hand));
