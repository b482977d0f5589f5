function [pattern, reason, message] = readPattern(value, label)
% [pattern, reason, message] = readPattern(value, label)
% A surface's pattern checked: a struct with kind ('stripes', 'checkers' or
% 'plain'), color (K x 3 from 0 to 1; one row for plain), period (a length
% above 0, for stripes and checkers) and angle (radians, default 0).
% pattern comes back with every field, as doubles, plain with period Inf
% and angle 0, so that the same pattern always reads the same.  On a
% wrong one, pattern is empty, reason the kind of fault ('field',
% 'class', 'shape' or 'value', as checkValue and checkFields name them,
% for the caller's identifier) and message
% the fault, naming the field by label.  zelganRepaint reads one at every
% switch: a right one is read in a few plain tests, the message built
% only for a wrong one.
  pattern = [];
  reason = '';
  message = '';
  known = {'kind', 'color', 'period', 'angle'};
  if ~isstruct(value) || ~isscalar(value)
    [reason, message] = fault('class', '%s must be one struct with fields %s', label, strjoin(known, ', '));
    return;
  end
  given = isfield(value, known);
  if numfields(value) > nnz(given)
    names = fieldnames(value);
    unknown = names{find(~ismember(names, known), 1)};
    [reason, message] = fault('field', '%s has an unknown field "%s"; its fields are: %s', label, unknown, ...
                              strjoin(known, ', '));
    return;
  end
  kind = '';
  if given(1) && ischar(value.kind) && size(value.kind, 1) == 1
    kind = value.kind;
  end
  plain = strcmp(kind, 'plain');
  if ~plain && ~strcmp(kind, 'stripes') && ~strcmp(kind, 'checkers')
    [reason, message] = fault('value', '%s.kind must be ''stripes'', ''checkers'' or ''plain''', label);
    return;
  end
  color = [];
  if given(2)
    color = value.color;
  end
  if isempty(color)
    [reason, message] = fault('field', '%s.color is missing', label);
  elseif ~isnumeric(color) || ~isreal(color) || issparse(color)
    [reason, message] = fault('class', '%s.color must be real numbers, not %s', label, class(color));
  elseif ndims(color) ~= 2 || size(color, 2) ~= 3 || (plain && size(color, 1) ~= 1)
    rows = 'K';
    if plain, rows = '1'; end
    [reason, message] = fault('shape', '%s.color must be %s x 3, one colour [red green blue] per row, not %s', ...
                              label, rows, mat2str(size(color)));
  elseif ~all(color(:) >= 0 & color(:) <= 1)
    [reason, message] = fault('value', '%s.color must be from 0 to 1', label);
  end
  if ~isempty(message)
    return;
  end
  pattern = struct('kind', kind, 'color', double(color), 'period', Inf, 'angle', 0);
  if plain
    return;
  end
  [pattern.period, reason, message] = scalar(value, given(3), 'period', label, []);
  if isempty(message)
    [pattern.angle, reason, message] = scalar(value, given(4), 'angle', label, 0);
  end
  if isempty(message) && ~(pattern.period > 0 && pattern.period <= coordinateLimit())
    [reason, message] = fault('value', '%s.period must be above 0 and at most %g, not %g', label, coordinateLimit(), ...
                              pattern.period);
  end
  if ~isempty(message)
    pattern = [];
  end
end

function [number, reason, message] = scalar(value, present, field, label, default)
  % one finite real number; default where absent or empty, none: required.
  % A right one passes one test; a wrong one is then told apart
  number = default;
  reason = '';
  message = '';
  if present && ~isempty(value.(field))
    number = value.(field);
    if isnumeric(number) && isreal(number) && ~issparse(number) && isscalar(number) && isfinite(number)
      number = double(number);
    elseif ~isnumeric(number) || ~isreal(number) || issparse(number)
      [reason, message] = fault('class', '%s.%s must be a real number, not %s', label, field, class(number));
    elseif ~isscalar(number)
      [reason, message] = fault('shape', '%s.%s must be one number, not %s', label, field, mat2str(size(number)));
    else
      [reason, message] = fault('value', '%s.%s must be finite', label, field);
    end
  elseif isempty(default)
    [reason, message] = fault('field', '%s.%s is missing', label, field);
  end
end

function [reason, message] = fault(reason, varargin)
  message = sprintf(varargin{:});
end
