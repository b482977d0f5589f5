% Times the projection and triangle modules against the vectorised Octave
% code a user would write instead, on the same data, checks that both give
% the same results, and prints the speed-up.  The host's own cost of creating
% an output of the same size (zeros) counts in both times; it is shown too.
%
% Scene: N vertices around the viewer, T = 2N triangles joining neighbouring
% vertices as a mesh stores them, V = 2 views, drawOrder a random permutation.
1;

function t = bestTime(f)
  % the best of several runs, at least 0.3 s of them in all
  t = inf; spent = 0; runs = 0;
  while runs < 3 || (spent < 0.3 && runs < 200)
    start = tic; f(); elapsed = toc(start);
    t = min(t, elapsed); spent = spent + elapsed; runs = runs + 1;
  end
end

function s = planarInOctave(eye)
  S = double(single(1.8));
  x = eye(1, :); y = eye(2, :); z = eye(3, :);
  sx = x ./ y; sy = z ./ y; flag = ones(size(y));
  behind = y <= 0;
  flag(behind) = 0;
  sx(behind) = -S; sx(behind & x > 0) = S;
  sy(behind) = -1; sy(behind & z > 0) = 1;
  s = [sx; sy; flag];
end

function s = ringInOctave(eye)
  x = eye(1, :); y = eye(2, :); z = eye(3, :);
  r = sqrt(x .* x + y .* y);
  e = atan(z ./ r) * 0.4625 + 0.4929;
  flag = ones(size(e));
  low = e < 0; high = e > 1;
  flag(low | high) = 0; e(low) = 0; e(high) = 1;
  s = [(e .* x) ./ r; (e .* y) ./ r; flag];
end

function s = funnelInOctave(eye)
  x = eye(1, :); y = eye(2, :); z = eye(3, :);
  r = sqrt(x .* x + y .* y);
  e = 1 ./ (r * 2.0349 - z * 0.98988);
  f = 1 ./ r;
  flag = ones(size(e));
  rim = e < 0 | e > f;
  flag(rim) = 0; e(rim) = f(rim);
  s = [x .* e; y .* e; flag];
end

function visible = cullInOctave(tri, screen, V, N, enabled)
  flags = reshape(screen(3, :, :), N, V) == 1;
  idx = double(tri) + 1;
  keep = (flags(idx(1, :), :) | flags(idx(2, :), :) | flags(idx(3, :), :)) & enabled(:);
  visible = repmat(tri, [1 1 V]) .* int32(reshape(keep, 1, size(tri, 2), V));
end

function depth = stampInOctave(screen, dist, V)
  depth = screen;
  depth(3, :, :) = repmat(dist, [1 1 V]);
end

function report(name, n, moduleCall, octaveCall, output)
  a = moduleCall(); b = octaveCall();
  if ~strcmp(class(a), class(b)) || ~isequal(size(a), size(b)) || ~isequaln(a, b)
    error('timing:results', '%s at N = %d: the module and the Octave code differ', name, n);
  end
  tm = bestTime(moduleCall); to = bestTime(octaveCall); tz = bestTime(output);
  fprintf('%-18s %8d %10.3f %10.3f %8.1fx %10.3f\n', name, n, 1e3 * tm, 1e3 * to, to / tm, 1e3 * tz);
end

rand('seed', 1);
fprintf('\n%-18s %8s %10s %10s %9s %10s\n', 'module', 'N', 'module ms', 'Octave ms', 'speed-up', 'output ms');
for n = [1e4 1e5 1e6]
  T = 2 * n; V = 2; row = 1000;
  eye = (rand(3, n) - 0.5) * 20;
  corner = floor((0:T - 1) / 2);
  odd = mod(0:T - 1, 2);
  tri = int32([corner; mod(corner + 1 + odd * row, n); mod(corner + row + 1 - odd, n)]);
  [~, dist] = zelganEyeSpace(eye, [0 0 0 0]);
  screen = mapPlanarRing(eye);
  enabled = mod(floor((0:T - 1) / 5000), 8) ~= 0;
  visible = zelganFaceCull(tri, screen, V, n, enabled);
  order = randperm(T);

  report('mapRingScreen', n, @() mapRingScreen(eye), @() ringInOctave(eye), @() zeros(3, n));
  report('mapFunnelScreen', n, @() mapFunnelScreen(eye), @() funnelInOctave(eye), @() zeros(3, n));
  report('mapPlanarRing', n, @() mapPlanarRing(eye), ...
         @() cat(3, planarInOctave(eye), ringInOctave(eye)), @() zeros(3, n, 2));
  report('mapPlanarFunnel', n, @() mapPlanarFunnel(eye), ...
         @() cat(3, planarInOctave(eye), funnelInOctave(eye)), @() zeros(3, n, 2));
  report('zelganFaceCull', n, @() zelganFaceCull(tri, screen, V, n, enabled), ...
         @() cullInOctave(tri, screen, V, n, enabled), @() zeros(3, T, V, 'int32'));
  report('zelganFaceNearest', n, @() zelganFaceNearest(dist, tri), ...
         @() min(dist(double(tri) + 1), [], 1), @() zeros(1, T));
  report('zelganFaceSequence', n, @() zelganFaceSequence(visible, T, V, order), ...
         @() visible(:, order, :), @() zeros(3, T, V, 'int32'));
  report('zelganDepthStamp', n, @() zelganDepthStamp(screen, dist, n, V), ...
         @() stampInOctave(screen, dist, V), @() zeros(3, n, V));
end
fprintf('\n(output ms: creating a zero-filled array of the module''s output size in Octave)\n');
fprintf('call overhead: %.4f ms for mapRingScreen on no vertices\n', 1e3 * bestTime(@() mapRingScreen(zeros(3, 0))));
