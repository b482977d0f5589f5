% Times one frame's whole geometry chain, zelganEyeSpace -> mapPlanarRing ->
% zelganFaceCull -> zelganFaceNearest (with the draw order) ->
% zelganFaceSequence -> zelganDepthStamp, against
%   - the same chain with the draw order from Octave's sort,
%   - the chain written as the vectorised Octave code a user would write
%     without the modules (same results, checked),
%   - one plain Octave pass over the chain's output bytes: a negated copy of
%     a double array as large as all the chain's outputs together.
% Best of several runs each (bestTime), all in one run; calls whatever build
% of the modules is on the path.  Set chainSizes before running the script
% for other sizes than 10^3 to 10^6 vertices.
%
% Scene: N world vertices around the viewer, T = 2N triangles joining
% neighbouring vertices as a mesh stores them, V = 2 views, one triangle in
% eight disabled (in runs of 5000).
1;
addpath(fullfile(fileparts(mfilename('fullpath')), 'timing'));

function [ordered, depth] = moduleChain(world, pose, tri, enabled, N, T, octaveSort)
  [eye, dist] = zelganEyeSpace(world, pose);
  screen = mapPlanarRing(eye);
  visible = zelganFaceCull(tri, screen, 2, N, enabled);
  if octaveSort
    [~, order] = sort(zelganFaceNearest(dist, tri), 'descend');
  else
    [~, order] = zelganFaceNearest(dist, tri);
  end
  ordered = zelganFaceSequence(visible, T, 2, order);
  depth = zelganDepthStamp(screen, dist, N, 2);
end

function [ordered, depth] = fusedChain(world, pose, tri, enabled)
  [depth, ordered] = zelganFrameChain(world, pose, tri, enabled, [1 2]);
end

function [ordered, depth] = octaveChain(world, pose, tri, enabled, N, T)
  [eye, dist] = eyeSpaceInOctave(world, pose);
  screen = cat(3, planarInOctave(eye), ringInOctave(eye));
  visible = cullInOctave(tri, screen, 2, N, enabled);
  [~, order] = sort(min(dist(double(tri) + 1), [], 1), 'descend');
  ordered = visible(:, order, :);
  depth = stampInOctave(screen, dist, 2);
end

function s = allocatorSetting()
  wanted = {'MALLOC_MMAP_THRESHOLD_', '1073741824'; 'MALLOC_TRIM_THRESHOLD_', '4294967295';
            'MALLOC_TOP_PAD_', '268435456'};
  set = cellfun(@(name, value) strcmp(getenv(name), value), wanted(:, 1), wanted(:, 2));
  if all(set)
    s = 'in effect (MALLOC_MMAP_THRESHOLD_, MALLOC_TRIM_THRESHOLD_, MALLOC_TOP_PAD_ set)';
  elseif any(set)
    s = sprintf('partly in effect: only %s', strjoin(wanted(set, 1)', ', '));
  else
    s = 'not in effect (no MALLOC_* setting: fresh pages fault on every large output)';
  end
end

rand('seed', 1);
fprintf('\nwhole geometry chain, 2 views, T = 2N; allocator setting %s\n', allocatorSetting());
fprintf('%8s %11s %11s %11s %11s %10s %9s %9s %9s %9s\n', 'N', 'one call ms', 'modules ms', '+sort ms', ...
        'Octave ms', 'pass ms', 'Oct/call', 'Oct/mod', 'sort/mod', 'call/pass');
if ~exist('chainSizes', 'var')
  chainSizes = [1e3 1e4 1e5 1e6];
end
for n = chainSizes
  T = 2 * n; row = min(1000, n / 2);
  world = (rand(3, n) - 0.5) * 20;
  pose = [0.3 -0.2 0.1 0.7];
  corner = floor((0:T - 1) / 2);
  odd = mod(0:T - 1, 2);
  tri = int32([corner; mod(corner + 1 + odd * row, n); mod(corner + row + 1 - odd, n)]);
  enabled = mod(floor((0:T - 1) / 5000), 8) ~= 0;
  outputBytes = 8 * (3 * n + n + 6 * n + T + T + 6 * n) + 4 * (6 * T + 6 * T);
  source = rand(1, outputBytes / 8);

  [a1, a2] = moduleChain(world, pose, tri, enabled, n, T, false);
  [b1, b2] = moduleChain(world, pose, tri, enabled, n, T, true);
  [c1, c2] = octaveChain(world, pose, tri, enabled, n, T);
  [f1, f2] = fusedChain(world, pose, tri, enabled);
  if ~isequaln(a1, b1, c1, f1) || ~isequaln(a2, b2, c2, f2) || ~strcmp(class(a1), class(c1))
    error('timing:results', 'the chains differ at N = %d', n);
  end
  tf = bestTime(@() fusedChain(world, pose, tri, enabled));
  tm = bestTime(@() moduleChain(world, pose, tri, enabled, n, T, false));
  ts = bestTime(@() moduleChain(world, pose, tri, enabled, n, T, true));
  to = bestTime(@() octaveChain(world, pose, tri, enabled, n, T));
  tp = bestTime(@() -source);
  fprintf('%8d %11.3f %11.3f %11.3f %11.3f %10.3f %8.1fx %8.1fx %8.2fx %8.2fx\n', n, 1e3 * [tf tm ts to tp], ...
          to / tf, to / tm, ts / tm, tf / tp);
end
fprintf(['\n(one call: zelganFrameChain; modules: the chain of single modules, the draw order from zelganFaceNearest; +sort: from Octave''s sort;' ...
         '\n Octave: the chain as vectorised Octave; pass: one negated copy of the chain''s output bytes)\n']);
