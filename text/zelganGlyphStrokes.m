%ZELGANGLYPHSTROKES Append the strokes of one character to line buffers.
%
%   zelganGlyphStrokes(strokeBuffer, colorBuffer, strokeCount, fontStrokes,
%                      glyphStrokeIds, glyphScale, textOrigin, charColumn, textColor)
%
%   Lays out one character of a stroke font and appends its strokes, with
%   their colour, to two buffers the caller keeps.  Returns nothing: the
%   module WRITES INTO ITS FIRST THREE INPUTS.  Pass buffers made fresh for
%   the purpose (zeros(4, m), zeros(3, 2*m), zeros(1, 1)), never a constant
%   or a copy of another variable: the host shares the data of copies, and
%   every variable sharing it would change too.
%
%   strokeBuffer   double, 4 x m, written: slot k (counted from 0) is column
%                  k+1, x1, y1, x2, y2 of one stroke in screen units.
%   colorBuffer    double, at least 6*m values (3 x 2m), written: slot k takes
%                  elements 6k+1 ... 6k+6, red, green, blue twice.
%   strokeCount    double scalar, written: the first free slot (0 for empty
%                  buffers), increased by the number of strokes laid out.
%   fontStrokes    double, 4 x S: stroke s of the font is column s, x1, y1,
%                  x2, y2 in font units; a character cell is 1 unit wide.
%   glyphStrokeIds double, 1 x n: the character's stroke numbers, 1 ... S.
%                  A column vector counts as one stroke, its first.
%   glyphScale     double scalar: screen units per font unit.
%   textOrigin     double, 2 values: screen x and y added after scaling.
%   charColumn     double scalar: the character's column in its line, from 1.
%   textColor      double, 3 values: red, green, blue, 0 to 1.
%
%   Stroke i of the character goes to slot fix(i - 1 + strokeCount):
%     x = ((x + charColumn) - 1) * glyphScale + textOrigin(1)
%     y = y * glyphScale + textOrigin(2)
%   Read as 2 x 2m and 3 x 2m, the buffers are the renderer's line overlay
%   (lineVertices, lineColors), with lineIndices int32(0:2*m-1).
%   zelganStrokeText lays out a whole string this way.
%
%   Errors (nothing is written when one is raised):
%     zelganGlyphStrokes:arguments  not 9 inputs
%     zelganGlyphStrokes:class      an input not a real, full double array
%     zelganGlyphStrokes:shape      strokeBuffer or fontStrokes without 4 rows,
%                                   colorBuffer under 6*m values, a scalar
%                                   input empty, textOrigin under 2 or
%                                   textColor under 3 values
%     zelganGlyphStrokes:index      a stroke number outside 1 ... S, or a
%                                   slot outside the m slots of strokeBuffer
%
%   Example:
%     strokes = zeros(4, 2); colors = zeros(3, 4); count = zeros(1, 1);
%     font = [0 0 1 1; 0 1 1 0]';                 % two strokes: an X
%     zelganGlyphStrokes(strokes, colors, count, font, [1 2], 0.5, [-1 0.25], 3, [1 0.5 0]);
%     % strokes(:, 1) is [0; 0.25; 0.5; 0.75], count is 2
%
%   See also zelganStrokeText, zelganStrokeFont.
