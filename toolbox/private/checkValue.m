function value = checkValue(who, label, value, kind, count, isGood, what)
% value = checkValue(who, label, value, kind, count, isGood, what): a value
% of a description or an option, checked in three steps, each with its
% own reason (toolbox/README.md), the message "<label> must be <what>":
%   who:class  unless value is of kind: 'number' (real numbers or logical,
%              not sparse), 'text' (char), 'names' (a cell of char rows),
%              'struct', 'cell', 'handle' (a function handle) or 'any';
%   who:shape  unless it has one of count elements, a vector where more
%              than one (count [] any; text: a row or empty), or, count a
%              function handle, count(value) is true;
%   who:value  unless isGood(value) is true ([] for none).
% A number comes back as double.  The class and the size are looked at
% before any value, so that a range of 1e12 values is refused unmade.
  if ~isKind(value, kind)
    held = class(value);
    if issparse(value)
      held = ['sparse ' held];
    end
    if isnumeric(value) && ~isreal(value)
      held = ['complex ' held];
    end
    error([who ':class'], '%s must be %s, not %s', label, what, held);
  end
  if isa(count, 'function_handle')
    fits = count(value);
  elseif strcmp(kind, 'text')
    fits = isempty(value) || (ndims(value) == 2 && size(value, 1) == 1);
  else
    fits = isempty(count) || (any(numel(value) == count) && (numel(value) <= 1 || isvector(value)));
  end
  if ~fits
    error([who ':shape'], '%s must be %s, not %s', label, what, sizeText(value));
  end
  if ~isempty(isGood) && ~passes(isGood, value)
    error([who ':value'], '%s must be %s', label, what);
  end
  if strcmp(kind, 'number')
    value = double(value);
  end
end

function yes = isKind(value, kind)
  switch kind
    case 'number', yes = (isnumeric(value) || islogical(value)) && isreal(value) && ~issparse(value);
    case 'text', yes = ischar(value);
    case 'names', yes = iscellstr(value);
    case 'struct', yes = isstruct(value);
    case 'cell', yes = iscell(value);
    case 'handle', yes = isa(value, 'function_handle');
    otherwise, yes = true;
  end
end

function yes = passes(isGood, value)
  % a test that fails on the value, or answers other than true, refuses it
  try
    answer = isGood(value);
  catch
    answer = false;
  end
  yes = isequal(answer, true) || isequal(answer, 1);
end

function text = sizeText(value)
  text = sprintf('%s %s', mat2str(size(value)), class(value));
end
