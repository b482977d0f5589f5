% Times the projection and triangle modules against the vectorised Octave
% code a user would write instead, on the same data, checks that both give
% the same results, and prints the speed-up.  The host's own cost of creating
% an output of the same size (zeros) counts in both times; it is shown too,
% and so is one plain Octave pass over an array of the output's size (its
% negation), with the module's time over it.
%
% Scene: N vertices around the viewer, T = 2N triangles joining neighbouring
% vertices as a mesh stores them, V = 2 views, drawOrder a random permutation.
1;
addpath(fullfile(fileparts(mfilename('fullpath')), 'timing'));

function order = nearestOrder(dist, tri)
  [~, order] = zelganFaceNearest(dist, tri);
end

function order = nearestOrderInOctave(dist, tri)
  [~, order] = sort(min(dist(double(tri) + 1), [], 1), 'descend');
end

function report(name, n, moduleCall, octaveCall, output)
  a = moduleCall(); b = octaveCall();
  if ~strcmp(class(a), class(b)) || ~isequal(size(a), size(b)) || ~isequaln(a, b)
    error('timing:results', '%s at N = %d: the module and the Octave code differ', name, n);
  end
  tm = bestTime(moduleCall); to = bestTime(octaveCall); tz = bestTime(output); tp = bestTime(@() -a);
  fprintf('%-18s %8d %10.3f %10.3f %8.1fx %10.3f %10.3f %8.2fx\n', name, n, 1e3 * tm, 1e3 * to, ...
          to / tm, 1e3 * tz, 1e3 * tp, tm / tp);
end

rand('seed', 1);
fprintf('\n%-18s %8s %10s %10s %9s %10s %10s %9s\n', 'module', 'N', 'module ms', 'Octave ms', ...
        'speed-up', 'output ms', 'pass ms', 'mod/pass');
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
  report('... + drawOrder', n, @() nearestOrder(dist, tri), ...
         @() nearestOrderInOctave(dist, tri), @() zeros(1, T));
  report('zelganFaceSequence', n, @() zelganFaceSequence(visible, T, V, order), ...
         @() visible(:, order, :), @() zeros(3, T, V, 'int32'));
  report('zelganDepthStamp', n, @() zelganDepthStamp(screen, dist, n, V), ...
         @() stampInOctave(screen, dist, V), @() zeros(3, n, V));
end
fprintf(['\n(output ms: creating a zero-filled array of the module''s output size in Octave;' ...
         '\n pass ms: negating an array of the output''s size and class, one plain pass)\n']);
fprintf('call overhead: %.4f ms for mapRingScreen on no vertices\n', 1e3 * bestTime(@() mapRingScreen(zeros(3, 0))));
