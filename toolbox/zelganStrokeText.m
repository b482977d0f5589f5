function [lineVertices, lineIndices, lineColors] = zelganStrokeText(font, text, glyphScale, textOrigin, textColor)
%ZELGANSTROKETEXT Lay out a string as lines for the renderer's line overlay.
%
%   [lineVertices, lineIndices, lineColors] = zelganStrokeText(font, text,
%                                              glyphScale, textOrigin, textColor)
%
%   font        the stroke font, from zelganStrokeFont.
%   text        char row.  A newline, char(10), starts the next line 1.5
%               font units lower; characters the font lacks leave a gap.
%   glyphScale  double scalar: screen units per font unit.  A character cell
%               is glyphScale wide and capitals are glyphScale tall.
%   textOrigin  double, 2 values: screen x and y of the first line's left
%               end on its baseline.
%   textColor   double, 3 values: red, green, blue, 0 to 1 (default white).
%
%   lineVertices  double 2 x 2m: the end points of the text's m strokes.
%   lineIndices   int32 1 x 2m: 0, 1, ..., 2m-1, two points per line.
%   lineColors    double 3 x 2m: textColor at every end point.
%   These are the line overlay inputs of zelganGLWindows drawFrame.  Each
%   character is laid out by one call of zelganGlyphStrokes into buffers
%   made fresh for this call.
%
%   Errors: zelganStrokeText:arguments (fewer than 4 inputs, a font that is
%   not a struct with strokes and glyphs), zelganStrokeText:class (text not
%   char, a number input not real numbers), zelganStrokeText:shape (font's
%   strokes not 4 x S or glyphs not 128 cells of stroke numbers, text not a
%   row, glyphScale not 1 value, textOrigin not 2, textColor not 3),
%   zelganStrokeText:index (a glyph names a stroke the font lacks),
%   zelganStrokeText:value (a value that is not finite, a colour outside 0
%   to 1).
%
%   Example:
%     font = zelganStrokeFont();
%     [v, i, c] = zelganStrokeText(font, 'FRAME 12', 0.06, [-1.3 0.9], [1 1 0]);
%
%   See also zelganStrokeFont, zelganGlyphStrokes.

  who = 'zelganStrokeText';
  if nargin < 4
    error([who ':arguments'], ['syntax: [lineVertices, lineIndices, lineColors] = ' ...
                               'zelganStrokeText(font, text, glyphScale, textOrigin, textColor)']);
  end
  if nargin < 5
    textColor = [1 1 1];
  end
  checkFont(who, font);
  [glyphScale, textOrigin, textColor] = checkPlacement(who, text, glyphScale, textOrigin, textColor);
  codes = double(text(:)');
  glyphs = cell(1, numel(codes));
  for k = 1:numel(codes)
    if codes(k) < numel(font.glyphs)
      glyphs{k} = reshape(double(font.glyphs{codes(k) + 1}), 1, []);
    end
  end
  m = sum(cellfun(@numel, glyphs));

  % zelganGlyphStrokes writes into these three: each is made here, shared with nothing
  strokeBuffer = zeros(4, m);
  colorBuffer = zeros(3, 2 * m);
  strokeCount = zeros(1, 1);
  strokes = double(font.strokes);
  column = 0;
  row = 0;
  for k = 1:numel(codes)
    if codes(k) == 10
      row = row + 1;
      column = 0;
      continue;
    end
    column = column + 1;
    if ~isempty(glyphs{k})
      origin = [textOrigin(1), textOrigin(2) - 1.5 * row * glyphScale];
      zelganGlyphStrokes(strokeBuffer, colorBuffer, strokeCount, strokes, glyphs{k}, ...
                         glyphScale, origin, column, textColor);
    end
  end

  lineVertices = reshape(strokeBuffer, 2, 2 * m);
  lineIndices = int32(0:2 * m - 1);
  lineColors = colorBuffer;
end
