function regions = readRegions(who, list, known, required)
% regions = readRegions(who, list, known, required): named floor regions
% read and checked, for zelganWorld and zelganRegions alike.  list is a
% struct array or a cell array of structs, one region each: its name (a
% char row, used once) and its shape, a circle (center [x y], radius), a
% polygon (x, y: its corners, 3 or more) or a rectangle (area [xmin xmax
% ymin ymax]), and optionally color (one colour, 1 x 3 from 0 to 1; paint
% for zelganWorld).  known are the fields the caller takes, required
% those every region gives.  Coordinates lie within coordinateLimit of 0.
% regions is a 1 x R struct array with name, area, color (zeros(0, 3)
% where none), center, radius, and x and y (a rectangle's corners in
% order round it), doubles, [] where its shape has none.  Errors as
% checkFields and checkValue raise them, naming regions(k) and the field.
  if isstruct(list)
    checkFields(who, list, 'regions(%d)', known, required);
    list = num2cell(list);
  elseif ~iscell(list)
    error([who ':class'], 'regions must be a struct array (or a cell array of structs) with fields %s, not %s', ...
          strjoin(known, ', '), class(list));
  end
  count = numel(list);
  regions = struct('name', cell(1, count), 'area', [], 'color', [], 'center', [], 'radius', [], 'x', [], 'y', []);
  limit = coordinateLimit();
  within = @(v) all(isfinite(v(:))) && all(abs(v(:)) <= limit);
  for k = 1:count
    label = sprintf('regions(%d)', k);
    d = checkValue(who, label, list{k}, 'struct', 1, [], 'one struct');
    checkFields(who, d, label, known, required);
    r = regions(k);
    r.name = checkValue(who, [label '.name'], d.name, 'text', [], @(v) ~isempty(v), 'a char row');
    if any(strcmp({regions(1:k - 1).name}, r.name))
      error([who ':value'], '%s.name "%s" is used by an earlier region', label, r.name);
    end
    shapes = [given(d, 'center') || given(d, 'radius'), given(d, 'x') || given(d, 'y'), given(d, 'area')];
    if sum(shapes) ~= 1
      error([who ':field'], '%s must give center and radius (a circle), x and y (a polygon) or area (a rectangle)', ...
            label);
    end
    if shapes(1)
      r.center = checkValue(who, [label '.center'], field(d, 'center'), 'number', 2, within, ...
                            sprintf('2 values x and y, finite, within %g of 0', limit));
      r.center = r.center(:)';
      r.radius = checkValue(who, [label '.radius'], field(d, 'radius'), 'number', 1, ...
                            @(v) v > 0 && v <= limit, sprintf('a positive number, at most %g', limit));
    elseif shapes(2)
      corners = @(v) isvector(v) && numel(v) >= 3 && numel(v) == numel(field(d, 'x')) && numel(v) == numel(field(d, 'y'));
      what = sprintf('the corners, as many x as y (3 or more), finite, within %g of 0', limit);
      r.x = checkValue(who, [label '.x'], field(d, 'x'), 'number', corners, within, what);
      r.y = checkValue(who, [label '.y'], field(d, 'y'), 'number', corners, within, what);
      r.x = r.x(:)';
      r.y = r.y(:)';
    else
      r.area = checkValue(who, [label '.area'], d.area, 'number', 4, @(a) within(a) && a(1) < a(2) && a(3) < a(4), ...
                          sprintf('[xmin xmax ymin ymax], finite, within %g of 0, with xmin < xmax and ymin < ymax', limit));
      r.area = r.area(:)';
      r.x = r.area([1 2 2 1]);
      r.y = r.area([3 3 4 4]);
    end
    r.color = zeros(0, 3);
    if given(d, 'color')
      r.color = checkValue(who, [label '.color'], d.color, 'number', 3, @(c) all(c >= 0 & c <= 1), ...
                           'one colour [red green blue] from 0 to 1');
      r.color = r.color(:)';
    end
    regions(k) = r;
  end
end

function yes = given(d, name)
  yes = isfield(d, name) && ~isempty(d.(name));
end

function value = field(d, name)
  % a field's value, [] where it is left out
  value = [];
  if isfield(d, name)
    value = d.(name);
  end
end
