% The stroke font and zelganStrokeText: the font's table is well formed, a
% string comes out as the renderer's line overlay, laid out as
% zelganGlyphStrokes places each character.
font = zelganStrokeFont();
S = size(font.strokes, 2);
if size(font.strokes, 1) ~= 4 || numel(font.glyphs) ~= 128
  error('test:font', 'font table of the wrong shape');
end
ids = [font.glyphs{:}];
if any(ids < 1 | ids > S | ids ~= fix(ids))
  error('test:font', 'a glyph names a stroke outside the table');
end
for c = ['0':'9', 'A':'Z', '.,:-+=/()%!?']
  if isempty(font.glyphs{double(c) + 1}) || size(font.glyphs{double(c) + 1}, 1) ~= 1
    error('test:font', 'character %s has no row of strokes', c);
  end
end
if ~isequal(font.glyphs{double('q') + 1}, font.glyphs{double('Q') + 1})
  error('test:font', 'small letters are not drawn as capitals');
end
x = font.strokes([1 3], :); y = font.strokes([2 4], :);
if any(x(:) < 0 | x(:) > 1 | y(:) < 0 | y(:) > 1)
  error('test:font', 'a stroke leaves its character cell');
end

% 'A1 b', a newline, then '~' (not in the font) and 'Z'
text = ['A1 b' char(10) '~Z'];
scale = 0.1; origin = [-1.25 0.5]; color = [1 0.25 0];
[lineVertices, lineIndices, lineColors] = zelganStrokeText(font, text, scale, origin, color);
placed = zeros(4, 0);
layout = {'A', 1, 0; '1', 2, 0; 'B', 4, 0; 'Z', 2, 1};
for k = 1:size(layout, 1)
  g = font.strokes(:, font.glyphs{double(layout{k, 1}) + 1});
  column = layout{k, 2};
  oy = origin(2) - 1.5 * layout{k, 3} * scale;
  placed = [placed, [((g(1, :) + column) - 1) * scale + origin(1); g(2, :) * scale + oy; ...
                     ((g(3, :) + column) - 1) * scale + origin(1); g(4, :) * scale + oy]]; %#ok<AGROW>
end
m = size(placed, 2);
assertSameBits(lineVertices, reshape(placed, 2, 2 * m), 'line vertices');
assertSameBits(lineIndices, int32(0:2 * m - 1), 'line indices');
assertSameBits(lineColors, repmat(color', 1, 2 * m), 'line colours');

% each call starts from buffers of its own
[again, ~, ~] = zelganStrokeText(font, text, scale, origin, color);
assertSameBits(again, lineVertices, 'second call');

[v, i, c] = zelganStrokeText(font, '', scale, origin);
assertSameBits(v, zeros(2, 0), 'empty text vertices');
assertSameBits(i, int32(zeros(1, 0)), 'empty text indices');
assertSameBits(c, zeros(3, 0), 'empty text colours');
[~, ~, c] = zelganStrokeText(font, '7', scale, origin);
assertSameBits(c(:, 1), [1; 1; 1], 'white by default');
