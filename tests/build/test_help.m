% Every built module has its help file, and help works for each of them.
modules = dir(fullfile(fileparts(which('mapPlanar')), '*.mex'));
for k = 1:numel(modules)
  [~, name] = fileparts(modules(k).name);
  text = evalc(['help ' name]);
  if isempty(strfind(text, [name '(']))
    error('test:help', 'help %s does not show its call form', name);
  end
end
