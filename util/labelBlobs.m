%LABELBLOBS Label the connected regions of equal value in a matrix.
%
%   regionLabels = labelBlobs(valueMatrix)
%
%   valueMatrix   double, M x N.  An array of more dimensions is labelled as
%                 one M x N matrix, its trailing dimensions counted as columns.
%
%   regionLabels  double, M x N: the region number of each element, 1 ... K.
%                 Two elements share a region when a chain of horizontally or
%                 vertically adjacent elements of exactly equal value joins
%                 them; elements touching only at a corner are not joined.
%                 Every value forms regions, 0 included (there is no
%                 background); -0 equals +0, and every NaN is a region of its
%                 own.  Regions are numbered in the column-major order of
%                 their first element, so region 1 holds element (1, 1).
%
%   The running time grows linearly with the number of elements.
%
%   Errors: labelBlobs:arguments (not 1 input), labelBlobs:class (not a
%   real, full double array), labelBlobs:shape (a side, rows or columns
%   with the trailing dimensions, above 2^31-1).
%
%   Example:
%     labelBlobs([1 2; 2 1])                   % [1 3; 2 4]
%     labelBlobs([1 0 1; 1 0 1; 1 1 1])        % [1 2 1; 1 2 1; 1 1 1]
%
%   See also swapValues.
