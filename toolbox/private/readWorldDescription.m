function [settings, regions, floors, walls, posts] = readWorldDescription(description)
% [settings, regions, floors, walls, posts] = readWorldDescription(description)
% zelganWorld's description read and checked, every value at once, errors
% naming the field as zelganWorld's own: settings holds bodyRadius,
% eyeHeight, start, maxAngle and moveResolution, defaults filled in;
% regions the struct array zelganWorld returns; floors, walls and posts
% one row (or cell) per surface in each field, and their count.
  known = {'floors', 'walls', 'posts', 'regions', 'bodyRadius', 'eyeHeight', 'start', ...
           'maxAngle', 'moveResolution'};
  checkFields('zelganWorld', description, 'description', known, {});
  d = description;
  settings.bodyRadius = numbers(d, '', 'bodyRadius', 0.3, 1, 'size');
  settings.eyeHeight = numbers(d, '', 'eyeHeight', 0.6, 1, 'coordinate');
  settings.start = numbers(d, '', 'start', [0 0 0], 3, 'coordinate');
  settings.maxAngle = numbers(d, '', 'maxAngle', 0.3, 1, 'angle');
  settings.moveResolution = numbers(d, '', 'moveResolution', 0.01, 1, 'size');
  regions = struct('name', {}, 'area', {}, 'color', {});
  if isfield(d, 'regions') && ~isempty(d.regions)
    read = readRegions('zelganWorld', d.regions, {'name', 'area', 'color'}, {'name', 'area'});
    regions = struct('name', {read.name}, 'area', {read.area}, 'color', {read.color});
  end
  floors = readFloors(d);
  walls = readWalls(d);
  posts = readPosts(d);
  checkNames(floors, walls, posts);
end

