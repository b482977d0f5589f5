% zelganEyeSpace from Octave: results bit for bit against the rule written in
% Octave, shapes, and the named errors.
rand('seed', 3);
world = (rand(3, 40) - 0.5) * 100;
world(:, 5) = [NaN; 1; 2];
poses = {[1 2 3 0], [1 2 3 0.7], [-4 5 6 NaN], [0 0 0 2*pi], [3 -2 1 -1.25 42]};
for k = 1:numel(poses)
  pose = poses{k};
  [eye, dist] = zelganEyeSpace(world, pose);
  d = world - pose(1:3)';
  expectedDist = sqrt((d(1,:) .* d(1,:) + d(2,:) .* d(2,:)) + d(3,:) .* d(3,:));
  expectedEye = d;
  if pose(4) ~= 0
    ca = cos(-pose(4)); sa = sin(-pose(4));
    expectedEye(1,:) = d(1,:) * ca - d(2,:) * sa;
    expectedEye(2,:) = d(2,:) * ca + d(1,:) * sa;
  end
  assertSameBits(eye, expectedEye, sprintf('eyeVertices, pose %d', k));
  assertSameBits(dist, expectedDist, sprintf('vertexDistances, pose %d', k));
end

[eye, dist] = zelganEyeSpace(zeros(3, 0), [0 0 0 1]);
assertSameBits(eye, zeros(3, 0), 'empty eyeVertices');
assertSameBits(dist, zeros(1, 0), 'empty vertexDistances');

% one output only
eye = zelganEyeSpace([4; 6; 8], [1 2 3 0]);
assertSameBits(eye, [3; 4; 5], 'single output');

assertRaises(@() zelganEyeSpace(world), 'zelganEyeSpace:arguments', '1 inputs given');
assertRaises(@() zelganEyeSpace(world(1:2, :), [0 0 0 0]), 'zelganEyeSpace:shape', 'worldVertices');
assertRaises(@() zelganEyeSpace(world, [0 0 0]), 'zelganEyeSpace:shape', 'viewerPose');
assertRaises(@() zelganEyeSpace(single(world), [0 0 0 0]), 'zelganEyeSpace:class', 'single');
assertRaises(@() zelganEyeSpace(world * 1i, [0 0 0 0]), 'zelganEyeSpace:class', 'complex');
assertRaises(@() zelganEyeSpace(sparse(world), [0 0 0 0]), 'zelganEyeSpace:class', 'sparse');
assertRaises(@() zelganEyeSpace(world, {0 0 0 0}), 'zelganEyeSpace:class', 'cell');
