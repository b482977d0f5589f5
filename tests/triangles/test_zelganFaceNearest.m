% zelganFaceNearest from Octave: the documented cases, a random scene against
% min() in Octave, per-view arrays, the draw order against Octave's sort, and
% the named errors.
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

% The draw order is sort(nearest, 'descend')'s: NaNs first (of any sign and
% payload), ties (-0 and +0 among them) in their order.
[~, drawOrder] = zelganFaceNearest(dist, tri);
[~, expected] = sort(nearest, 'descend');
assertSameBits(drawOrder, expected, 'draw order, two slices');
% Some kinds of keys below differ in a few of their bits only (the lowest, the
% exponent, none), so that the sort skips different passes over them.
pool = [NaN -NaN typecast(uint32([5 2146959360]), 'double') 0 -0 Inf -Inf 1 -1 2.5 realmin -realmin realmax -realmax];
for n = [1 2 9 2049 70000]
  mixed = (rand(1, n) - 0.5) * 200;
  pick = rand(1, n) < 0.5;
  mixed(pick) = pool(floor(rand(1, nnz(pick)) * numel(pool)) + 1);
  kinds = {'mixed', mixed; 'scene', 0.5 + 30 * rand(1, n); 'all equal', repmat(4.25, 1, n);
           'zeros and NaNs', pool(floor(rand(1, n) * 5) + 1);
           'lowest bits', 1 + floor(rand(1, n) * 250) * eps; 'exponent', 2 .^ floor(rand(1, n) * 41 - 20)};
  for k = 1:rows(kinds)
    keys = kinds{k, 2};
    [nearestKeys, drawOrder] = zelganFaceNearest(keys, int32(repmat(0:n - 1, 3, 1)));
    [~, expected] = sort(keys, 'descend');
    assertSameBits(nearestKeys, keys, sprintf('%s keys, %d', kinds{k, 1}, n));
    assertSameBits(drawOrder, expected, sprintf('%s draw order, %d', kinds{k, 1}, n));
  end
end
[~, drawOrder] = zelganFaceNearest(dist, zeros(3, 0, 'int32'));
assertSameBits(drawOrder, zeros(1, 0), 'no triangles, no draw order');
[~, drawOrder] = zelganFaceNearest(dist, int32([]));
assertSameBits(drawOrder, zeros(1, 0), 'no triangles as [], no draw order');

assertRaises(@() zelganFaceNearest(dist), 'zelganFaceNearest:arguments', '1 inputs given');
assertRaises(@() zelganFaceNearest(dist, double(tri)), 'zelganFaceNearest:class', 'int32');
assertRaises(@() zelganFaceNearest(single(dist), tri), 'zelganFaceNearest:class', 'vertexDistances');
assertRaises(@() zelganFaceNearest(dist, int32([0; 50; 1])), 'zelganFaceNearest:index', 'is 50');
assertRaises(@() zelganFaceNearest(dist, int32([0 1; 1 2])), 'zelganFaceNearest:shape', '3 rows');
