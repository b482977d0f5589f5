% zelganFrameStep draws what the hand-written chain draws (the same read-back
% pixels in every window, the same pose and collision), for a flat and a
% curved screen in one pass, in either order, and for three screens each
% projected on its own; and the default cut of zelganWorld keeps the ring view
% of a wall beside the subject as a far finer cut draws it.
d.floors = struct('area', [-3 3 -1 8], 'color', [0.3 0.3 0.3; 0.6 0.6 0.6]);
d.walls = struct('from', {[-1 -1], [1 -1], [-3 8]}, 'to', {[-1 8], [1 8], [3 8]}, ...
                 'color', {[0.8 0.2 0.2; 0.9 0.6 0.1], [0.2 0.3 0.8], [0.2 0.7 0.3]}, 'height', 1);
d.posts = struct('centre', [0.2 4], 'radius', 0.15, 'color', [1 1 0]);
d.maxAngle = 0.6;
world = zelganWorld(d);
N = size(world.vertices, 2);
T = size(world.triangles, 2);

width = 160; height = 120;
zelganGLWindows(0, [0 width 2 * width; 0 0 0; width * [1 1 1]; height * [1 1 1]; 0 0 0], 1);
closer = onCleanup(@() zelganGLWindows(2));
zelganGLWindows(4, [0.1 0.1 0.2]);
font = zelganStrokeFont();
[lv, li, lc] = zelganStrokeText(font, 'STEP 1', 0.1, [-1.2 0.8], [1 1 1]);
overlay = struct('vertices', lv, 'indices', li, 'colors', lc);

function frames = readWindows(count)
  frames = cell(1, count);
  for w = 1:count
    frames{w} = zelganGLWindows(5, w);
  end
end

% the subject 0.35 from the right wall steps into it at an angle: it stops
% and slides
pose = [0.6 1 0.6 -0.4];
step = [0.3 0.2];
cases = {
  'planar and ring', struct('projection', {'planar', 'ring'}), @(eye) mapPlanarRing(eye), [1 2]
  'ring and planar', struct('projection', {'ring', 'planar'}), @(eye) mapPlanarRing(eye), [2 1]
  'funnel and planar', struct('projection', {'funnel', 'planar'}), @(eye) mapPlanarFunnel(eye), [2 1]
  'three screens', struct('projection', {'planar', 'ring', 'funnel'}), ...
      @(eye) cat(3, mapPlanar(eye), mapRingScreen(eye), mapFunnelScreen(eye)), [1 2 3]
  'constants', struct('projection', {'ring', 'planar'}, 'constants', {[0.5 0.45], 1.5}), ...
      @(eye) mapPlanarRing(eye, [0.5 0.45], 1.5), [2 1]
};
for k = 1:size(cases, 1)
  V = numel(cases{k, 2});
  o = world.outlines;
  [dp, hit] = zelganMoveGuard(pose(1:2), step, o.endpoints, o.radius2, o.angle, o.border1, o.border2, 0.01);
  moved = [pose(1:2) + dp, pose(3:4)];
  [eyeVertices, vertexDistances] = zelganEyeSpace(world.vertices, moved);
  screenCoords = cases{k, 3}(eyeVertices);
  visibleTriangles = zelganFaceCull(world.triangles, screenCoords, V, N, world.enabled);
  [~, drawOrder] = zelganFaceNearest(vertexDistances, world.triangles);
  orderedTriangles = zelganFaceSequence(visibleTriangles, T, V, drawOrder);
  depthCoords = zelganDepthStamp(screenCoords, vertexDistances, N, V);
  for w = 1:V
    zelganGLWindows(1, depthCoords, orderedTriangles, world.colors, lv, li, lc, w, cases{k, 4}(w), 3 * N, 3 * T);
  end
  byHand = readWindows(V);

  [newPose, collided, keys] = zelganFrameStep(world, pose, step, cases{k, 2}, overlay);
  byStep = readWindows(V);
  assertSameBits(newPose, moved, [cases{k, 1} ': pose']);
  assertSameBits(collided, hit, [cases{k, 1} ': collision']);
  assert(hit, 'the step meets the wall');
  assertSameBits(size(keys), [V 8], [cases{k, 1} ': a row of input per window']);
  assert(all(all(keys(:, 1:6) == -1)), 'no input in a private X server');
  for w = 1:V
    assertSameBits(byStep{w}, byHand{w}, sprintf('%s: window %d', cases{k, 1}, w));
  end
  assert(numel(unique(byStep{V}(:))) > 4, 'the windows show the world');
