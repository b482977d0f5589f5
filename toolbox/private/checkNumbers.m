function value = checkNumbers(who, name, value, counts)
% value = checkNumbers(who, name, value, counts): the input `name` as double,
% once it is real numbers (else who:class), a vector of one of the counts of
% values, or empty where counts holds 0 (who:shape), and every value finite
% (who:value).  The count is checked before any value is looked at, so
% that a range of 1e12 values is refused without being made.
  if ~(isnumeric(value) || islogical(value)) || ~isreal(value)
    error([who ':class'], '%s must be real numbers, not %s', name, describe(value));
  end
  count = numel(value);
  if ~any(count == counts) || (count > 1 && ~isvector(value))
    allowed = strjoin(arrayfun(@num2str, counts, 'UniformOutput', false), ' or ');
    if numel(counts) > 2 && all(diff(counts) == 1)
      allowed = sprintf('%d to %d', counts(1), counts(end));
    end
    error([who ':shape'], '%s must be a vector of %s values, not %s', name, allowed, mat2str(size(value)));
  end
  if ~all(isfinite(value(:)))
    error([who ':value'], '%s must be finite', name);
  end
  value = double(value);
end

function text = describe(value)
  text = class(value);
  if isnumeric(value)
    text = 'complex numbers';
  end
end
