function overlay = zelganStatusText(table, text, glyphScale, textOrigin, textColor)
%ZELGANSTATUSTEXT A string laid out at once as the renderer's line overlay.
%
%   overlay = zelganStatusText(table, text, glyphScale, textOrigin, textColor)
%
%   The strokes of zelganStrokeText, to the last bit, laid out for the whole
%   string at once from a table built once per font: fast enough for a
%   status line at every frame.
%
%   table       from zelganTextTable(font).
%   text        char row.  A newline, char(10), starts the next line 1.5
%               font units lower; characters the font lacks leave a gap.
%   glyphScale  double scalar: screen units per font unit.
%   textOrigin  double, 2 values: screen x and y of the first line's left
%               end on its baseline.
%   textColor   double, 3 values: red, green, blue, 0 to 1 (default white).
%
%   overlay     struct with the line overlay inputs of zelganGLWindows
%               drawFrame, as zelganFrameStep takes them:
%                 vertices  double 2 x 2m: the end points of the m strokes
%                 indices   int32 1 x 2m: 0, 1, ..., 2m-1
%                 colors    double 3 x 2m: textColor at every end point
%
%   Each stroke is placed as zelganGlyphStrokes places it: x = ((x + column)
%   - 1) * glyphScale + textOrigin(1), y = y * glyphScale + the line's
%   baseline, in this order.
%
%   Errors: zelganStatusText:arguments (fewer than 4 inputs, a table not
%   from zelganTextTable), zelganStatusText:class (text not char, a number
%   input not real numbers), zelganStatusText:shape (text not a row,
%   glyphScale not 1 value, textOrigin not 2, textColor not 3),
%   zelganStatusText:value (a value that is not finite, a colour outside
%   0 to 1).
%
%   Example:
%     table = zelganTextTable(zelganStrokeFont());
%     overlay = zelganStatusText(table, sprintf('FRAME %d', 12), 0.05, [-1.3 0.9], [1 1 0]);
%
%   See also zelganTextTable, zelganStrokeText, zelganFrameStep.

  who = 'zelganStatusText';
  if nargin < 4
    error([who ':arguments'], 'syntax: overlay = zelganStatusText(table, text, glyphScale, textOrigin, textColor)');
  end
  if nargin < 5
    textColor = [1 1 1];
  end
  if ~isTable(table)
    error([who ':arguments'], 'table must be a text table, from zelganTextTable(font)');
  end
  [glyphScale, textOrigin, textColor] = checkPlacement(who, text, glyphScale, textOrigin, textColor);
  % a newline closes the string, so that even an empty one lays out a
  % column of nothing
  codes = [double(text(:)'), 10];
  newline = codes == 10;
  page = codes + 1;
  page(page > 128 | newline) = 129;
  if nnz(newline) > 1
    % columns count from 1 again after each newline, lines go down 1.5 units
    position = 1:numel(codes);
    column = position - cummax(position .* newline);
    baseline = textOrigin(2) - 1.5 * cumsum(newline) * glyphScale;
  else
    column = 1:numel(codes);
    baseline = textOrigin(2) - 1.5 * 0 * glyphScale;
  end
  x = ((table.x(:, page) + column) - 1) * glyphScale + textOrigin(1);
  y = table.y(:, page) * glyphScale + baseline;
  valid = table.valid(:, page);
  overlay.vertices = [x(valid), y(valid)]';
  points = size(overlay.vertices, 2);
  overlay.indices = int32(0:points - 1);
  overlay.colors = textColor(:) * ones(1, points);
end

function yes = isTable(table)
  % x, y and valid of one size, a column per character and one for the rest
  yes = isstruct(table) && isscalar(table) && all(isfield(table, {'x', 'y', 'valid'})) ...
        && isa(table.x, 'double') && isreal(table.x) && isa(table.y, 'double') && isreal(table.y) ...
        && islogical(table.valid) && size(table.x, 2) == 129 && ndims(table.x) == 2 ...
        && isequal(size(table.x), size(table.y), size(table.valid));
end
