% zelganDepthStamp from Octave: distances into row 3 of every view, the
% result's dimensions, and the named errors.
rand('seed', 24);
N = 25; V = 2;
screen = rand(3, N, V);
screen(1, 3, 2) = NaN; screen(2, 4, 1) = -Inf;
dist = rand(1, N) * 10;
expected = screen;
expected(3, :, :) = repmat(dist, [1 1 V]);
depth = zelganDepthStamp(screen, dist, N, V);
assertSameBits(depth, expected, 'two views');
assertSameBits(zelganDepthStamp(screen, dist', N, 1.5), expected(:, :, 1), 'one and a half views');
assertSameBits(zelganDepthStamp(screen, [], N, 0), zeros(3, N, 0), 'no views');
assertSameBits(zelganDepthStamp([], [], 0, V), zeros(3, 0, V), 'no vertices');

assertRaises(@() zelganDepthStamp(screen, dist, N), 'zelganDepthStamp:arguments', '3 inputs given');
assertRaises(@() zelganDepthStamp(screen, dist(1:end-1), N, V), 'zelganDepthStamp:shape', 'vertexDistances');
assertRaises(@() zelganDepthStamp(screen, dist, N, V + 1), 'zelganDepthStamp:shape', 'screenCoords');
assertRaises(@() zelganDepthStamp(single(screen), dist, N, V), 'zelganDepthStamp:class', 'screenCoords');
assertRaises(@() zelganDepthStamp(screen, dist, NaN, V), 'zelganDepthStamp:count', 'vertexCount');
% counts are read by the shared helper: any real number or logical, but a number
assertRaises(@() zelganDepthStamp(screen, dist, 'N', V), 'zelganDepthStamp:class', 'real number, not char');
assertRaises(@() zelganDepthStamp(screen, dist, N, V * 1i), 'zelganDepthStamp:class', 'not complex');
assertRaises(@() zelganDepthStamp(screen, dist, sparse(N), V), 'zelganDepthStamp:class', 'sparse');
assertRaises(@() zelganDepthStamp(screen, dist, N, sparse(V > 0)), 'zelganDepthStamp:class', 'sparse');
assertRaises(@() zelganDepthStamp(screen, dist, N, []), 'zelganDepthStamp:shape', 'not empty');
