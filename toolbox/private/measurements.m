function columns = measurements(who, names, varargin)
% columns = measurements(who, names, a, b, ...): the measurement vectors as
% double columns of one length, at least 2, every value finite; raises
% who:class, who:shape or who:value naming the input otherwise.  Classes
% and counts come first, so that a range of 1e12 values beside shorter
% vectors is refused without being made.
  count = numel(varargin{1});
  for k = 1:numel(varargin)
    value = varargin{k};
    if ~isnumeric(value) || ~isreal(value)
      error([who ':class'], '%s must be real numbers', names{k});
    end
    if ~isvector(value) || numel(value) ~= count
      error([who ':shape'], '%s must be a vector of as many values as %s (%d), not %s', ...
            names{k}, names{1}, count, mat2str(size(value)));
    end
  end
  if count < 2
    error([who ':shape'], 'at least 2 measurements are needed, not %d', count);
  end
  columns = cell(1, numel(varargin));
  for k = 1:numel(varargin)
    if ~all(isfinite(varargin{k}))
      error([who ':value'], '%s must be finite', names{k});
    end
    columns{k} = double(varargin{k}(:));
  end
end
