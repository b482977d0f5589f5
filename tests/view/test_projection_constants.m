% The projections with constants of their own from Octave: for random
% constants, every module bit for bit against the rules written in Octave, on
% vertices with NaN, +-Inf, +-0 and vertices a few units in the last place on
% either side of every limit of those constants; explicit defaults give the
% one-input bits; bad constants are refused by name.
rand('seed', 16);
specials = [0 -0 NaN Inf -Inf 1e-300 -1e-300 4.9e-324];
awkward = [kron(specials, ones(1, 8)); repmat(specials, 1, 8); rand(1, 64) - 0.5];
awkward = [awkward, awkward([3 1 2], :), awkward([2 3 1], :)];
straight = [0 0 0 -0 0 0 0; 0 0 0 0 -0 0 0; 3 -3 0 7 -7 NaN Inf];
ulps = [-4 -2 -1 0 1 2 4] * eps;

% Vertices whose elevation has the given tangents, each nudged by a few units
% in the last place, in random horizontal directions and at random distances.
function eye = aroundTangents(tangents, ulps)
  t = kron(tangents(:)', 1 + ulps);
  heading = rand(1, numel(t)) * 2 * pi;
  r = 10 .^ (rand(1, numel(t)) * 4 - 2);
  eye = [r .* cos(heading); r .* sin(heading); r .* t];
end

draws = [0.4625 0.4929 2.0349 0.98988 1; ...
         (rand(5, 5) - 0.5) .* [2 2 6 4 0] + [0 0.5 0 0 0]; ...
         0 0.5 0 0 1; -0.3 0.7 -1 2 1];
draws(2:6, 5) = 10 .^ (rand(5, 1) * 2 - 1);      % focals from 0.1 to 10
for k = 1:rows(draws)
  ring = draws(k, 1:2); funnel = draws(k, 3:4); focal = draws(k, 5);
  what = sprintf(' with ring %s, funnel %s, focal %.17g', mat2str(ring, 17), mat2str(funnel, 17), focal);
  % the ring's band ends where e is 0 and 1; the mirror's scale turns
  % negative where r*radial = z*height and reaches the rim where it is 1/r
  ringLimits = tan([-ring(2), 1 - ring(2)] / ring(1));
  funnelLimits = [funnel(1), funnel(1) - 1] / funnel(2);
  planarLimits = [zeros(3, 3); 1e-300 -1e-300 4.9e-324; ones(1, 3)];
  eye = [(rand(3, 300) - 0.5) * 20, awkward, straight, aroundTangents(ringLimits, ulps), ...
         aroundTangents(funnelLimits, ulps), planarLimits([1 2 3], :), planarLimits([3 4 5], :)];
  [ringScreen, funnelScreen] = curvedRules(eye, ring, funnel);
  flat = planarRule(eye, focal);
  assertSameBits(mapRingScreen(eye, ring), ringScreen, ['ring' what]);
  assertSameBits(mapFunnelScreen(eye, funnel), funnelScreen, ['funnel' what]);
  assertSameBits(mapPlanar(eye, focal), flat, ['planar' what]);
  assertSameBits(mapPlanarRing(eye, ring, focal), cat(3, flat, ringScreen), ['mapPlanarRing' what]);
  assertSameBits(mapPlanarFunnel(eye, funnel', focal), cat(3, flat, funnelScreen), ...
                 ['mapPlanarFunnel' what]);
end

% the defaults given, or [] in the combined modules, give the one-input bits
assertSameBits(mapPlanar(eye, 1), mapPlanar(eye), 'planar, focal 1');
assertSameBits(mapRingScreen(eye, [0.4625 0.4929]), mapRingScreen(eye), 'ring, defaults');
assertSameBits(mapFunnelScreen(eye, [2.0349; 0.98988]), mapFunnelScreen(eye), 'funnel, defaults');
assertSameBits(mapPlanarRing(eye, [], 1), mapPlanarRing(eye), 'mapPlanarRing, [] and focal 1');
assertSameBits(mapPlanarFunnel(eye, []), mapPlanarFunnel(eye), 'mapPlanarFunnel, []');
assertSameBits(mapPlanarRing(eye, [], 2), cat(3, mapPlanar(eye, 2), mapRingScreen(eye)), ...
               'mapPlanarRing, [] and focal 2');

% bad constants: a table of calls, the reason and a piece of the message
v = [0; 1; 0];
bad = {
  @() mapRingScreen(v, single([1 1])),           'mapRingScreen:class',   'single'
  @() mapRingScreen(v, [1 1] + 1i),              'mapRingScreen:class',   'complex'
  @() mapRingScreen(v, {1, 1}),                  'mapRingScreen:class',   'cell'
  @() mapRingScreen(v, [1 1 1]),                 'mapRingScreen:shape',   'exactly 2 values, not 3'
  @() mapRingScreen(v, []),                      'mapRingScreen:shape',   'not 0'
  @() mapRingScreen(v, [NaN 1]),                 'mapRingScreen:value',   'finite'
  @() mapFunnelScreen(v, [2 -Inf]),              'mapFunnelScreen:value', 'finite'
  @() mapFunnelScreen(v, 2),                     'mapFunnelScreen:shape', 'exactly 2 values, not 1'
  @() mapFunnelScreen(v, int32([2 1])),          'mapFunnelScreen:class', 'int32'
  @() mapFunnelScreen(v, [2 1], 1),              'mapFunnelScreen:arguments', '3 inputs given'
  @() mapPlanarRing(v, [Inf 1]),                 'mapPlanarRing:value',   'finite'
  @() mapPlanarRing(v, [1 1 1], 1),              'mapPlanarRing:shape',   'exactly 2 values'
  @() mapPlanarRing(v, [], 0),                   'mapPlanarRing:value',   'positive'
  @() mapPlanarRing(v, [], [1 2]),               'mapPlanarRing:shape',   'exactly 1 value, not 2'
  @() mapPlanarRing(v, [], 1, 1),                'mapPlanarRing:arguments', '4 inputs given'
  @() mapPlanarFunnel(v, [1 1], NaN),            'mapPlanarFunnel:value', 'positive'
  @() mapPlanarFunnel(v, sparse([1 1])),         'mapPlanarFunnel:class', 'sparse'
  @() mapPlanarFunnel(v, [], true),              'mapPlanarFunnel:class', 'logical'
  @() mapPlanar(v, -1),                          'mapPlanar:value',       'positive'
  @() mapPlanar(v, Inf),                         'mapPlanar:value',       'positive'
  @() mapPlanar(v, []),                          'mapPlanar:shape',       'not 0'
  @() mapPlanar(v, '1'),                         'mapPlanar:class',       'char'
};
for k = 1:rows(bad)
  assertRaises(bad{k, 1}, bad{k, 2}, bad{k, 3});
end
