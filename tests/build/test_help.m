% Every module is built, with its help file beside it, and help shows its
% call form, in Octave as in MATLAB.  A module is a source <name>.cpp with
% its help file <name>.m beside it in a folder of the project.
root = fileparts(fileparts(which('zelganStrokeFont')));
functions = {};
for folder = dir(root)'
  if ~folder.isdir || folder.name(1) == '.'
    continue;
  end
  for source = dir(fullfile(root, folder.name, '*.cpp'))'
    [~, name] = fileparts(source.name);
    if exist(fullfile(root, folder.name, [name '.m']), 'file')
      functions{end + 1} = name;
    end
  end
end
if numel(functions) < 18
  error('test:modules', 'only %d modules found in %s', numel(functions), root);
end
% A build holds Octave functions (.oct, which carry their help text) or MEX
% files (.mex, whose help Octave takes from the .m beside them).
[folder, ~, extension] = fileparts(which('mapPlanar'));
built = dir(fullfile(folder, ['*' extension]));
if numel(built) ~= numel(functions)
  error('test:modules', '%d modules built, %d found in the sources', numel(built), numel(functions));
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
