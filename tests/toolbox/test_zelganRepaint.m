% Patterns and named surfaces: stripes and checkers along the axes fill
% every triangle with the colour of the pattern all over it; stripes and
% checkers at an angle are drawn on cells a tenth of a period wide, so any
% point further than a cell from an edge lies in a triangle of its stripe's
% colour.  zelganRepaint changes only the named surface's colours, and
% painting the first pattern back gives the world bit for bit.
1;

function sameWorld(actual, expected, what)
  % every field of actual as expected's, to the bit; structs field by field
  names = fieldnames(expected);
  assert(isequal(sort(fieldnames(actual)), sort(names)), '%s: other fields', what);
  for k = 1:numel(names)
    a = actual.(names{k});
    e = expected.(names{k});
    label = [what '.' names{k}];
    if isstruct(e)
      assert(isstruct(a) && isequal(size(a), size(e)), '%s: another struct', label);
      for j = 1:numel(e)
        sameWorld(a(j), e(j), sprintf('%s(%d)', label, j));
      end
    else
      assertSameBits(a, e, label);
    end
  end
end

function [corners, colors] = trianglesOn(world, surface, toUV)
  % the triangles of a named surface, corners 2 x 3 x T in its u and v, and
  % the colour flat shading fills each with: its third vertex's
  inside = false(1, world.vertexCount);
  inside(surface.vertices) = true;
  t = double(world.triangles) + 1;
  t = t(:, all(inside(t), 1));
  corners = reshape(toUV(world.vertices(:, t)), 2, 3, []);
  colors = world.colors(:, t(3, :));
end

