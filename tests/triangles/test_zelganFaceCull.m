% zelganFaceCull from Octave: random scenes against the rule written in
% Octave, the result's dimensions, and the named errors.
rand('seed', 21);
N = 40; T = 60; V = 3;
tri = int32(floor(rand(3, T) * N));
screen = rand(3, N, V);
flagChoices = [0 1 1 0.5 2 NaN];
screen(3, :, :) = flagChoices(floor(rand(1, N, V) * numel(flagChoices)) + 1);
enabled = rand(1, T) < 0.8;

visible = zelganFaceCull(tri, screen, V, N, enabled);
flags = reshape(screen(3, :, :), N, V) == 1;
idx = double(tri) + 1;
keep = (flags(idx(1, :), :) | flags(idx(2, :), :) | flags(idx(3, :), :)) & enabled(:);
expected = repmat(tri, [1 1 V]) .* int32(reshape(keep, 1, T, V));
assertSameBits(visible, expected, 'random scene');
if ~any(keep(:)) || all(keep(:))
  error('test:fixture', 'the random scene should keep some triangles and drop others');
end

assertSameBits(zelganFaceCull(tri, screen, 0, N, enabled), zeros(3, T, 0, 'int32'), 'no views');
assertSameBits(zelganFaceCull(tri, screen, 2.5, N, enabled), expected(:, :, 1:2), '2.5 views');
assertSameBits(zelganFaceCull(zeros(3, 0, 'int32'), screen, V, N, true(1, 0)), ...
               zeros(3, 0, V, 'int32'), 'no triangles');
assertSameBits(zelganFaceCull(int32([0; 1; 2]), zeros(3, 3), 1, 3, true), ...
               zeros(3, 1, 'int32'), 'no flag set');

assertRaises(@() zelganFaceCull(tri, screen, V, N), 'zelganFaceCull:arguments', '4 inputs given');
assertRaises(@() zelganFaceCull(double(tri), screen, V, N, enabled), 'zelganFaceCull:class', 'sceneTriangles');
assertRaises(@() zelganFaceCull(tri, screen, V, N, double(enabled)), 'zelganFaceCull:class', 'logical');
assertRaises(@() zelganFaceCull(tri, screen, V, N, enabled(1:end-1)), 'zelganFaceCull:shape', 'triangleEnabled');
assertRaises(@() zelganFaceCull(tri, screen, V + 1, N, enabled), 'zelganFaceCull:shape', 'screenCoords');
assertRaises(@() zelganFaceCull(tri, screen, NaN, N, enabled), 'zelganFaceCull:count', 'viewCount');
assertRaises(@() zelganFaceCull(tri, screen, -2, N, enabled), 'zelganFaceCull:count', 'viewCount');
bad = tri; bad(2, 7) = N;
assertRaises(@() zelganFaceCull(bad, screen, V, N, enabled), 'zelganFaceCull:index', ...
             sprintf('sceneTriangles\\(2, 7\\) is %d', N));
bad(2, 7) = -1;
assertRaises(@() zelganFaceCull(bad, screen, V, N, enabled), 'zelganFaceCull:index', 'is -1');
