% zelganStatusText lays out whole strings as zelganStrokeText does with one
% zelganGlyphStrokes call per character, to the last bit: every printable
% character, newlines, characters the font lacks, empty strings; and
% zelganTextTable's errors.
font = zelganStrokeFont();
table = zelganTextTable(font);

printable = char(32:126);
rand('seed', 7);
pool = [printable, char([10 10 10 0 9 127 128 200 255])];
texts = [{printable, '', ' ', char(10), [char(10) 'A' char(10) char(10) 'B9'], 'a~b', char(200)}, ...
         num2cell(printable), ...
         arrayfun(@(n) pool(ceil(numel(pool) * rand(1, n))), 1:60, 'UniformOutput', false)];
placements = {0.05, [-1.3 0.9], [1 1 0.2]; 0.1, [-0 -0], [0 0.5 1]; 0.037, [0.3 -0.71], []; 1e-3, [-2.5 3], [0.25 0.25 0.25]};
for k = 1:numel(texts)
  p = placements(mod(k, size(placements, 1)) + 1, :);
  if isempty(p{3})
    overlay = zelganStatusText(table, texts{k}, p{1}, p{2});
    [v, i, c] = zelganStrokeText(font, texts{k}, p{1}, p{2});
  else
    overlay = zelganStatusText(table, texts{k}, p{1}, p{2}, p{3});
    [v, i, c] = zelganStrokeText(font, texts{k}, p{1}, p{2}, p{3});
  end
  what = sprintf('text %d "%s"', k, texts{k});
  assertSameBits(overlay.vertices, v, [what ': vertices']);
  assertSameBits(overlay.indices, i, [what ': indices']);
  assertSameBits(overlay.colors, c, [what ': colors']);
end

% the table holds each character's strokes, whatever the font
tiny.strokes = [0 0 1 1; 0.5 0 0.5 1]';
tiny.glyphs = repmat({zeros(1, 0)}, 1, 128);
tiny.glyphs{double('+') + 1} = [1 2];
tiny.glyphs{double('/') + 1} = 1;
overlay = zelganStatusText(zelganTextTable(tiny), '/+', 2, [1 1], [1 0 0]);
assertSameBits(overlay.vertices, [1 3 3 5 4 4; 1 3 1 3 1 3], 'a font of two strokes');

assertRaises(@() zelganTextTable(struct('strokes', zeros(3, 2), 'glyphs', {tiny.glyphs})), 'zelganTextTable:shape', '4 x S');
assertRaises(@() zelganTextTable(struct('strokes', tiny.strokes, 'glyphs', {tiny.glyphs(1:100)})), 'zelganTextTable:shape', '128');
tiny.glyphs{66} = 3;
assertRaises(@() zelganTextTable(tiny), 'zelganTextTable:index', 'outside 1 ... 2');
assertRaises(@() zelganTextTable(42), 'zelganTextTable:arguments', 'zelganStrokeFont');