end

% the renderer's frame timing, a row per window on each window's own count,
% and its events (none here)
[~, ~, ~, timing, events] = zelganFrameStep(world, pose, step, struct('projection', {'planar', 'ring'}));
[~, ~, ~, later] = zelganFrameStep(world, pose, step, struct('projection', {'planar', 'ring'}));
assertSameBits(size(timing), [2 8], 'timing: a row per window');
assertSameBits(later(:, 1), timing(:, 1) + 1, 'frame numbers count on');
assert(all(later(:, 2) > timing(:, 2)), 'swap times run on');
assertSameBits(events, zeros(0, 6), 'no events');

% windows named by the screens: the ring view drawn in window 3 alone
zelganFrameStep(world, pose, [0 0], struct('projection', {'ring'}, 'window', 3));
ringOnly = zelganGLWindows(5, 3);
zelganFrameStep(world, pose, [0 0], struct('projection', {'planar', 'ring'}, 'window', {1, 3}));
assertSameBits(zelganGLWindows(5, 3), ringOnly, 'ring view in window 3');

assertRaises(@() zelganFrameStep(world, pose, step, struct('projection', 'fisheye')), ...
             'zelganFrameStep:value', 'screens\(1\).projection');
assertRaises(@() zelganFrameStep(world, pose, step), 'zelganFrameStep:arguments', 'syntax');
assertRaises(@() zelganFrameStep(struct('vertices', zeros(3, 0)), pose, step, struct('projection', 'ring')), ...
             'zelganFrameStep:arguments', 'zelganWorld');

% A ring view of a striped wall 0.3 beside the subject: cut by default the
% wall covers the pixels a 25 times finer cut gives it to within 1 percent
% and nothing lies past the disc; cut into cells some 0.4 wide (edges of up to
% 1.6 rad), its triangles' straight edges put several percent of them wrong.
zelganGLWindows(2);
zelganGLWindows(0, [0; 0; 400; 400; 0], 1);
zelganGLWindows(4, [0 0 0]);
function frame = ringFrame(maxAngle)
  wall.walls = struct('from', [0.3 -3], 'to', [0.3 3], 'height', 1.2, 'color', [0.8 0.3 0.2; 0.2 0.3 0.8]);
  if ~isempty(maxAngle)
    wall.maxAngle = maxAngle;
  end
  w = zelganWorld(wall);
  zelganFrameStep(w, [0 0 0.6 0], [0 0], struct('projection', 'ring'));
  frame = zelganGLWindows(5, 1);
end
fine = ringFrame(0.3 / 25);
[x, y] = ndgrid(((1:400) - 200.5) / 200, ((1:400) - 200.5) / 200);
outside = reshape(x .^ 2 + y .^ 2 > 1.01, 1, 400, 400);
covered = nnz(any(fine > 0, 1));
for c = {{[], 0.01}, {1.6, 0.03}}
  frame = ringFrame(c{1}{1});
  wrong = nnz(any(frame ~= fine, 1)) / covered;
  if isempty(c{1}{1})
    assert(wrong < c{1}{2}, sprintf('default cut: %.2f%% of the wall''s pixels differ', 100 * wrong));
    assert(~any(any(frame > 0, 1) & outside), 'a pixel past the disc');
  else
    assert(wrong > c{1}{2}, sprintf('a coarse cut differs in only %.2f%% of the pixels', 100 * wrong));
  end
