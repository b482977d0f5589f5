% Every function has its help file beside its module, and help shows its
% call form, in Octave as in MATLAB.
functions = {'zelganEyeSpace', 'mapPlanar', 'mapRingScreen', 'mapFunnelScreen', 'mapPlanarRing', ...
             'mapPlanarFunnel', 'zelganFaceCull', 'zelganFaceNearest', 'zelganFaceSequence', ...
             'zelganDepthStamp', 'zelganFrameChain', 'zelganMoveGuard', 'zelganGLWindows', 'zelganScreenLayout', ...
             'zelganClock', 'zelganGlyphStrokes', 'labelBlobs', 'swapValues'};
% A build holds Octave functions (.oct, which carry their help text) or MEX
% files (.mex, whose help Octave takes from the .m beside them).
[folder, ~, extension] = fileparts(which('mapPlanar'));
built = dir(fullfile(folder, ['*' extension]));
if numel(built) ~= numel(functions)
  error('test:modules', '%d modules built, %d functions listed here', numel(built), numel(functions));
end
for k = 1:numel(functions)
  name = functions{k};
  if ~exist(fullfile(folder, [name extension]), 'file') || ~exist(fullfile(folder, [name '.m']), 'file')
    error('test:help', '%s lacks its module or its help file', name);
  end
  text = evalc(['help ' name]);
  if isempty(strfind(text, [name '(']))
    error('test:help', 'help %s does not show its call form', name);
  end
end
