% A function's refused calls are written once, in the Errors section of its
% help file.  The table of refused calls (docs/contracts.md) names, for every function,
% the same identifiers: none missing, none extra.  The section is read by the
% fuzzers' reader (support/documentedErrors.h), through the program
% printDocumentedErrors that tests/build/CMakeLists.txt names.
[folder, ~, extension] = fileparts(which('mapPlanar'));
built = dir(fullfile(folder, ['*' extension]));
functions = cellfun(@(file) file(1:end - numel(extension)), {built.name}, 'UniformOutput', false);

documented = struct();
for k = 1:numel(functions)
  name = functions{k};
  [status, text] = system(sprintf('"%s" "%s" %s', getenv('ZELGAN_DOCUMENTED_ERRORS'), ...
                                  fullfile(folder, [name '.m']), name));
  reasons = strsplit(strtrim(text), char(10));
  if status ~= 0 || isempty(reasons{1})
    error('test:contracts', 'the help of %s names no error in an Errors section: %s', name, text);
  end
  documented.(name) = reasons;
end

root = fileparts(fileparts(which('zelganStrokeFont')));
readme = fileread(fullfile(root, 'docs', 'contracts.md'));
table = regexp(readme, '# Calls outside a function''s contract.*?\n(\|.*?)\n\n', 'tokens', 'once');
rows = strsplit(table{1}, char(10));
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
