% zelganWorld: visible surfaces and collision outlines from one description,
% cut finely enough, coloured as flat shading draws them, and its errors.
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

% a wrong description names the field
bad = {
  'description', 42, 'zelganWorld:arguments', 'description'
  'walls', setfield(d, 'walls', [0 0 1 1]), 'zelganWorld:class', 'walls must be a struct'
  'colour', setfield(d, 'colour', [1 0 0]), 'zelganWorld:arguments', 'unknown field "colour"'
  'walls(2).colour', setfield(d, 'walls', struct('from', {[0 0], [1 1]}, 'to', {[0 1], [2 2]}, 'colour', [1 0 0])), ...
      'zelganWorld:arguments', 'walls\(1\) has an unknown field "colour"'
  'walls(2).to', setfield(d, 'walls', struct('from', {[0 0], [1 1]}, 'to', {[0 1], []})), 'zelganWorld:arguments', ...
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
  'bodyRadius', setfield(d, 'bodyRadius', NaN), 'zelganWorld:value', 'bodyRadius must be finite'
  'start', setfield(d, 'start', 'home'), 'zelganWorld:class', 'start must be real numbers'
  'maxAngle', setfield(d, 'maxAngle', 4), 'zelganWorld:value', 'maxAngle must be below pi'
};
for k = 1:size(bad, 1)
  try
    assertRaises(@() zelganWorld(bad{k, 2}), bad{k, 3}, bad{k, 4});
  catch err
    error(err.identifier, '%s: %s', bad{k, 1}, err.message);
  end
end
