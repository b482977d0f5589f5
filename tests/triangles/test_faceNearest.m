% zelganFaceNearest from Octave: the documented cases, a random scene against
% min() in Octave, per-view arrays, and the named errors.
d = [5 2 7 5 5 9 3 8 1];
assertSameBits(zelganFaceNearest(d, int32(reshape(0:8, 3, 3))), [2 5 1], 'documented cases');
assertSameBits(zelganFaceNearest(d', int32([0 8; 0 7; 0 6])), [5 1], 'dropped triangle, column distances');
assertSameBits(zelganFaceNearest([NaN 2 3], int32([0; 1; 2])), 2, 'NaN first');
assertSameBits(zelganFaceNearest([2 NaN 3], int32([0; 1; 2])), NaN, 'NaN second');
assertSameBits(zelganFaceNearest([2 3 NaN], int32([0; 1; 2])), 2, 'NaN third');

rand('seed', 22);
dist = rand(1, 50) * 10;
tri = int32(floor(rand(3, 80, 2) * 50));
nearest = zelganFaceNearest(dist, tri);
assertSameBits(nearest, min(dist(double(tri(:, :)) + 1), [], 1), 'random scene, two slices');
assertSameBits(zelganFaceNearest(dist, zeros(3, 0, 'int32')), zeros(1, 0), 'no triangles');

assertRaises(@() zelganFaceNearest(dist), 'zelganFaceNearest:arguments', '1 inputs given');
assertRaises(@() zelganFaceNearest(dist, double(tri)), 'zelganFaceNearest:class', 'int32');
assertRaises(@() zelganFaceNearest(single(dist), tri), 'zelganFaceNearest:class', 'vertexDistances');
assertRaises(@() zelganFaceNearest(dist, int32([0; 50; 1])), 'zelganFaceNearest:index', 'is 50');
assertRaises(@() zelganFaceNearest(dist, int32([0 1; 1 2])), 'zelganFaceNearest:shape', '3 rows');