function checkNames(floors, walls, posts)
  % surfaces of one name are repainted together with one pattern: they
  % must be described with the same one
  lists = {'floors', floors; 'walls', walls; 'posts', posts};
  [names, patterns, labels] = deal({});
  for k = 1:3
    named = find(~cellfun('isempty', lists{k, 2}.names))';
    names = [names, lists{k, 2}.names(named)']; %#ok<AGROW>
    patterns = [patterns, lists{k, 2}.patterns(named)']; %#ok<AGROW>
    labels = [labels, arrayfun(@(j) sprintf('%s(%d)', lists{k, 1}, j), named, 'UniformOutput', false)]; %#ok<AGROW>
  end
  for k = 2:numel(names)
    first = find(strcmp(names{k}, names), 1);
    if first < k && ~isequal(patterns{k}, patterns{first})
      error('zelganWorld:value', ['%s is named "%s" like %s but looks otherwise: surfaces of one name share ' ...
                                  'one pattern (or color and tile)'], labels{k}, names{k}, labels{first});
    end
  end
end

function items = readList(d, name, required, optional)
  % a struct array of surfaces, its field names checked
  items = struct([]);
  if ~isfield(d, name) || isempty(d.(name))
    return;
  end
  items = d.(name);
  if ~isstruct(items)
    error('zelganWorld:class', '%s must be a struct array with fields %s, not %s', ...
          name, strjoin([required, optional], ', '), class(items));
  end
  checkFields('zelganWorld', items, [name '(%d)'], [required, optional], required);
end

function label = fieldLabel(list, k, field)
  % how an error names a value: the field alone at the description's top,
  % else the list element's field
  label = field;
  if ~isempty(list)
    label = sprintf('%s(%d).%s', list, k, field);
  end
end

function values = numbers(items, list, field, default, width, rule)
  % the field of every item of a list (or of the description, list '') as
  % one row of width numbers, the default where absent or empty, checked by
  % rule: 'coordinate', 'size' (positive), 'area', 'angle' or 'sides'
  count = numel(items);
  values = repmat(default, count, 1);
  if isempty(default)
    values = zeros(count, width);
  end
  if count == 0 || ~isfield(items, field)
    return;
  end
  cells = {items.(field)};
  given = find(~cellfun('isempty', cells));
  if isempty(given)
    return;
  end
  cells = cells(given);
  checkClass(cells, list, given, field);
  rows = cellfun('size', cells, 1);
  bad = find(cellfun('prodofsize', cells) ~= width | cellfun('ndims', cells) ~= 2 | ...
             (rows ~= 1 & cellfun('size', cells, 2) ~= 1), 1);
  if ~isempty(bad)
    error('zelganWorld:shape', '%s must be 1 x %d, not %s', fieldLabel(list, given(bad), field), ...
          width, mat2str(size(cells{bad})));
  end
  if ~all(cellfun('isclass', cells, 'double') & rows == 1)
    cells = cellfun(@(v) reshape(double(v), 1, []), cells, 'UniformOutput', false);
  end
  joined = [cells{:}];
  sparseNamed(joined, cells, list, given, field);
  values(given, :) = reshape(joined, width, [])';
  [bad, message] = outOfRule(values(given, :), rule);
  if ~isempty(bad)
    label = fieldLabel(list, given(bad), field);
    if strcmp(rule, 'area')
      message = sprintf(message, mat2str(values(given(bad), :)));
    end
    error('zelganWorld:value', '%s %s', label, message);
  end
end

function checkClass(cells, list, given, field)
  % the given values of a field must be real numbers; doubles, by far the
  % most, are told apart without a call for each.  Sparse ones are found
  % once the values are joined (sparseNamed)
  numeric = cellfun('isclass', cells, 'double');
  numeric(~numeric) = cellfun(@isnumeric, cells(~numeric));
  bad = find(~numeric | ~cellfun('isreal', cells), 1);
  if ~isempty(bad)
    kind = class(cells{bad});
    if numeric(bad), kind = ['complex ' kind]; end
    error('zelganWorld:class', '%s must be real numbers, not %s', fieldLabel(list, given(bad), field), kind);
  end
end

function sparseNamed(joined, cells, list, given, field)
  % values joined are sparse when one of them is: that one is named
  if issparse(joined)
    bad = find(cellfun(@issparse, cells), 1);
    error('zelganWorld:class', '%s must be real numbers, not sparse %s', fieldLabel(list, given(bad), field), ...
          class(cells{bad}));
  end
end

function [bad, message] = outOfRule(rows, rule)
  % the first row breaking the rule, and what it must be.  Lengths and
  % coordinates keep within the limit; a post's sides are left to the budget
  limit = coordinateLimit();
  checks = {all(isfinite(rows), 2), 'must be finite'};
  switch rule
    case 'coordinate'
      checks(end + 1, :) = {all(abs(rows) <= limit, 2), sprintf('must be within %g of 0', limit)};
    case 'size'
      checks(end + 1, :) = {rows > 0, 'must be positive'};
      checks(end + 1, :) = {rows <= limit, sprintf('must be at most %g', limit)};
    case 'area'
      checks(end + 1, :) = {all(abs(rows) <= limit, 2), sprintf('must be within %g of 0', limit)};
      checks(end + 1, :) = {rows(:, 1) < rows(:, 2) & rows(:, 3) < rows(:, 4), ...
                            'must be [xmin xmax ymin ymax] with xmin < xmax and ymin < ymax, not %s'};
    case 'angle'
      checks(end + 1, :) = {rows > 0, 'must be positive'};
      checks(end + 1, :) = {rows < pi, sprintf('must be below pi, not %g', rows(1))};
    case 'sides'
      checks(end + 1, :) = {rows >= 3 & rows == round(rows), 'must be a whole number, 3 or more'};
  end
  bad = [];
  message = '';
  for k = 1:size(checks, 1)
    bad = find(~checks{k, 1}, 1);
    if ~isempty(bad)
      message = checks{k, 2};
      return;
    end
  end
end

function colors = colours(items, list, default)
  % each item's K x 3 colours, one colour per row, in a cell per item
  colors = repmat({default}, numel(items), 1);
  if isempty(items) || ~isfield(items, 'color')
    return;
  end
  cells = {items.color};
  given = find(~cellfun('isempty', cells));
  cells = cells(given);
  checkClass(cells, list, given, 'color');
  bad = find(cellfun('ndims', cells) ~= 2 | cellfun('size', cells, 2) ~= 3, 1);
  if ~isempty(bad)
    error('zelganWorld:shape', '%s must be K x 3, one colour [red green blue] per row, not %s', ...
          fieldLabel(list, given(bad), 'color'), mat2str(size(cells{bad})));
  end
  if ~all(cellfun('isclass', cells, 'double'))
    cells = cellfun(@double, cells, 'UniformOutput', false);
  end
  stacked = vertcat(cells{:});
  sparseNamed(stacked, cells, list, given, 'color');
  if any(~(stacked(:) >= 0 & stacked(:) <= 1))
    bad = find(cellfun(@(c) any(~(c(:) >= 0 & c(:) <= 1)), cells), 1);
    error('zelganWorld:value', '%s must be from 0 to 1', fieldLabel(list, given(bad), 'color'));
  end
  colors(given) = cells;
end

function floors = readFloors(d)
  items = readList(d, 'floors', {'area'}, {'height', 'color', 'tile', 'pattern', 'name'});
  floors.count = numel(items);
  floors.area = numbers(items, 'floors', 'area', [], 4, 'area');
  floors.height = numbers(items, 'floors', 'height', 0, 1, 'coordinate');
  floors = looks(floors, items, 'floors', [0.5 0.5 0.5], 1, true);
end

function walls = readWalls(d)
  items = readList(d, 'walls', {'from', 'to'}, {'height', 'base', 'color', 'tile', 'pattern', 'name'});
  walls.count = numel(items);
  walls.from = numbers(items, 'walls', 'from', [], 2, 'coordinate');
  walls.to = numbers(items, 'walls', 'to', [], 2, 'coordinate');
  walls.height = numbers(items, 'walls', 'height', 1, 1, 'size');
  walls.base = numbers(items, 'walls', 'base', 0, 1, 'coordinate');
  walls = looks(walls, items, 'walls', [0.7 0.7 0.7], 0.5, false);
  bad = find(all(walls.from == walls.to, 2), 1);
  if ~isempty(bad)
    error('zelganWorld:value', ['walls(%d).from and .to are the same point: a wall needs a length ' ...
                                '(a post is one of posts)'], bad);
  end
  walls.length = hypot(walls.to(:, 1) - walls.from(:, 1), walls.to(:, 2) - walls.from(:, 2));
end

function posts = readPosts(d)
  items = readList(d, 'posts', {'centre', 'radius'}, {'height', 'color', 'sides', 'name'});
  posts.count = numel(items);
  posts.centre = numbers(items, 'posts', 'centre', [], 2, 'coordinate');
  posts.radius = numbers(items, 'posts', 'radius', [], 1, 'size');
  posts.height = numbers(items, 'posts', 'height', 1, 1, 'size');
  posts.colors = colours(items, 'posts', [0.7 0.7 0.7]);
  posts.sides = numbers(items, 'posts', 'sides', 8, 1, 'sides');
  posts.names = names(items, 'posts');
  % a named post's colours as a pattern: stripes one side wide round it
  posts.patterns = cell(posts.count, 1);
  for k = find(~cellfun('isempty', posts.names))'
    posts.patterns{k} = struct('kind', 'stripes', 'color', posts.colors{k}, 'period', 1, 'angle', 0);
  end
end

function steps = stepsPerPeriod()
  % stripes and checkers at an angle off the axes are drawn on cells at
  % most a tenth of their period wide, each the colour at its centre: their
  % edges are stairs of such steps
  steps = 10;
end

function surfaces = looks(surfaces, items, list, defaultColor, defaultTile, checkered)
  % how floors (checkered) or walls look: each one's colours and the terms
  % that pick one at each point (patternCells), from its color and tile or
  % its pattern; where its cells must be cut, along its own u (a floor's x,
  % a wall's length) and v (a floor's y, a wall's height) (cutU, cutV: a
  % period, or Inf) and how wide they may be (longest); the name of that
  % period for messages; each one's name ('' for none) and, for the named,
  % its pattern
  count = numel(items);
  surfaces.colors = colours(items, list, defaultColor);
  tile = numbers(items, list, 'tile', defaultTile, 1, 'size');
  surfaces.terms = struct('checker', checkered(ones(count, 1)), 'period', tile, 'cos', ones(count, 1), ...
                          'sin', zeros(count, 1), 'count', cellfun('size', surfaces.colors, 1));
  surfaces.cutU = tile;
  surfaces.cutV = tile;
  if ~checkered
    surfaces.cutV = Inf(count, 1);
  end
  surfaces.longest = Inf(count, 1);
  surfaces.patterned = false(count, 1);
  surfaces.names = names(items, list);
  surfaces.patterns = cell(count, 1);
  kind = {'stripes', 'checkers'};
  for k = find(~cellfun('isempty', surfaces.names))'
    surfaces.patterns{k} = struct('kind', kind{checkered + 1}, 'color', surfaces.colors{k}, 'period', tile(k), ...
                                  'angle', 0);
  end
  if count == 0 || ~isfield(items, 'pattern')
    return;
  end
  for k = find(~cellfun('isempty', {items.pattern}))
    label = sprintf('%s(%d)', list, k);
    if any(cellfun(@(f) isfield(items, f) && ~isempty(items(k).(f)), {'color', 'tile'}))
      error('zelganWorld:field', '%s has a pattern and a color or tile: the pattern holds its colours and period', ...
            label);
    end
    [pattern, reason, message] = readPattern(items(k).pattern, [label '.pattern']);
    if isempty(pattern)
      error(['zelganWorld:' reason], '%s', message);
    end
    terms = patternTerms(pattern);
    for field = fieldnames(terms)'
      surfaces.terms.(field{1})(k) = terms.(field{1});
    end
    surfaces.colors{k} = pattern.color;
    surfaces.patterns{k} = pattern;
    surfaces.patterned(k) = true;
    [surfaces.cutU(k), surfaces.cutV(k)] = deal(Inf);
    if strcmp(pattern.kind, 'plain')
      continue;
    elseif terms.cos ~= 0 && terms.sin ~= 0
      surfaces.longest(k) = pattern.period / stepsPerPeriod();
    else
      if terms.cos ~= 0 || terms.checker, surfaces.cutU(k) = pattern.period; end
      if terms.sin ~= 0 || terms.checker, surfaces.cutV(k) = pattern.period; end
    end
  end
end

function list = names(items, where)
  % each item's name, '' where it has none
  list = repmat({''}, numel(items), 1);
  if isempty(items) || ~isfield(items, 'name')
    return;
  end
  given = find(~cellfun('isempty', {items.name}));
  for k = given
    name = items(k).name;
    if ~ischar(name) || size(name, 1) ~= 1 || ndims(name) ~= 2
      error('zelganWorld:class', '%s(%d).name must be a char row', where, k);
    end
    list{k} = name;
  end
end
