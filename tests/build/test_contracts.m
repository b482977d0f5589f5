% A function's refused calls are written once, in the Errors section of its
% help file.  The table of refused calls (docs/contracts.md) names, for every function,
% the same identifiers: none missing, none extra.
[folder, ~, extension] = fileparts(which('mapPlanar'));
built = dir(fullfile(folder, ['*' extension]));
functions = cellfun(@(file) file(1:end - numel(extension)), {built.name}, 'UniformOutput', false);

documented = struct();
for k = 1:numel(functions)
  name = functions{k};
  text = fileread(fullfile(folder, [name '.m']));
  % the section runs from its "Errors" line to the first empty comment line
  section = regexp(text, 'Errors.*?\n%\s*\n', 'match', 'once');
  if isempty(section)
    error('test:contracts', 'the help of %s has no Errors section', name);
  end
  reasons = regexp(section, [name ':(\w+)'], 'tokens');
  documented.(name) = unique(cellfun(@(t) t{1}, reasons, 'UniformOutput', false));
end

root = fileparts(fileparts(which('zelganStrokeFont')));
readme = fileread(fullfile(root, 'docs', 'contracts.md'));
table = regexp(readme, '# Calls outside a function''s contract.*?\n(\|.*?)\n\n', 'tokens', 'once');
rows = strsplit(table{1}, "\n");
tabled = struct();
for k = 1:numel(functions)
  tabled.(functions{k}) = {};
end
for r = 3:numel(rows)  % after the header and its rule
  cells = strtrim(strsplit(rows{r}, '|'));
  who = cells{2};
  named = regexp(who, '`(\w+)`', 'tokens');
  named = cellfun(@(t) t{1}, named, 'UniformOutput', false);
  if strncmp(who, 'all', 3)
    named = setdiff(functions, named);  % "all but ..."
  end
  reasons = regexp(cells{4}, '`:(\w+)`', 'tokens');
  for n = 1:numel(named)
    if ~isfield(tabled, named{n})
      error('test:contracts', 'the table of docs/contracts.md names %s, which is not a function', named{n});
    end
    for q = 1:numel(reasons)
      tabled.(named{n}){end + 1} = reasons{q}{1};
    end
  end
end

for k = 1:numel(functions)
  name = functions{k};
  missing = setdiff(documented.(name), tabled.(name));
  extra = setdiff(unique(tabled.(name)), documented.(name));
  if ~isempty(missing) || ~isempty(extra)
    error('test:contracts', ['%s: the table of docs/contracts.md lacks {%s} and has {%s} beyond the ' ...
                             'Errors section of its help'], name, strjoin(missing, ', '), ...
          strjoin(extra, ', '));
  end
end