end

% frame timing and events: drawFrame is asked for its 8th and 9th outputs
% only when the caller asks for them (a renderer without them still draws),
% and they come back a row per window and all windows' events in order; the
% chain gets each screen's rule, and the screens' constants only when one
% gives any, each rule's defaults for the others.  Stand-ins for the renderer
% and the chain, first on the path, answer with made-up values.
zelganGLWindows(2);
fake = fullfile(getenv('ZELGAN_TEST_WORK'), 'fakeRenderer');
mkdir(fake);
fid = fopen(fullfile(fake, 'zelganGLWindows.m'), 'w');
fprintf(fid, '%s\n', 'function varargout = zelganGLWindows(command, varargin)', ...
        '  global asked', '  asked(end + 1) = nargout;', '  window = varargin{7};', ...
        '  varargout = {window, -1, -1, -1, -1, -1, [0 0], window * ones(1, 8), [window 1 65 1 0 window]};', ...
        '  varargout = varargout(1:nargout);', 'end');
fclose(fid);
fid = fopen(fullfile(fake, 'zelganFrameChain.m'), 'w');
fprintf(fid, '%s\n', 'function [depth, ordered] = zelganFrameChain(world, pose, triangles, enabled, rules, constants)', ...
        '  global given', '  given{end + 1} = {rules, constants};', ...
        '  depth = zeros(3, size(world, 2), numel(rules));', ...
        '  ordered = zeros(3, size(triangles, 2), numel(rules), ''int32'');', 'end');
fclose(fid);
addpath(fake);
global asked given
asked = [];
given = {};
calls = {
  struct('projection', {'planar', 'ring'}), {[1 2], []}
  struct('projection', {'ring', 'planar'}, 'constants', {[0.5 0.4], []}), {[2 1], [0.5 NaN; 0.4 NaN]}
  struct('projection', {'planar', 'funnel'}, 'constants', {2, []}), {[1 3], [2 NaN; 0 NaN]}
  struct('projection', {'funnel', 'planar'}, 'constants', {[2 1], 0.5}), {[3 1], [2 0.5; 1 0]}
  struct('projection', {'planar', 'ring', 'funnel'}, 'constants', {3, [], [2 1]}), ...
      {[1 2 3], [3 NaN 2; 0 NaN 1]}
};
for k = 1:size(calls, 1)
  given = {};
  zelganFrameStep(world, pose, step, calls{k, 1});
  assert(isequaln(given, calls(k, 2)), sprintf('rules and constants of screens %d', k));
end
assertRaises(@() zelganFrameStep(world, pose, step, struct('projection', 'ring', 'constants', 0.5)), ...
             'zelganFrameStep:shape', 'screens\(1\).constants');
assertRaises(@() zelganFrameStep(world, pose, step, struct('projection', 'ring', 'constant', [0.5 1])), ...
             'zelganFrameStep:field', 'screens\(1\) has an unknown field "constant"');
asked = [];
screens = struct('projection', {'planar', 'ring'}, 'window', {2, 1});
[~, ~, keys] = zelganFrameStep(world, pose, step, screens);
[~, ~, ~, timing] = zelganFrameStep(world, pose, step, screens);
[~, ~, ~, timing, events] = zelganFrameStep(world, pose, step, screens);
rmpath(fake);
assertSameBits(asked, [7 7 8 8 9 9], 'outputs asked of drawFrame');
assertSameBits(keys(:, 1), [2; 1], 'keys: a row per screen, in order');
assertSameBits(timing, [2 * ones(1, 8); ones(1, 8)], 'timing: a row per screen');
assertSameBits(events, [2 1 65 1 0 2; 1 1 65 1 0 1], 'events of both windows in order');
