function checkFont(who, font)
% checkFont(who, font): raises who:arguments unless font is a struct with
% strokes and glyphs (zelganStrokeFont), who:shape unless its strokes are
% 4 x S real numbers and its glyphs 128 rows of stroke numbers, who:value
% where a stroke end is not finite, who:index where a glyph names a stroke
% outside 1 ... S.
  if ~isstruct(font) || ~isscalar(font) || ~isfield(font, 'strokes') || ~isfield(font, 'glyphs')
    error([who ':arguments'], 'font must be a stroke font, from zelganStrokeFont');
  end
  strokes = font.strokes;
  if ~isnumeric(strokes) || ~isreal(strokes) || size(strokes, 1) ~= 4 || ndims(strokes) ~= 2
    error([who ':shape'], 'font.strokes must be 4 x S, not %s %s', mat2str(size(strokes)), class(strokes));
  end
  if ~all(isfinite(strokes(:)))
    error([who ':value'], 'font.strokes must be finite');
  end
  glyphs = font.glyphs;
  if ~iscell(glyphs) || numel(glyphs) ~= 128 || ~all(cellfun(@(g) isnumeric(g) && isreal(g), glyphs))
    error([who ':shape'], 'font.glyphs must hold 128 cells, one per character code 0 ... 127, of stroke numbers');
  end
  ids = cellfun(@(g) double(g(:)'), glyphs, 'UniformOutput', false);
  ids = [ids{:}];
  if any(~(ids >= 1 & ids <= size(strokes, 2) & ids == fix(ids)))
    error([who ':index'], 'a glyph names a stroke outside 1 ... %d', size(strokes, 2));
  end
end
