% zelganWorld: visible surfaces and collision outlines from one description,
% cut finely enough, coloured as flat shading draws them; the same geometry
% to the last bit as before building went linear in the walls; and its
% errors, none of them slow.
1;

function text = worldDigest(world)
  % md5 of every field's name, class, size and bytes, in order
  text = hash('md5', char(valueBytes(world)'));
end

function bytes = valueBytes(value)
  bytes = uint8(sprintf('%s%s;', class(value), mat2str(size(value))))';
  if isstruct(value)
    names = fieldnames(value);
    for k = 1:numel(value)
      for f = 1:numel(names)
        bytes = [bytes; uint8(names{f})'; valueBytes(value(k).(names{f}))]; %#ok<AGROW>
      end
    end
  elseif ischar(value) || islogical(value)
    bytes = [bytes; uint8(value(:))];
  else
    bytes = [bytes; reshape(typecast(value(:), 'uint8'), [], 1)];
  end
end

d.floors = struct('area', [-2 2 0 6], 'color', [0.2 0.2 0.2; 0.6 0.6 0.6], 'tile', 1);
d.walls = struct('from', {[-2 0], [2 6]}, 'to', {[-2 6], [2 0]}, 'height', {1.2, 0.8}, ...
                 'color', {[1 0 0; 0 0 1], [0 1 0]}, 'tile', {0.75, []});
d.posts = struct('centre', [0 3], 'radius', 0.25, 'height', 0.4, 'color', [1 1 0; 0 1 1], 'sides', 6);
d.regions = struct('name', {'reward', 'start'}, 'area', {[-1 1 4.5 5.25], [-2 2 0 1]}, ...
                   'color', {[0 0.8 0], []});
d.bodyRadius = 0.2;
d.eyeHeight = 0.5;
d.start = [0 0.5 0.1];
world = zelganWorld(d);
N = size(world.vertices, 2);
T = size(world.triangles, 2);

% outlines: the walls' centre lines, then the post as a round post of its
% radius plus the body radius, exactly as zelganWallOutlines makes them
lines = [-2 0 -2 6; 2 6 2 0; 0 3 0 3];
[e, r2, a, b1, b2] = zelganWallOutlines(lines, [0.2; 0.2; 0.45]);
assertSameBits(world.walls, lines, 'centre lines');
o = world.outlines;
assertSameBits([o.endpoints, o.border1, o.border2, o.radius2, o.angle], [e, b1, b2, r2, a], 'outlines');
assertSameBits(world.pose, [0 0.5 0.5 0.1], 'start pose');
assert(isequal({world.regions.name}, {'reward', 'start'}), 'region names');
assertSameBits(world.vertexCount, N, 'vertex count');
assertSameBits(world.triangleCount, T, 'triangle count');
assertSameBits(world.enabled, true(1, T), 'enabled');
assert(strcmp(class(world.triangles), 'int32') && all(world.triangles(:) >= 0 & world.triangles(:) < N), ...
       'triangles are zero-based int32 indices of the vertices');
assertSameBits(size(world.colors), [3 N], 'one colour per vertex');

% the triangles cover every surface once: their areas add up to the floor,
% the walls, the post's six sides and its hexagonal lid
p = reshape(world.vertices(:, double(world.triangles) + 1), 3, 3, T);
u = squeeze(p(:, 2, :) - p(:, 1, :));
v = squeeze(p(:, 3, :) - p(:, 1, :));
area = sqrt(sum(cross(u, v) .^ 2, 1)) / 2;
side = 2 * 0.25 * sin(pi / 6);
expected = 4 * 6 + 6 * 1.2 + 6 * 0.8 + 6 * side * 0.4 + 3 * sqrt(3) / 2 * 0.25 ^ 2;
assert(abs(sum(area) - expected) < 1e-9, sprintf('triangles cover %.12g, surfaces %.12g', sum(area), expected));

% no edge spans more than maxAngle (0.3) from where the subject can stand:
% upright surfaces come as near as the body radius across and their gap to
% the eye's height (0.5) up or down, the floor and the lid as near as the
% eye's height above them
edges = [sqrt(sum(u .^ 2, 1)); sqrt(sum(v .^ 2, 1)); sqrt(sum((v - u) .^ 2, 1))];
z = squeeze(p(3, :, :));
upright = any(z ~= z(1, :), 1);
gap = max(0, max(min(z, [], 1) - 0.5, 0.5 - max(z, [], 1)));
nearest = upright .* hypot(0.2, gap) + ~upright .* abs(0.5 - z(1, :));
assert(all(max(edges, [], 1) <= 2 * nearest * tan(0.15) * (1 + 1e-12)), 'an edge spans more than maxAngle');
rows = unique(world.vertices(3, world.vertices(1, :) == -2));
assert(numel(rows) < 0.8 * 1.2 / (2 * 0.2 * tan(0.15) / sqrt(2)), ...
       sprintf('%d rows on a wall: rows away from the eye''s height do not grow', numel(rows)));
assert(ismember(0.5, rows), 'a row border at the eye''s height');

% flat shading fills a triangle with its third vertex's colour: that must be
% the colour of the pattern at the triangle's centre
third = world.colors(:, double(world.triangles(3, :)) + 1);
c = squeeze(mean(p, 2));
onFloor = ~upright & c(3, :) == 0;
inReward = onFloor & c(1, :) > -1 & c(1, :) < 1 & c(2, :) > 4.5 & c(2, :) < 5.25;
shades = [0.2 0.6];
checker = shades(mod(floor(c(1, :) + 2) + floor(c(2, :)), 2) + 1);
want = [checker; checker; checker];
want(:, inReward) = repmat([0; 0.8; 0], 1, nnz(inReward));
assertSameBits(third(:, onFloor), want(:, onFloor), 'floor checker and painted region');
leftWall = upright & c(1, :) == -2;
stripe = mod(floor(c(2, leftWall) / 0.75), 2);
assertSameBits(third(:, leftWall), [1 - stripe; 0 * stripe; stripe], 'stripes from the wall''s first end');
rightWall = upright & c(1, :) == 2;
assertSameBits(third(:, rightWall), repmat([0; 1; 0], 1, nnz(rightWall)), 'one-colour wall');
postSide = upright & abs(c(1, :)) < 1;
sideIndex = floor(mod(atan2(c(2, postSide) - 3, c(1, postSide)), 2 * pi) / (pi / 3));
assertSameBits(third(:, postSide), [1 - mod(sideIndex, 2); ones(size(sideIndex)); mod(sideIndex, 2)], ...
               'post sides take their colours in turn');

% finer angles give more, smaller cells; no surfaces give an empty world
finer = zelganWorld(setfield(d, 'maxAngle', 0.1));
assert(size(finer.vertices, 2) > 5 * N, 'a third of the angle cuts finer');
empty = zelganWorld(struct());
assertSameBits([size(empty.vertices), size(empty.triangles), size(empty.walls)], [3 0 3 0 0 4], 'empty world');
assertSameBits(class(empty.triangles), 'int32', 'empty triangles class');

% the same geometry, to the last bit, as zelganWorld made before it cut
% and built like surfaces together: digests of every output array, taken
% from that code.  The worlds of the examples (those of linearTrack and
% mazeWalk as they describe them), one wall, walls of many lengths, grid
% mazes, floors and painted regions in a grid, this test's world, and one
% of many kinds at once: a ceiling, walls on bases, walls and posts alike
% but not next to one another, a region partly off its floor, int32 and
% column ends
ends = [-1 0 -1 12; 1 0 1 12; -1 12 1 12; -1 0 1 0];
track = struct('floors', struct('area', [-1 1 0 12], 'color', [0.3 0.3 0.3; 0.5 0.5 0.5]), ...
               'walls', struct('from', num2cell(ends(:, 1:2), 2), 'to', num2cell(ends(:, 3:4), 2), ...
                               'color', {[0.8 0.3 0.2; 0.9 0.8 0.7]; [0.2 0.3 0.8; 0.8 0.8 0.9]; [0.9 0.9 0.2]; [0.4 0.4 0.4]}), ...
               'regions', struct('name', 'reward', 'area', [-1 1 9 10], 'color', [0.1 0.8 0.2]), ...
               'eyeHeight', 0.5, 'start', [0 0.5 0]);
lines = [-4 -4 4 -4; 4 -4 4 4; 4 4 -4 4; -4 4 -4 -4; -4 -1.5 1.5 -1.5; -1.5 1.5 4 1.5; 0 -4 0 -3; 1.5 -1.5 1.5 0];
palette = [0.75 0.25 0.2; 0.25 0.6 0.3; 0.25 0.35 0.8; 0.8 0.65 0.2];
shades = kron(palette([1:4, 1:4], :), [1; 0.85]);
maze.walls = struct('from', num2cell(lines(:, 1:2), 2), 'to', num2cell(lines(:, 3:4), 2), 'height', 1.2, ...
                    'color', mat2cell(shades, 2 * ones(8, 1), 3));
maze.floors = struct('area', [-4 4 -4 4], 'color', [0.35 0.35 0.35; 0.5 0.5 0.5]);
maze.posts = struct('centre', {[-2 0], [2.5 -2.8]}, 'radius', 0.2, 'color', [0.9 0.9 0.9; 0.6 0.6 0.6]);
maze.regions = struct('name', 'goal', 'area', [2.5 4 2.5 4], 'color', [1 0.9 0.1]);
maze.start = [-3 -3 -pi / 2];
mixed.floors = struct('area', {[-3 3 -2 5], [-3 3 -2 5], [4 6.5 0 1.3]}, 'height', {0, 2.5, -0.2}, ...
                      'color', {[0.2 0.2 0.2; 0.6 0.6 0.6; 0.1 0.1 0.9], [0.9 0.9 0.9], []}, 'tile', {0.7, [], 0.25});
mixed.walls = struct('from', {[-3 -2], [3 5], [0 0], int32([1 1]), [2; 2], [-1 4], [0 0]}, ...
                     'to', {[-3 5], [3 -2], [1 0.5], [2 1.5], [3 2.5], [1 4], [1 0.5]}, ...
                     'height', {2.5, 2.5, 0.3, 0.3, 1, 1e-3, 0.3}, 'base', {[], [], 1.8, 1.8, -0.5, 0.6, 1.8}, ...
                     'color', {[1 0 0; 0 0 1; 0 1 0], [0 1 0], [], [0.5 0.5 0], [1 1 1], [0 0 0; 1 1 1], [0.1 0.2 0.3]}, ...
                     'tile', {0.3, [], 0.05, 0.05, 7, [], 0.05});
mixed.posts = struct('centre', {[0 3], [-2 -1], [2.2 -1.3], [0 3]}, 'radius', {0.25, 0.05, 1.5, 0.25}, ...
                     'height', {0.4, 3, 0.6, 0.4}, 'sides', {6, 3, 40, 6}, ...
                     'color', {[1 1 0; 0 1 1], [], [0.3 0.3 0.3; 0.4 0.4 0.4; 0.5 0.5 0.5], [0 0 1]});
mixed.regions = struct('name', {'a', 'b', 'c', 'd'}, 'area', {[-1 1 4.5 5.25], [-2 2 0 1], [2.9 4.5 -5 0.5], ...
                       [-10 -9 -10 -9]}, 'color', {[0 0.8 0], [], [0.5 0 0.5], [1 0 0]});
mixed.bodyRadius = 0.15;
mixed.eyeHeight = 0.45;
mixed.start = [0 0.5 0.1];
mixed.maxAngle = 0.4;
mixed.moveResolution = 0.002;
% sixty walls of many lengths and tiles, in two heights taken in turn
k = (1:60)';
raggedEnds = [k, mod(7 * k, 11), k + 0.1 + mod(13 * k, 17) / 5, mod(7 * k, 11) + mod(k, 3) / 4];
ragged.walls = struct('from', num2cell(raggedEnds(:, 1:2), 2), 'to', num2cell(raggedEnds(:, 3:4), 2), ...
                      'height', num2cell(1 + mod(k, 2) / 2), 'tile', num2cell(0.3 + mod(k, 4) / 10));
% a floor in every cell of a 10 x 10 grid, a region painted in each
[i, j] = ndgrid(0:9, 0:9);
cells = [i(:), i(:) + 1, j(:), j(:) + 1];
tiled.floors = struct('area', num2cell(cells, 2));
tiled.regions = struct('name', arrayfun(@(k) sprintf('r%d', k), 1:100, 'UniformOutput', false), ...
                       'area', num2cell(cells + [0.25 -0.25 0.25 -0.25], 2)', 'color', [1 0 0]);
worlds = {
  'examples/demoWorld', demoWorld(), '42f80bd9b0f243cdba829c2f7ef22de8'
  'floors and painted regions in a grid', zelganWorld(tiled), '5973b92adbb376805c44b4382ef525bf'
  'one wall', zelganWorld(struct('walls', struct('from', [0 0], 'to', [2 1]))), '2bb336a664fb025b775fb05a066472d2'
  'walls of many lengths', zelganWorld(ragged), 'a3a0aa798635afaf4d472af4adcf003a'
  'linearTrack', zelganWorld(track), 'fce8dabaa8702b5884a6223f5472cd0f'
  'mazeWalk', zelganWorld(maze), 'c2810ba8db0778ef59750304d17d8d01'
  'grid maze of 200 walls', zelganWorld(gridMaze(10)), '06e5696b61ce769d4579b47b592ff30c'
  'grid maze of 2048 walls', zelganWorld(gridMaze(32)), 'a81a2acd8f94a53238d4194f7a6c6f88'
  'this test''s world', world, '26448a0a6598eb6b942461ca7c057d25'
  'this test''s world, maxAngle 0.1', finer, '1d21f2ab7180344d78c37572ff23f6a6'
  'many kinds', zelganWorld(mixed), '7e2c03f4f69b61ac7024d859b9a5331c'
  'many kinds, eye above all', zelganWorld(setfield(mixed, 'eyeHeight', 7)), 'bb1ec4a8c6efaf7c23cf831ee473c043'
  'no surfaces', empty, '203f04b07b6a15e2442fa7cb40cbe288'
};
for k = 1:size(worlds, 1)
  assert(strcmp(worldDigest(worlds{k, 2}), worlds{k, 3}), sprintf('%s: not the same geometry', worlds{k, 1}));
end

% the count of vertices it refuses is the count it would build: walls
% enough to pass the budget by one wall's vertices
wall = struct('walls', struct('from', [0 0], 'to', [100 0]));
perWall = zelganWorld(wall).vertexCount;
count = floor(1e7 / perWall) + 1;
assertRaises(@() zelganWorld(struct('walls', repmat(wall.walls, 1, count))), 'zelganWorld:budget', ...
             sprintf('would make %d vertices, more than the 10000000', count * perWall));

% a wrong description names the field, and none takes long to refuse
bad = {
  'description', 42, 'zelganWorld:arguments', 'description'
  'walls', setfield(d, 'walls', [0 0 1 1]), 'zelganWorld:class', 'walls must be a struct'
  'colour', setfield(d, 'colour', [1 0 0]), 'zelganWorld:field', 'unknown field "colour"'
  'walls(2).colour', setfield(d, 'walls', struct('from', {[0 0], [1 1]}, 'to', {[0 1], [2 2]}, 'colour', [1 0 0])), ...
      'zelganWorld:field', 'walls\(1\) has an unknown field "colour"'
  'walls(2).to', setfield(d, 'walls', struct('from', {[0 0], [1 1]}, 'to', {[0 1], []})), 'zelganWorld:field', ...
      'walls\(2\).to is missing'
  'walls(2).from as 4 values', setfield(d, 'walls', struct('from', {[0 0], [1 1 2 2]}, 'to', {[0 1], [2 2]})), ...
      'zelganWorld:shape', 'walls\(2\).from must be 1 x 2'
  'walls(1) of no length', setfield(d, 'walls', struct('from', [1 1], 'to', [1 1])), 'zelganWorld:value', 'walls\(1\).from and .to'
  'walls(1).height', setfield(d, 'walls', struct('from', [0 0], 'to', [1 1], 'height', -1)), 'zelganWorld:value', ...
      'walls\(1\).height must be positive'
  'floors(1).area', setfield(d, 'floors', struct('area', [2 -2 0 6])), 'zelganWorld:value', 'floors\(1\).area must be'
  'floors(1).color', setfield(d, 'floors', struct('area', [0 1 0 1], 'color', [0.5 0.5 1.5])), 'zelganWorld:value', ...
      'floors\(1\).color must be from 0 to 1'
  'floors(1).color transposed', setfield(d, 'floors', struct('area', [0 1 0 1], 'color', [1; 0; 0; 1])), ...
      'zelganWorld:shape', 'floors\(1\).color must be K x 3'
  'posts(1).radius', setfield(d, 'posts', struct('centre', [0 0], 'radius', 0)), 'zelganWorld:value', 'posts\(1\).radius'
  'posts(1).sides', setfield(d, 'posts', struct('centre', [0 0], 'radius', 1, 'sides', 2.5)), 'zelganWorld:value', ...
      'posts\(1\).sides'
  'regions(2).name', setfield(d, 'regions', struct('name', {'a', 'a'}, 'area', [0 1 0 1])), 'zelganWorld:value', ...
      'regions\(2\).name "a"'
  'regions(1).name', setfield(d, 'regions', struct('name', 7, 'area', [0 1 0 1])), 'zelganWorld:class', ...
      'regions\(1\).name'
  'regions(1) a circle', setfield(d, 'regions', struct('name', 'a', 'area', [0 1 0 1], 'center', [0 0])), ...
      'zelganWorld:field', 'regions\(1\) has an unknown field "center"'
  'regions(1).area missing', setfield(d, 'regions', struct('name', 'a', 'area', [])), 'zelganWorld:field', ...
      'regions\(1\).area is missing'
  'regions(1).color of two', setfield(d, 'regions', struct('name', 'a', 'area', [0 1 0 1], 'color', [1 0 0; 0 1 0])), ...
      'zelganWorld:shape', 'regions\(1\).color must be one colour'
  'bodyRadius', setfield(d, 'bodyRadius', NaN), 'zelganWorld:value', 'bodyRadius must be finite'
  'start', setfield(d, 'start', 'home'), 'zelganWorld:class', 'start must be real numbers'
  'maxAngle', setfield(d, 'maxAngle', 4), 'zelganWorld:value', 'maxAngle must be below pi'
  'walls(2).to infinite', setfield(d, 'walls', struct('from', {[0 0], [1 1]}, 'to', {[0 1], [Inf 2]})), ...
      'zelganWorld:value', 'walls\(2\).to must be finite'
  'eyeHeight NaN', setfield(d, 'eyeHeight', NaN), 'zelganWorld:value', 'eyeHeight must be finite'
  'eyeHeight beyond 10^6', setfield(d, 'eyeHeight', 2e6), 'zelganWorld:value', 'eyeHeight must be within 1e\+06 of 0'
  'a wall out to 1e300', setfield(d, 'walls', struct('from', [0 0], 'to', [1e300 0])), 'zelganWorld:value', ...
      'walls\(1\).to must be within 1e\+06 of 0'
  'start complex', setfield(d, 'start', [1i 0 0]), 'zelganWorld:class', 'start must be real numbers, not complex'
  'start sparse', setfield(d, 'start', sparse([1 0 0])), 'zelganWorld:class', 'start must be real numbers, not sparse'
  'eyeHeight logical', setfield(d, 'eyeHeight', true), 'zelganWorld:class', 'eyeHeight must be real numbers, not logical'
  'bodyRadius negative', setfield(d, 'bodyRadius', -0.2), 'zelganWorld:value', 'bodyRadius must be positive'
  'maxAngle 0', setfield(d, 'maxAngle', 0), 'zelganWorld:value', 'maxAngle must be positive'
  'floors(1).tile 0', setfield(d, 'floors', struct('area', [0 1 0 1], 'tile', 0)), 'zelganWorld:value', ...
      'floors\(1\).tile must be positive'
  'floors(1).area of no width', setfield(d, 'floors', struct('area', [0 0 0 4])), 'zelganWorld:value', ...
      'floors\(1\).area must be .* xmin < xmax'
  'regions(1).area of no height', setfield(d, 'regions', struct('name', 'a', 'area', [0 1 1 1])), ...
      'zelganWorld:value', 'regions\(1\).area must be'
  'floors(1).color NaN', setfield(d, 'floors', struct('area', [0 1 0 1], 'color', [NaN 0 0])), ...
      'zelganWorld:value', 'floors\(1\).color must be from 0 to 1'
  'posts(1).sides NaN', setfield(d, 'posts', struct('centre', [0 0], 'radius', 1, 'sides', NaN)), ...
      'zelganWorld:value', 'posts\(1\).sides must be finite'
  'a wall 1e-12 long', setfield(d, 'walls', struct('from', [0 0], 'to', [1e-12 0])), 'zelganWorld:value', ...
      'walls\(1\) spans 1e-12, too small to cut'
  'a post 1e-300 wide', setfield(d, 'posts', struct('centre', [0 0], 'radius', 1e-300)), 'zelganWorld:value', ...
      'a side of posts\(1\) .* too small to cut'
  'a tile 10^-3 at x = 10^6', setfield(d, 'floors', struct('area', [1e6 - 1, 1e6, 0, 0.01], 'tile', 1e-3)), ...
      'zelganWorld:value', 'floors\(1\).tile \(0.001\) is too small to cut beside 1e\+06'
  'a wall 1e-12 tall at 10^6', setfield(d, 'walls', struct('from', [0 0], 'to', [1 0], 'base', 1e6, 'height', 1e-12)), ...
      'zelganWorld:value', 'walls\(1\).height \(1e-12\) vanishes beside its base'
  'a floor 2 x 10^6 in tiles of 10^-6', struct('floors', struct('area', [-1e6 1e6 -1e6 1e6], 'tile', 1e-6)), ...
      'zelganWorld:budget', 'at least 4e\+24 vertices.* surface, floors\(1\): floors\(1\).tile = 1e-06 sets its cells'
  'a floor 2 x 10^6', struct('floors', struct('area', [-1e6 1e6 -1e6 1e6])), 'zelganWorld:budget', ...
      'surface, floors\(1\): maxAngle = 0.3, .* cuts it into cells 0.128 wide'
  'a post of 10^7 sides', setfield(d, 'posts', struct('centre', [0 0], 'radius', 1, 'sides', 1e7)), ...
      'zelganWorld:budget', 'surface, posts\(1\): posts\(1\).sides = 1e\+07'
  'a post of 10^300 sides', setfield(d, 'posts', struct('centre', [0 0], 'radius', 1, 'sides', 1e300)), ...
      'zelganWorld:budget', 'posts\(1\).sides = 1e\+300'
  'maxAngle 10^-6', setfield(d, 'maxAngle', 1e-6), 'zelganWorld:budget', 'maxAngle = 1e-06'
  'bodyRadius 10^-300', setfield(d, 'bodyRadius', 1e-300), 'zelganWorld:budget', 'bodyRadius = 1e-300'
  'rows of a short wall, maxAngle 10^-6', struct('walls', struct('from', [0 0], 'to', [1e-7 0]), 'maxAngle', 1e-6), ...
      'zelganWorld:budget', 'walls\(1\) would be cut into more than 100000 rows'
};
for k = 1:size(bad, 1)
  started = tic;
  try
    assertRaises(@() zelganWorld(bad{k, 2}), bad{k, 3}, bad{k, 4});
  catch err
    error(err.identifier, '%s: %s', bad{k, 1}, err.message);
  end
  assert(toc(started) < 60, sprintf('%s: refused only after %.0f s', bad{k, 1}, toc(started)));
end
