% The MATLAB-convention build script builds every module into a fresh folder,
% and a module called from there works, has its help and quotes the call
% form made from it; the usage headers made for the build are gone.
root = fileparts(fileparts(fileparts(mfilename('fullpath'))));
if isempty(root) || ~exist(fullfile(root, 'zelganBuild.m'), 'file')
  root = getenv('ZELGAN_ROOT');
end
addpath(root);
out = fullfile(getenv('ZELGAN_TEST_WORK'), 'mexOut');   % removed by the test runner
zelganBuild(out);
addpath(out);
if ~strncmp(which('mapPlanar'), out, numel(out))
  error('test:path', 'mapPlanar comes from %s, not from the new build', which('mapPlanar'));
end
assertSameBits(mapPlanar([1; 2; -4]), [0.5; -2; 1], 'mapPlanar from the build script');
assertRaises(@() mapPlanar(), 'mapPlanar:arguments', 'screenCoords = mapPlanar\(eyeVertices \[, focal\]\)');
assertRaises(@() zelganPointers(1), 'zelganPointers:arguments', 'zelganPointers\(1, device\)');
if exist(fullfile(out, 'callForms'), 'dir')
  error('test:built', 'the build left its usage headers in %s', fullfile(out, 'callForms'));
end

% every module the build made has its help file beside it
built = dir(fullfile(out, '*.mex'));
if numel(built) < 2
  error('test:built', 'only %d modules built', numel(built));
end
for k = 1:numel(built)
  [~, name] = fileparts(built(k).name);
  if ~exist(fullfile(out, [name '.m']), 'file')
    error('test:help', '%s has no help file', name);
  end
end
