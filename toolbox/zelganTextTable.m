function table = zelganTextTable(font)
%ZELGANTEXTTABLE A stroke font as a table for laying out whole strings at once.
%
%   table = zelganTextTable(font)
%
%   font   the stroke font, from zelganStrokeFont: strokes (4 x S) and glyphs
%          (1 x 128 cell of rows of stroke numbers).
%   table  struct for zelganStatusText, built once per font:
%            x, y   double 2K x 129: column c + 1 holds the x (or y) values
%                   of the strokes of character c, in font units, the
%                   first and the second end of each stroke in turn; K is
%                   the most strokes of any character.  Column 129 is empty
%                   and stands for every character beyond the font's 128.
%            valid  logical 2K x 129: which rows of a column hold strokes
%
%   Errors: zelganTextTable:arguments (not a font struct),
%   zelganTextTable:shape (strokes not 4 x S real numbers, glyphs not 128
%   cells of stroke numbers), zelganTextTable:value (a stroke end that is
%   not finite), zelganTextTable:index (a glyph names a stroke outside
%   1 ... S).
%
%   Example:
%     table = zelganTextTable(zelganStrokeFont());
%     overlay = zelganStatusText(table, 'FRAME 12', 0.05, [-1.3 0.9], [1 1 0]);
%
%   See also zelganStatusText, zelganStrokeFont.

  if nargin ~= 1
    error('zelganTextTable:arguments', 'syntax: table = zelganTextTable(font), font from zelganStrokeFont');
  end
  checkFont('zelganTextTable', font);
  counts = cellfun(@numel, font.glyphs(:)');
  K = max([counts, 1]);
  table.x = zeros(2 * K, 129);
  table.y = zeros(2 * K, 129);
  table.valid = false(2 * K, 129);
  for c = find(counts)
    strokes = double(font.strokes(:, font.glyphs{c}));
    table.x(1:2 * counts(c), c) = reshape(strokes([1 3], :), [], 1);
    table.y(1:2 * counts(c), c) = reshape(strokes([2 4], :), [], 1);
    table.valid(1:2 * counts(c), c) = true;
  end
end
