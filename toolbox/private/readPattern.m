function [pattern, reason, message] = readPattern(value, label)
% [pattern, reason, message] = readPattern(value, label)
% A surface's pattern checked: a struct with kind ('stripes', 'checkers' or
% 'plain'), color (K x 3 from 0 to 1; one row for plain), period (a length
% above 0, for stripes and checkers) and angle (radians, default 0).
% pattern comes back with every field, as doubles, plain with period Inf
% and angle 0, so that the same pattern always reads the same.  On a
% wrong one, pattern is empty, reason the kind of fault ('arguments',
% 'class', 'shape' or 'value', for the caller's identifier) and message
% the fault, naming the field by label.
  pattern = [];
  known = {'kind', 'color', 'period', 'angle'};
  if ~isstruct(value) || ~isscalar(value)
    [reason, message] = deal('class', sprintf('%s must be one struct with fields %s', label, strjoin(known, ', ')));
    return;
  end
  names = fieldnames(value);
  unknown = find(~ismember(names, known), 1);
  if ~isempty(unknown)
    [reason, message] = deal('arguments', sprintf('%s has an unknown field "%s"; its fields are: %s', ...
                                                  label, names{unknown}, strjoin(known, ', ')));
    return;
  end
  kinds = {'stripes', 'checkers', 'plain'};
  if ~isfield(value, 'kind') || ~ischar(value.kind) || size(value.kind, 1) ~= 1 || ~any(strcmp(value.kind, kinds))
    [reason, message] = deal('value', sprintf('%s.kind must be ''stripes'', ''checkers'' or ''plain''', label));
    return;
  end
  plain = strcmp(value.kind, 'plain');
  [color, reason, message] = colorRows(value, label, plain);
  if ~isempty(message)
    return;
  end
  pattern = struct('kind', value.kind, 'color', color, 'period', Inf, 'angle', 0);
  if plain
    return;
  end
  [pattern.period, reason, message] = scalar(value, 'period', label, []);
  if isempty(message) && ~(pattern.period > 0 && pattern.period <= 1e6)
    [reason, message] = deal('value', sprintf('%s.period must be above 0 and at most 1e+06, not %g', label, ...
                                              pattern.period));
  end
  if isempty(message)
    [pattern.angle, reason, message] = scalar(value, 'angle', label, 0);
  end
  if ~isempty(message)
    pattern = [];
  end
end

function [color, reason, message] = colorRows(value, label, plain)
  color = [];
  [reason, message] = deal('', '');
  name = sprintf('%s.color', label);
  if ~isfield(value, 'color') || isempty(value.color)
    [reason, message] = deal('arguments', sprintf('%s is missing', name));
  elseif ~isnumeric(value.color) || ~isreal(value.color) || issparse(value.color)
    [reason, message] = deal('class', sprintf('%s must be real numbers, not %s', name, class(value.color)));
  elseif ~ismatrix(value.color) || size(value.color, 2) ~= 3 || (plain && size(value.color, 1) ~= 1)
    rows = 'K';
    if plain, rows = '1'; end
    [reason, message] = deal('shape', sprintf('%s must be %s x 3, one colour [red green blue] per row, not %s', ...
                                              name, rows, mat2str(size(value.color))));
  elseif ~all(value.color(:) >= 0 & value.color(:) <= 1)
    [reason, message] = deal('value', sprintf('%s must be from 0 to 1', name));
  else
    color = double(value.color);
  end
end

function [number, reason, message] = scalar(value, field, label, default)
  % one finite real number; default where absent or empty, none: required
  number = default;
  [reason, message] = deal('', '');
  name = sprintf('%s.%s', label, field);
  if ~isfield(value, field) || isempty(value.(field))
    if isempty(default)
      [reason, message] = deal('arguments', sprintf('%s is missing', name));
    end
    return;
  end
  v = value.(field);
  if ~isnumeric(v) || ~isreal(v) || issparse(v)
    [reason, message] = deal('class', sprintf('%s must be a real number, not %s', name, class(v)));
  elseif ~isscalar(v)
    [reason, message] = deal('shape', sprintf('%s must be one number, not %s', name, mat2str(size(v))));
  elseif ~isfinite(v)
    [reason, message] = deal('value', sprintf('%s must be finite', name));
  else
    number = double(v);
  end
end
