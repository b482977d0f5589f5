% zelganGlyphStrokes from Octave: writes land in the caller's variables, a
% line is laid out character by character, failed calls write nothing.
% Every buffer is built fresh (zeros(...) at run time): the module writes
% into its first three inputs, and a buffer sharing data with another
% variable would change that one too.
strokes = zeros(4, 3);
colors = zeros(3, 6);
count = zeros(1, 1);
font = [0 0 1 1; 0 1 1 0]';
zelganGlyphStrokes(strokes, colors, count, font, [1 2], 0.5, [-1 0.25], 3, [1 0.5 0]);
assertSameBits(strokes, [0 0 0; 0.25 0.75 0; 0.5 0.5 0; 0.75 0.25 0], 'strokes');
assertSameBits(colors, [repmat([1; 0.5; 0], 1, 4), zeros(3, 2)], 'colors');
assertSameBits(count, 2, 'count');

% the next character goes behind the first, one cell to the right
zelganGlyphStrokes(strokes, colors, count, font, 2, 0.5, [-1 0.25], 4, [0 0 1]);
assertSameBits(strokes(:, 3), [0.5; 0.75; 1; 0.25], 'second character');
assertSameBits(colors(:, 5:6), [0 0; 0 0; 1 1], 'second colour');
assertSameBits(count, 3, 'count after two characters');

% a fractional count and random places, every operation in the stated order
rand('seed', 6);
for trial = 1:50
  f = (rand(4, 3) - 0.5) * 6;
  scale = rand() * 3; origin = rand(1, 2) - 0.5; column = floor(rand() * 20) + 0.5;
  strokes = zeros(4, 4); colors = zeros(6, 4); count = zeros(1, 1) + 1.5;
  zelganGlyphStrokes(strokes, colors, count, f, [3 1], scale, origin, column, [0.1 0.2 0.3]);
  g = f(:, [3 1]);
  expected = [((g(1, :) + column) - 1) * scale + origin(1); g(2, :) * scale + origin(2); ...
              ((g(3, :) + column) - 1) * scale + origin(1); g(4, :) * scale + origin(2)];
  assertSameBits(strokes, [zeros(4, 1), expected, zeros(4, 1)], sprintf('random stroke %d', trial));
  assertSameBits(count, 3.5, 'fractional count');
end

% calls that do not fit raise and leave every buffer as it was
strokes = zeros(4, 2) - 7;
colors = zeros(3, 4) - 7;
count = zeros(1, 1) + 1;
assertRaises(@() zelganGlyphStrokes(strokes, colors, count, font, [1 2], 1, [0 0], 1, [1 1 1]), ...
             'zelganGlyphStrokes:index', 'outside the 2 slots');
assertRaises(@() zelganGlyphStrokes(strokes, colors, count, font, 3, 1, [0 0], 1, [1 1 1]), ...
             'zelganGlyphStrokes:index', 'strokes 1 to 2');
assertRaises(@() zelganGlyphStrokes(strokes, colors(:, 1:3), count, font, 1, 1, [0 0], 1, [1 1 1]), ...
             'zelganGlyphStrokes:shape', 'at least 12 values');
assertRaises(@() zelganGlyphStrokes(strokes, colors, int32(count), font, 1, 1, [0 0], 1, [1 1 1]), ...
             'zelganGlyphStrokes:class', 'input 3 \(strokeCount\)');
assertRaises(@() zelganGlyphStrokes(strokes, colors, count, font, 1, 1, [0 0], 1), ...
             'zelganGlyphStrokes:arguments', '8 inputs given, 9 expected');
assertSameBits(strokes, zeros(4, 2) - 7, 'strokes after failed calls');
assertSameBits(colors, zeros(3, 4) - 7, 'colors after failed calls');
assertSameBits(count, 1, 'count after failed calls');
