function font = zelganStrokeFont()
%ZELGANSTROKEFONT A small stroke font for zelganGlyphStrokes and zelganStrokeText.
%
%   font = zelganStrokeFont() returns a struct with
%     strokes  double 4 x S: x1, y1, x2, y2 of every stroke, in font units.
%              A character cell is 1 unit wide; capitals and digits stand
%              on the baseline y = 0 and reach y = 1, between x = 0.1 and 0.7.
%     glyphs   1 x 128 cell: glyphs{double(c) + 1} is the 1 x n row of stroke
%              numbers (columns of strokes) of character c, empty for the
%              space and for characters the font lacks.
%
%   The font has the digits, the capital letters (small letters are drawn
%   as capitals) and the signs  . , : ; - + = / ( ) [ ] % ! ? _ ' " < > * #
%
%   Example:
%     font = zelganStrokeFont();
%     font.strokes(:, font.glyphs{double('L') + 1})   % the two strokes of L
%
%   See also zelganStrokeText, zelganGlyphStrokes.

  persistent table
  if isempty(table)
    table = buildFont(glyphOutlines());
  end
  font = table;
end

function outlines = glyphOutlines()
  % Each glyph is drawn on a grid of 5 x 7 points, x from 0 to 4 and y from
  % 0 (baseline) to 6, a point written as its two digits "xy".  Points joined
  % by spaces form a polyline; "|" starts another one.
  outlines = {
    '0', '10 30 41 45 36 16 05 01 10|01 45'
    '1', '15 26 20|10 30'
    '2', '05 16 36 45 44 00 40'
    '3', '05 16 36 45 44 33 42 41 30 10 01|13 33'
    '4', '30 36 03 43'
    '5', '46 06 03 33 42 41 30 00'
    '6', '45 36 16 05 01 10 30 41 42 33 03'
    '7', '06 46 10'
    '8', '16 36 45 44 33 13 04 05 16|13 02 01 10 30 41 42 33'
    '9', '01 10 30 41 45 36 16 05 04 13 43'
    'A', '00 04 26 44 40|03 43'
    'B', '00 06 36 45 44 33 03|33 42 41 30 00'
    'C', '45 36 16 05 01 10 30 41'
    'D', '00 06 26 45 41 20 00'
    'E', '40 00 06 46|03 33'
    'F', '00 06 46|03 33'
    'G', '45 36 16 05 01 10 30 41 43 23'
    'H', '00 06|40 46|03 43'
    'I', '10 30|20 26|16 36'
    'J', '46 41 30 10 01'
    'K', '00 06|46 03 40'
    'L', '06 00 40'
    'M', '00 06 23 46 40'
    'N', '00 06 40 46'
    'O', '10 30 41 45 36 16 05 01 10'
    'P', '00 06 36 45 44 33 03'
    'Q', '10 30 41 45 36 16 05 01 10|22 40'
    'R', '00 06 36 45 44 33 03|23 40'
    'S', '45 36 16 05 04 13 33 42 41 30 10 01'
    'T', '06 46|20 26'
    'U', '06 01 10 30 41 46'
    'V', '06 20 46'
    'W', '06 10 23 30 46'
    'X', '00 46|06 40'
    'Y', '06 23 46|23 20'
    'Z', '06 46 00 40'
    '.', '20 21'
    ',', '21 10'
    ':', '21 22|24 25'
    ';', '24 25|22 11'
    '-', '13 33'
    '+', '03 43|21 25'
    '=', '02 42|04 44'
    '/', '00 46'
    '(', '36 25 21 30'
    ')', '16 25 21 10'
    '[', '36 16 10 30'
    ']', '16 36 30 10'
    '%', '00 46|05 06 16 15 05|30 31 41 40 30'
    '!', '26 22|20 21'
    '?', '05 16 36 45 44 23 22|20 21'
    '_', '00 40'
    '''', '26 24'
    '"', '16 14|36 34'
    '<', '45 03 41'
    '>', '05 43 01'
    '*', '03 43|12 34|14 32'
    '#', '10 16|30 36|02 42|04 44'
  };
end

function font = buildFont(outlines)
  font.strokes = zeros(4, 0);
  font.glyphs = repmat({zeros(1, 0)}, 1, 128);
  for g = 1:size(outlines, 1)
    code = double(outlines{g, 1});
    first = size(font.strokes, 2) + 1;
    polylines = strsplit(outlines{g, 2}, '|');
    for p = 1:numel(polylines)
      digits = sscanf(strrep(polylines{p}, ' ', ''), '%1d');
      x = 0.1 + 0.15 * digits(1:2:end)';
      y = digits(2:2:end)' / 6;
      font.strokes = [font.strokes, [x(1:end - 1); y(1:end - 1); x(2:end); y(2:end)]];
    end
    % a full array: Octave keeps a bare first:last as a range, and its mex
    % interface leaks memory at every module call that reads one
    font.glyphs{code + 1} = double(first:size(font.strokes, 2));
  end
  for code = double('a'):double('z')
    font.glyphs{code + 1} = font.glyphs{code - 32 + 1};
  end
end
