% zelganFaceSequence from Octave: orders against Octave indexing, gathers
% with repeats, the result's dimensions, and the named errors.
rand('seed', 23);
T = 30; V = 2;
visible = int32(floor(rand(3, T, V) * 100));
order = randperm(T);
assertSameBits(zelganFaceSequence(visible, T, V, order), visible(:, order, :), 'permutation');
assertSameBits(zelganFaceSequence(visible, T, V, 1:T), visible, 'identity');
assertSameBits(zelganFaceSequence(visible, T, V, T:-1:1), visible(:, end:-1:1, :), 'reverse');
gather = [2 2 ones(1, T - 2) 7 7];                 % repeats, and two extra entries
assertSameBits(zelganFaceSequence(visible, T, V, gather'), visible(:, gather(1:T), :), 'gather');
assertSameBits(zelganFaceSequence(visible, T, 0, []), zeros(3, T, 0, 'int32'), 'no views');
assertSameBits(zelganFaceSequence(zeros(3, 0, 'int32'), 0, V, []), zeros(3, 0, V, 'int32'), 'no triangles');
assertSameBits(zelganFaceSequence(visible, T + 0.9, V + 0.9, order), visible(:, order, :), 'fractions');

assertRaises(@() zelganFaceSequence(visible, T, V), 'zelganFaceSequence:arguments', '3 inputs given');
assertRaises(@() zelganFaceSequence(visible, T, V, [order(1:end-1) 0]), 'zelganFaceSequence:index', ...
             sprintf('drawOrder\\(%d\\) is 0', T));
assertRaises(@() zelganFaceSequence(visible, T, V, order + 0.5), 'zelganFaceSequence:index', 'whole');
assertRaises(@() zelganFaceSequence(visible, T, V, order(1:end-1)), 'zelganFaceSequence:shape', 'drawOrder');
assertRaises(@() zelganFaceSequence(visible, T, V + 1, order), 'zelganFaceSequence:shape', 'visibleTriangles');
assertRaises(@() zelganFaceSequence(double(visible), T, V, order), 'zelganFaceSequence:class', 'int32');
assertRaises(@() zelganFaceSequence(visible, -T, V, order), 'zelganFaceSequence:count', 'triangleCount');
