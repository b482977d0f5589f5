function assertSameBits(actual, expected, what)
% assertSameBits(actual, expected, what): same class, same size and the same
% bits in every element; -0 differs from +0.  A NaN matches any NaN: Octave's
% own arithmetic may give NaN another sign than the C library does.
  if nargin < 3, what = 'value'; end
  if ~strcmp(class(actual), class(expected))
    error('test:class', '%s: class %s, expected %s', what, class(actual), class(expected));
  end
  if ~isequal(size(actual), size(expected))
    error('test:size', '%s: size %s, expected %s', what, mat2str(size(actual)), mat2str(size(expected)));
  end
  if isfloat(actual)
    bitsClass = 'uint64';
    if isa(actual, 'single'), bitsClass = 'uint32'; end
    bothNaN = isnan(actual(:)) & isnan(expected(:));
    a = typecast(actual(:), bitsClass);
    e = typecast(expected(:), bitsClass);
    a(bothNaN) = e(bothNaN);
  else
    a = actual(:);
    e = expected(:);
  end
  k = find(a ~= e, 1);
  if ~isempty(k)
    error('test:bits', '%s: element %d is %.17g, expected %.17g', what, k, ...
          double(actual(k)), double(expected(k)));
  end
end
