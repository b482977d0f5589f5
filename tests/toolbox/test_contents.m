% The toolbox's Contents.m lists every function once, under its concern,
% with the function's own first help line, so that "help toolbox" cannot
% drift from the functions or miss a new one.
folder = fileparts(which('zelganStrokeFont'));
listed = regexp(fileread(fullfile(folder, 'Contents.m')), '^%\s+(zelgan\w+)\s+- (.*?)\s*$', 'tokens', 'lineanchors');
names = cellfun(@(t) t{1}, listed, 'UniformOutput', false);
assert(numel(unique(names)) == numel(names), 'Contents.m lists a function twice');
files = dir(fullfile(folder, 'zelgan*.m'));
functions = regexprep({files.name}, '\.m$', '');
missing = setdiff(functions, names);
assert(isempty(missing), 'Contents.m does not list %s', strjoin(missing, ', '));
stale = setdiff(names, functions);
assert(isempty(stale), 'Contents.m lists %s, which the toolbox does not have', strjoin(stale, ', '));
for k = 1:numel(listed)
  lines = regexp(fileread(fullfile(folder, [names{k} '.m'])), '\n', 'split');
  first = regexp(lines{2}, '^%[A-Z]+ (.*?)\s*$', 'tokens', 'once');
  assert(~isempty(first) && strcmp(first{1}, listed{k}{2}), ...
         'Contents.m says "%s" of %s, its help says "%s"', listed{k}{2}, names{k}, lines{2});
end
