% Times what the two Octave builds cost a module's caller: a 3 x 10^6 double
% output made and returned (the probe module of tests/host makes it unfilled
% and writes every value once) through the mex interface (.mex) and as an
% Octave function (.oct), against Octave making an array of that size itself;
% and the chain's modules at 10^5 and 10^6 vertices through both builds.
% Best of 9 runs, the builds taking turns; the allocator setting of the
% environment applies.
1;

function t = bestTimes(calls)
  % the best of 9 runs of each call, the calls taking turns
  t = inf(size(calls));
  for run = 1:9
    for k = 1:numel(calls)
      start = tic; calls{k}(); t(k) = min(t(k), toc(start));
    end
  end
end

function side(name, n, octCall, mexCall)
  a = octCall(); b = mexCall();
  if ~isequal(class(a), class(b)) || ~isequal(a, b)
    error('timing:results', '%s at N = %d: the two builds differ', name, n);
  end
  t = bestTimes({mexCall, octCall});
  fprintf('%-22s %8d %10.3f %10.3f %8.2fx\n', name, n, 1e3 * t(1), 1e3 * t(2), t(1) / t(2));
end

% the .mex modules, renamed <name>_mex, beside the .oct ones on the path
octDir = fileparts(which('mapPlanar'));
mexDir = fullfile(fileparts(octDir), 'octave-mex');
renamed = tempname();
mkdir(renamed);
modules = {'zelganFaceCull', 'zelganFaceSequence', 'zelganDepthStamp', 'mapPlanarRing'};
for k = 1:numel(modules)
  copyfile(fullfile(mexDir, [modules{k} '.mex']), fullfile(renamed, [modules{k} '_mex.mex']));
end
copyfile(fullfile(mexDir, 'probe', 'octaveProbe.mex'), fullfile(renamed, 'octaveProbe_mex.mex'));
addpath(fullfile(octDir, 'probe'));
addpath(renamed);

n = 1e6;
x = rand(3, n);
t = bestTimes({@() octaveProbe_mex(0, [3 n], 6), @() octaveProbe(0, [3 n], 6), ...
               @() zeros(3, n), @() x + 0});
fprintf('\nA 3 x 10^6 double output made and returned, ms (best of 9 runs)\n');
fprintf('  .mex (mex interface)     %8.3f\n', 1e3 * t(1));
fprintf('  .oct (Octave function)   %8.3f\n', 1e3 * t(2));
fprintf('  Octave: zeros(3, n)      %8.3f\n', 1e3 * t(3));
fprintf('  Octave: x + 0            %8.3f\n', 1e3 * t(4));

rand('seed', 1);
fprintf('\n%-22s %8s %10s %10s %9s\n', 'module', 'N', '.mex ms', '.oct ms', '.mex/.oct');
for n = [1e5 1e6]
  % random triangles, all enabled, drawn in a random order
  T = 2 * n; V = 2;
  eye = (rand(3, n) - 0.5) * 20;
  tri = int32(floor(rand(3, T) * n));
  [~, dist] = zelganEyeSpace(eye, [0 0 0 0]);
  screen = mapPlanarRing(eye);
  enabled = true(1, T);
  visible = zelganFaceCull(tri, screen, V, n, enabled);
  order = randperm(T);

  side('mapPlanarRing', n, @() mapPlanarRing(eye), @() mapPlanarRing_mex(eye));
  side('zelganFaceCull', n, @() zelganFaceCull(tri, screen, V, n, enabled), ...
       @() zelganFaceCull_mex(tri, screen, V, n, enabled));
  side('zelganFaceSequence', n, @() zelganFaceSequence(visible, T, V, order), ...
       @() zelganFaceSequence_mex(visible, T, V, order));
  side('zelganDepthStamp', n, @() zelganDepthStamp(screen, dist, n, V), ...
       @() zelganDepthStamp_mex(screen, dist, n, V));
end
rmpath(renamed);
clear('-f', 'octaveProbe_mex', 'mapPlanarRing_mex', 'zelganFaceCull_mex', ...
      'zelganFaceSequence_mex', 'zelganDepthStamp_mex');
delete(fullfile(renamed, '*.mex'));
rmdir(renamed);
