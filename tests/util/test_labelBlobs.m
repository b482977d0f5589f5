% labelBlobs from Octave: the documented cases, random matrices against the
% sweep labelling, shapes and errors.
cases = {
  [5 5; 7 5],              [1 1; 2 1]
  [1 2; 2 1],              [1 3; 2 4]
  [1 0 1; 1 0 1; 1 1 1],   [1 2 1; 1 2 1; 1 1 1]
  [NaN NaN],               [1 2]
  zeros(3),                ones(3)
  [0 -0; -0 0],            ones(2)
};
for k = 1:size(cases, 1)
  assertSameBits(labelBlobs(cases{k, 1}), cases{k, 2}, sprintf('documented case %d', k));
end

rand('seed', 3);
palette = [0 -0 1 2 NaN 1 1];
for trial = 1:300
  kinds = 2 + floor(rand() * 6);
  V = palette(1 + floor(rand(floor(rand() * 8), floor(rand() * 8)) * kinds));
  assertSameBits(labelBlobs(V), sweepLabels(V), sprintf('random matrix %d', trial));
end

cube = 1 + (rand(2, 3, 2) > 0.5);
assertSameBits(labelBlobs(cube), sweepLabels(reshape(cube, 2, 6)), '2 x 3 x 2 as 2 x 6');
assertSameBits(labelBlobs(zeros(0, 4)), zeros(0, 4), 'empty input');

assertRaises(@() labelBlobs(), 'labelBlobs:arguments', '0 inputs given');
assertRaises(@() labelBlobs(int32([1 2])), 'labelBlobs:class', 'int32');
assertRaises(@() labelBlobs(single([1 2])), 'labelBlobs:class', 'single');
assertRaises(@() labelBlobs([true false]), 'labelBlobs:class', 'logical');
assertRaises(@() labelBlobs(sparse([1 2])), 'labelBlobs:class', 'sparse');
assertRaises(@() labelBlobs(complex([1 2], [1 0])), 'labelBlobs:class', 'complex');
% an empty matrix whose side the 32-bit layouts cannot hold
assertRaises(@() labelBlobs(zeros(2^31, 0)), 'labelBlobs:shape', '2147483648 x 0 as a matrix');
