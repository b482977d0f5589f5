% mapRingScreen, mapFunnelScreen and the combined modules from Octave: the
% documented cases, random vertices bit for bit against the rules worked
% through one vertex at a time, and each combined slice against its single
% module.
S = double(single(1.8));

% documented columns: x y z sx sy flag
cases = [0 1 0 0 0.4929 1; -2 0 0 -0.4929 0 1; 0 -1 0 0 -0.4929 1; 0 1 -10 0 0 0; 0 1 10 0 1 0];
assertSameBits(mapRingScreen(cases(:, 1:3)'), cases(:, 4:6)', 'ring cases');
cases = [0 1 0 0 1/2.0349 1; 0 1 1.5 0 1 0; 0 1 3 0 1 0; 0 0 -2 0 0 1; 3 4 20 3*(1/5) 4*(1/5) 0];
assertSameBits(mapFunnelScreen(cases(:, 1:3)'), cases(:, 4:6)', 'funnel cases');
assertSameBits(mapFunnelScreen([0; 0; 2]), [NaN; NaN; 0], 'funnel straight above');
assertSameBits(mapFunnelScreen([0; 0; 0]), [NaN; NaN; 1], 'funnel at the viewer');
assertSameBits(mapRingScreen([0 0 0; 0 0 0; 5 -5 0]), [NaN NaN NaN; NaN NaN NaN; 0 0 1], ...
               'ring straight above, below and at the viewer');

rand('seed', 9);
eye = (rand(3, 500) - 0.5) * 20;
specials = [0 -0 NaN Inf -Inf 1e-300];
eye(:, 1:36) = [kron(specials, ones(1, 6)); repmat(specials, 1, 6); rand(1, 36)];
eye(:, 37:42) = [0 0 0 -0 0 0; 0 0 0 0 -0 0; 3 -3 0 7 -7 NaN];  % straight above, below, at

% the rules step by step, one vertex at a time
[ring, funnel] = curvedRules(eye, [0.4625 0.4929], [2.0349 0.98988]);
assertSameBits(mapRingScreen(eye), ring, 'ring, random vertices');
assertSameBits(mapFunnelScreen(eye), funnel, 'funnel, random vertices');

flat = mapPlanar(eye);
both = mapPlanarRing(eye);
assertSameBits(both, cat(3, flat, mapRingScreen(eye)), 'mapPlanarRing slices');
both = mapPlanarFunnel(eye);
assertSameBits(both, cat(3, flat, mapFunnelScreen(eye)), 'mapPlanarFunnel slices');
assertSameBits(mapPlanarRing([0; -1; 0]), cat(3, [-S; -1; 0], [0; -0.4929; 1]), 'behind, ring');
assertSameBits(mapPlanarFunnel(zeros(3, 0)), zeros(3, 0, 2), 'empty combined');
assertSameBits(mapRingScreen(zeros(3, 0)), zeros(3, 0), 'empty ring');

for name = {'mapRingScreen', 'mapFunnelScreen', 'mapPlanarRing', 'mapPlanarFunnel'}
  f = str2func(name{1});
  assertRaises(@() f(), [name{1} ':arguments'], '0 inputs given');
  assertRaises(@() f(zeros(2, 3)), [name{1} ':shape'], '3 rows');
  assertRaises(@() f(single(eye)), [name{1} ':class'], 'single');
end
