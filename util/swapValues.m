%SWAPVALUES Replace listed values in a matrix.
%
%   swappedValues = swapValues(sourceValues, oldValues, newValues)
%
%   sourceValues   double, M x N.  An array of more dimensions is handled as
%                  one M x N matrix, its trailing dimensions counted as columns.
%   oldValues      double, K x 1: the values to look for.  K is its ROW count,
%                  so a row vector [a b c] gives one pair (old value a).
%   newValues      double, at least K values: new value j replaces old value j.
%
%   swappedValues  double, M x N: sourceValues with every element equal to
%                  old value j replaced by new value j.  Each test looks at
%                  the source value, so replacements never chain (pairs 1->2
%                  and 2->3 turn [1 2] into [2 3]); when an old value is
%                  listed twice, its last pair wins.  -0 matches +0; a NaN
%                  matches nothing and is never replaced.
%
%   Errors: swapValues:arguments (not 3 inputs), swapValues:class (an input
%   not a real, full double array), swapValues:shape (oldValues or newValues
%   holding fewer values than oldValues has rows).
%
%   Example:
%     swapValues([1 3 5 3], [3; 5], [30; 50])  % [1 30 50 30]
%
%   See also labelBlobs.
