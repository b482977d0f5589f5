% Times zelganFrameStep against the same frame written by hand (the chain of
% examples/zelganDemo.m: zelganMoveGuard, zelganEyeSpace, mapPlanarRing,
% zelganFaceCull, zelganFaceNearest with the draw order, zelganFaceSequence,
% zelganDepthStamp, drawFrame in a flat and a ring window), both drawing the
% same world with a status line.  Both ask for the frame timing, so that
% each frame waits for its own drawing to finish and none pays for the one
% before.  The two alternate frame by frame, each first in turn, 200 frames
% each; the figures are the best and the median frame of each.  In
% windows of 480 x 360 pixels, and of 32 x 24, where drawing the pixels
% costs little and the chain itself shows.  Draws in a private X server when
% there is no display.  Set frameStepVertices before running for other world
% sizes than about 10^3 and 10^4 vertices.
1;

function s = allocatorSetting()
  wanted = {'MALLOC_MMAP_THRESHOLD_', 'MALLOC_TRIM_THRESHOLD_', 'MALLOC_TOP_PAD_'};
  if all(cellfun(@(name) ~isempty(getenv(name)), wanted))
    s = 'in effect';
  else
    s = 'not in effect';
  end
end

function world = corridor(vertices)
  % a corridor with a striped wall on each side, its cut chosen for about
  % the number of vertices asked for
  d.floors = struct('area', [-1 1 0 10], 'color', [0.4 0.4 0.4; 0.6 0.6 0.6]);
  d.walls = struct('from', {[-1 0], [1 0]}, 'to', {[-1 10], [1 10]}, 'color', [0.8 0.3 0.2; 0.2 0.3 0.8]);
  d.regions = struct('name', 'reward', 'area', [-1 1 8 9], 'color', [0 0.8 0]);
  d.start = [0 0.5 0];
  d.maxAngle = 0.3;
  world = zelganWorld(d);
  d.maxAngle = 0.3 * sqrt(size(world.vertices, 2) / vertices);
  world = zelganWorld(d);
end

function pose = handFrames(world, pose, frames, text)
  o = world.outlines;
  N = size(world.vertices, 2);
  T = size(world.triangles, 2);
  for f = 1:frames
    step = 0.01 * [-sin(pose(4)), cos(pose(4))];
    [dp, collided] = zelganMoveGuard(pose(1:2), step, o.endpoints, o.radius2, o.angle, o.border1, o.border2, 0.01);
    pose(1:2) = pose(1:2) + dp;
    [eyeVertices, vertexDistances] = zelganEyeSpace(world.vertices, pose);
    screenCoords = mapPlanarRing(eyeVertices);
    visibleTriangles = zelganFaceCull(world.triangles, screenCoords, 2, N, world.enabled);
    [~, drawOrder] = zelganFaceNearest(vertexDistances, world.triangles);
    orderedTriangles = zelganFaceSequence(visibleTriangles, T, 2, drawOrder);
    depthCoords = zelganDepthStamp(screenCoords, vertexDistances, N, 2);
    for view = 1:2
      [keyPressed, keyReleased, ~, ~, ~, ~, ~, timing] = zelganGLWindows(1, depthCoords, orderedTriangles, world.colors, ...
          text.vertices, text.indices, text.colors, view, view, 3 * N, 3 * T);
    end
  end
end

function pose = stepFrames(world, pose, frames, text, screens)
  for f = 1:frames
    step = 0.01 * [-sin(pose(4)), cos(pose(4))];
    [pose, collided, keys, timing] = zelganFrameStep(world, pose, step, screens, text);
  end
end

if ~exist('frameStepVertices', 'var')
  frameStepVertices = [1e3 1e4];
end
if isempty(getenv('DISPLAY')) && isunix() && ~ismac()
  stopX = zelganStartXvfb(1000, 400);
  xServer = onCleanup(stopX);
end
screens = struct('projection', {'planar', 'ring'});
table = zelganTextTable(zelganStrokeFont());
text = zelganStatusText(table, 'FRAME 1234 X -0.12 Y 4.56 REWARDS 3', 0.05, [-1.3 0.9], [1 1 0.2]);

fprintf('\nzelganFrameStep against the hand-written frame, a flat and a ring window;\n');
fprintf('best and median of 200 frames each, alternating; allocator setting %s\n', allocatorSetting());
fprintf('%9s %9s %10s %10s %10s %10s %10s %10s\n', 'window', 'vertices', 'hand best', 'step best', ...
        'ratio', 'hand med', 'step med', 'ratio');
for side = [480 32]
  zelganGLWindows(0, [0 side; 0 0; side side; 0.75 * side * [1 1]; 0 0], 1);
  for n = frameStepVertices
    world = corridor(n);
    start = world.pose;
    handFrames(world, start, 3, text);
    stepFrames(world, start, 3, text, screens);
    hand = zeros(1, 200); step = zeros(1, 200);
    for f = 1:200
      % each goes first every other frame
      if mod(f, 2)
        t = tic; handFrames(world, start, 1, text); hand(f) = toc(t);
        t = tic; stepFrames(world, start, 1, text, screens); step(f) = toc(t);
      else
        t = tic; stepFrames(world, start, 1, text, screens); step(f) = toc(t);
        t = tic; handFrames(world, start, 1, text); hand(f) = toc(t);
      end
    end
    fprintf('%5d x %-3d %9d %8.3f ms %7.3f ms %10.3f %7.3f ms %7.3f ms %10.3f\n', side, 0.75 * side, ...
            world.vertexCount, 1e3 * min(hand), 1e3 * min(step), min(step) / min(hand), ...
            1e3 * median(hand), 1e3 * median(step), median(step) / median(hand));
  end
  zelganGLWindows(2);
end
