% One frame through the chain zelganEyeSpace -> mapPlanarRing ->
% zelganFaceCull -> zelganFaceNearest (with the draw order) -> zelganFaceSequence ->
% zelganDepthStamp on a small random world whose first four vertices and
% triangles are placed by hand: the shapes line up and the hand-placed part
% gives the values worked out below.
S = double(single(1.8));
pose = [1 1 0.5 0];                 % heading 0: viewer-frame = world - viewer
hand = [1 3 0.5; 1 -2 0.5; 4 1 4.5; 1 1 10.5]';
% A: 2 ahead   B: 3 behind   C: 5 away, level with the viewer's side   D: 10 straight above
rand('seed', 31);
world = [hand, (rand(3, 40) - 0.5) * 20];
N = size(world, 2);
handTriangles = int32([0 1 2; 1 2 3; 3 3 3; 0 1 3]');
triangles = [handTriangles, int32(floor(rand(3, 56) * N))];
T = size(triangles, 2);
enabled = true(1, T);
enabled(4) = false;

[eyeVertices, vertexDistances] = zelganEyeSpace(world, pose);
screenCoords = mapPlanarRing(eyeVertices);
visible = zelganFaceCull(triangles, screenCoords, 2, N, enabled);
[nearest, drawOrder] = zelganFaceNearest(vertexDistances, triangles);
ordered = zelganFaceSequence(visible, T, 2, drawOrder);
depth = zelganDepthStamp(screenCoords, vertexDistances, N, 2);

shapes = {size(eyeVertices), [3 N]; size(vertexDistances), [1 N]; size(screenCoords), [3 N 2];
          size(visible), [3 T 2]; size(nearest), [1 T]; size(drawOrder), [1 T];
          size(ordered), [3 T 2]; size(depth), [3 N 2]};
for k = 1:rows(shapes)
  if ~isequal(shapes{k, 1}, shapes{k, 2})
    error('test:shape', 'step %d gives size %s, expected %s', k, mat2str(shapes{k, 1}), mat2str(shapes{k, 2}));
  end
end

assertSameBits(vertexDistances(1:4), [2 3 5 10], 'hand distances');
assertSameBits(screenCoords(:, 1:2, 1), [0 -S; 0 -1; 1 0], 'flat view of A and B');
assertSameBits(screenCoords(:, [3 4], 1), [S -S; 1 1; 0 0], 'flat view of C and D, level and above');
assertSameBits(screenCoords(:, 1:2, 2), [0 0; 0.4929 (0.4929 * -3) / 3; 1 1], 'ring view of A and B');
assertSameBits(screenCoords([2 3], 3, 2), [0; 1], 'ring view of C');
assertSameBits(screenCoords(:, 4, 2), [NaN; NaN; 0], 'ring view of D, straight above');
% flat view: only A is in front; ring view: A, B and C are in the band, D is not
assertSameBits(visible(:, 1:4, 1), int32([0 1 2; 0 0 0; 0 0 0; 0 0 0]'), 'flat view keeps');
assertSameBits(visible(:, 1:4, 2), int32([0 1 2; 1 2 3; 0 0 0; 0 0 0]'), 'ring view keeps');
assertSameBits(nearest(1:4), [2 3 10 2], 'hand nearest distances');
[~, sorted] = sort(nearest, 'descend');
assertSameBits(drawOrder, sorted, 'draw order, far to near');
assertSameBits(ordered, visible(:, drawOrder, :), 'ordered triangles');
assertSameBits(depth(3, :, 1), vertexDistances, 'depth of the flat view');
assertSameBits(depth(3, :, 2), vertexDistances, 'depth of the ring view');
assertSameBits(depth(1:2, :, :), screenCoords(1:2, :, :), 'screen x and y kept');