function colors = colorsAt(points, corners, colors)
  % the colour of the triangle holding each point (2 x P); none may miss
  a = squeeze(corners(:, 1, :));
  b = squeeze(corners(:, 2, :)) - a;
  c = squeeze(corners(:, 3, :)) - a;
  det = b(1, :) .* c(2, :) - b(2, :) .* c(1, :);
  found = zeros(3, size(points, 2));
  for p = 1:size(points, 2)
    q = points(:, p) - a;
    s = (q(1, :) .* c(2, :) - q(2, :) .* c(1, :)) ./ det;
    r = (b(1, :) .* q(2, :) - b(2, :) .* q(1, :)) ./ det;
    holding = find(s >= -1e-12 & r >= -1e-12 & s + r <= 1 + 1e-12, 1);
    assert(~isempty(holding), 'point %s lies on no triangle', mat2str(points(:, p)'));
    found(:, p) = colors(:, holding);
  end
  colors = found;
end

function colors = patternAt(pattern, uv)
  % the pattern's colour at points uv (2 x P), worked out afresh here
  t = [cos(pattern.angle), sin(pattern.angle); -sin(pattern.angle), cos(pattern.angle)] * uv / pattern.period;
  k = floor(t(1, :));
  if strcmp(pattern.kind, 'checkers')
    k = k + floor(t(2, :));
  end
  colors = pattern.color(mod(k, size(pattern.color, 1)) + 1, :)';
end

floorUV = @(p) p(1:2, :) - [-3; 0];
leftUV = @(p) [p(2, :); p(3, :)];                       % the wall from (-3, 0) to (-3, 8), base 0
rightUV = @(p) [8 - p(2, :); p(3, :) - 0.2];             % from (3, 8) to (3, 0), base 0.2
level = struct('kind', 'stripes', 'color', [1 1 1; 0 0 0; 0.5 0 0], 'period', 0.3, 'angle', pi / 2);
turned = struct('kind', 'checkers', 'color', [0 0 1; 1 1 0], 'period', 0.7, 'angle', -pi / 2);
slanted = struct('kind', 'stripes', 'color', [0.9 0.1 0.1; 0.1 0.1 0.9], 'period', 1.1, 'angle', pi / 6);
d.floors = struct('area', {[-3 3 0 8], [-3 3 8 9]}, 'pattern', {slanted, []}, 'name', {'ground', 'band'}, ...
                  'color', {[], [0.2 0.2 0.2; 0.4 0.4 0.4]});
d.walls = struct('from', {[-3 0], [3 8], [-3 8]}, 'to', {[-3 8], [3 0], [3 8]}, 'height', {1.2, 1, 1.2}, ...
                 'base', {0, 0.2, 0}, 'pattern', {level, turned, []}, 'name', {'cue', 'side', ''}, ...
                 'color', {[], [], [0.6 0.5 0.4]});
d.posts = struct('centre', [0 5], 'radius', 0.3, 'sides', 6, 'name', 'pole', 'color', [1 0 0; 0 1 0; 0 0 1]);
d.regions = struct('name', 'reward', 'area', [-1 1 8 9], 'color', [0 0.8 0]);
world = zelganWorld(d);
assert(isequal({world.surfaces.name}, {'ground', 'band', 'cue', 'side', 'pole'}), 'the named surfaces in order');

% along the axes every triangle lies wholly in one stripe or square: its
% corners, drawn a little towards its centre, all have its colour
for surface = {'cue', leftUV, level; 'side', rightUV, turned}'
  [corners, colors] = trianglesOn(world, world.surfaces(strcmp({world.surfaces.name}, surface{1})), surface{2});
  centre = mean(corners, 2);
  for k = 1:3
    inner = squeeze(0.999 * corners(:, k, :) + 0.001 * centre);
    assertSameBits(patternAt(surface{3}, inner), colors, sprintf('%s: corner %d of a triangle', surface{1}, k));
  end
end

% at an angle: cells at most a tenth of the period across, and a grid of
% points further than a cell's diagonal from any edge each in a triangle of
% its stripe's colour; the edges there are stairs of cells
[corners, colors] = trianglesOn(world, world.surfaces(1), floorUV);
sides = sqrt(sum(diff(corners(:, [1 2 3 1], :), 1, 2) .^ 2, 1));
assert(max(sides(:)) <= 1.1 / 10 * sqrt(2) * (1 + 1e-12), 'a cell wider than a tenth of the period');
[u, v] = meshgrid(0.05:0.1:5.95, 0.05:0.1:7.95);
points = [u(:), v(:)]';
across = [cos(pi / 6), sin(pi / 6)] * points / 1.1;
apart = abs(across - round(across)) * 1.1 > 1.1 / 10 * sqrt(2);
assert(nnz(apart) > 0.6 * numel(apart), 'too few sample points clear of an edge');
assertSameBits(colorsAt(points(:, apart), corners, colors), patternAt(slanted, points(:, apart)), ...
               'angled stripes at points clear of their edges');
% the same on walls, checkers and stripes at two angles: the pattern
% changes up each wall, and walls cut alike are built together, each
% vertex carrying its own cell's colour by its own wall's pattern
tilted = struct('kind', 'checkers', 'color', [1 0 0; 0 1 0; 0 0 1], 'period', 0.4, 'angle', 0.3);
steep = struct('kind', 'stripes', 'color', [1 1 0; 0 1 1], 'period', 0.4, 'angle', -1);
walls = zelganWorld(struct('walls', struct('from', {[0 0], [0 1]}, 'to', {[5 0], [5 1]}, 'height', 2, ...
                                           'name', {'tilted', 'steep'}, 'pattern', {tilted, steep})));
[u, v] = meshgrid(0.03:0.07:4.97, 0.03:0.07:1.97);
points = [u(:), v(:)]';
for k = 1:2
  pattern = walls.surfaces(k).pattern;
  [corners, colors] = trianglesOn(walls, walls.surfaces(k), @(p) p([1 3], :));
  t = [cos(pattern.angle), sin(pattern.angle); -sin(pattern.angle), cos(pattern.angle)] * points / 0.4;
  apart = abs(t(1, :) - round(t(1, :))) * 0.4 > 0.4 / 10 * sqrt(2);
  if strcmp(pattern.kind, 'checkers')
    apart = apart & abs(t(2, :) - round(t(2, :))) * 0.4 > 0.4 / 10 * sqrt(2);
  end
  assertSameBits(colorsAt(points(:, apart), corners, colors), patternAt(pattern, points(:, apart)), ...
                 sprintf('%s %s on a wall at points clear of their edges', walls.surfaces(k).name, pattern.kind));
end

% repainting changes only the surface's colours, and its own pattern
% record; the first pattern back gives the world to the bit
switches = {
  'cue', slanted, 'stripes at an angle on level stripes'
  'cue', [0.2 0.4 1; 0.9 0.9 0.2], 'other colours, the stripes kept'
  'side', struct('kind', 'plain', 'color', [0.3 0.3 0.3]), 'plain'
  'ground', level, 'level stripes on a floor'
  'ground', struct('kind', 'checkers', 'color', [1 1 1; 0 0 0; 1 0 0], 'period', 0.5, 'angle', pi / 4), ...
      'checkers at an angle on a floor'
  'band', struct('kind', 'plain', 'color', [1 0 1]), 'a floor under a painted region'
  'pole', [0 0 0; 1 1 1], 'a post''s sides'
};
for k = 1:size(switches, 1)
  [name, look, what] = switches{k, :};
  s = find(strcmp({world.surfaces.name}, name));
  repainted = zelganRepaint(world, name, look);
  changed = find(any(repainted.colors ~= world.colors, 1));
  assert(~isempty(changed) && all(ismember(changed, world.surfaces(s).vertices)), ...
         '%s: colours changed off the surface', what);
  expected = world;
  expected.colors = repainted.colors;
  expected.surfaces(s).pattern = repainted.surfaces(s).pattern;
  sameWorld(repainted, expected, what);
  back = zelganRepaint(repainted, name, world.surfaces(s).pattern);
  sameWorld(back, world, [what ', painted back']);
  % each cell worked out once at its centre, or (a world of an older
  % build) at every vertex: the same colours
  older = world;
  older.surfaces(s).u = world.surfaces(s).u(world.surfaces(s).centre);
  older.surfaces(s).v = world.surfaces(s).v(world.surfaces(s).centre);
  older.surfaces = rmfield(older.surfaces, 'centre');
  assert(isequal(zelganRepaint(older, name, look).colors, repainted.colors), ...
         '%s: a world with a u and v per vertex repaints alike', what);
end
% the floor's region keeps its colour, the post its lid the first colour
band = zelganRepaint(world, 'band', struct('kind', 'plain', 'color', [1 0 1]));
inRegion = abs(band.vertices(1, :)) < 1 & band.vertices(2, :) > 8 & band.vertices(2, :) < 9;
assert(nnz(inRegion) > 0 && all(all(band.colors(:, inRegion) == [0; 0.8; 0])), 'the region painted over the band');
pole = zelganRepaint(world, 'pole', [0 0 0; 1 1 1]);
onPole = world.surfaces(5).vertices;
rim = hypot(pole.vertices(1, onPole), pole.vertices(2, onPole) - 5);
lid = onPole(pole.vertices(3, onPole) == 1 & rim < 0.999 * 0.3 * cos(pi / 6));
assert(~isempty(lid), 'the lid''s vertices found');
assert(all(all(pole.colors(:, lid) == [0; 0; 0])), 'the lid in the first colour');
% both walls named alike are repainted together; a described pattern is
% what the same pattern painted over gives
pair = zelganWorld(struct('walls', struct('from', {[0 0], [2 0]}, 'to', {[0 4], [2 4]}, 'name', 'cue', ...
                                          'color', [1 1 1; 0 0 0], 'tile', 0.5)));
assert(numel(pair.surfaces) == 1 && strcmp(pair.surfaces.pattern.kind, 'stripes') && ...
       pair.surfaces.pattern.period == 0.5 && numel(pair.surfaces.vertices) == pair.vertexCount, ...
       'two walls of one name, one entry: a color and tile kept as the stripes they make');
plain = zelganRepaint(pair, 'cue', struct('kind', 'plain', 'color', [0.5 0.5 0.5]));
assert(all(plain.colors(:) == 0.5), 'both walls of the name repainted');
sameWorld(zelganRepaint(world, 'cue', level), world, 'the described pattern painted over');

% wrong calls name the input; a wrong description names the field
stripes = @(field, value) setfield(level, field, value);
bad = {
  @() zelganRepaint(world, 'cues', [1 1 1]), 'zelganRepaint:name', 'no surface is named "cues"; the world.s names are: ground, band, cue'
  @() zelganRepaint(zelganWorld(struct()), 'cue', [1 1 1]), 'zelganRepaint:name', 'names none'
  @() zelganRepaint(world, 3, [1 1 1]), 'zelganRepaint:name', 'char row'
  @() zelganRepaint(world, 'cue'), 'zelganRepaint:arguments', 'syntax'
  @() zelganRepaint(world, 'cue', stripes('kind', 'waves')), 'zelganRepaint:pattern', 'pattern.kind must be'
  @() zelganRepaint(world, 'cue', stripes('period', 0)), 'zelganRepaint:pattern', 'pattern.period must be above 0'
  @() zelganRepaint(world, 'cue', rmfield(level, 'period')), 'zelganRepaint:pattern', 'pattern.period is missing'
  @() zelganRepaint(world, 'cue', stripes('colour', 1)), 'zelganRepaint:pattern', 'unknown field "colour"'
  @() zelganRepaint(world, 'cue', [1 1 2]), 'zelganRepaint:pattern', '^colors must be from 0 to 1'
  @() zelganRepaint(world, 'side', [1 1]), 'zelganRepaint:pattern', 'colors must be K x 3'
  @() zelganRepaint(zelganRepaint(world, 'side', struct('kind', 'plain', 'color', [0 0 0])), 'side', ...
                    [1 1 1; 0 0 0]), 'zelganRepaint:pattern', 'colors must be 1 x 3'
  @() zelganRepaint(setfield(world, 'surfaces', setfield(world.surfaces, {3}, 'vertices', ...
                    world.surfaces(3).vertices + world.vertexCount)), 'cue', [1 1 1]), 'zelganRepaint:arguments', 'not as zelganWorld made it'
  @() zelganRepaint(setfield(world, 'surfaces', setfield(world.surfaces, {3}, 'centre', ...
                    world.surfaces(3).centre(2:end))), 'cue', level), 'zelganRepaint:arguments', 'not as zelganWorld made it'
  @() zelganWorld(setfield(d, 'walls', setfield(d.walls, {1}, 'color', [1 1 1]))), 'zelganWorld:field', ...
      'walls\(1\) has a pattern and a color'
  @() zelganWorld(setfield(d, 'floors', setfield(d.floors, {1}, 'pattern', stripes('period', -1)))), ...
      'zelganWorld:value', 'floors\(1\).pattern.period must be above 0'
  @() zelganWorld(setfield(d, 'walls', setfield(d.walls, {2}, 'pattern', stripes('angle', NaN)))), ...
      'zelganWorld:value', 'walls\(2\).pattern.angle must be finite'
  @() zelganWorld(setfield(d, 'walls', setfield(d.walls, {2}, 'pattern', stripes('color', [1 1 1 1])))), ...
      'zelganWorld:shape', 'walls\(2\).pattern.color must be K x 3'
  @() zelganWorld(setfield(d, 'posts', setfield(d.posts, 'name', {'pole'}))), 'zelganWorld:class', 'posts\(1\).name'
  @() zelganWorld(setfield(d, 'posts', setfield(d.posts, 'name', 'cue'))), 'zelganWorld:value', ...
      'posts\(1\) is named "cue" like walls\(1\) but looks otherwise'
  @() zelganWorld(struct('walls', struct('from', [0 0], 'to', [1 0], 'pattern', stripes('period', 1e-9)))), ...
      'zelganWorld:budget', 'walls\(1\) would be cut into more than 100000 rows.*pattern.period'
  @() zelganWorld(struct('floors', struct('area', [0 100 0 100], 'pattern', setfield(slanted, 'period', 0.01)))), ...
      'zelganWorld:budget', 'floors\(1\).pattern.period = 0.01 sets its cells'
};
for k = 1:size(bad, 1)
  assertRaises(bad{k, :});
end
