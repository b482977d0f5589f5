function world = zelganWorld(description)
%ZELGANWORLD A world's visible geometry and collision outlines from one description.
%
%   world = zelganWorld(description)
%
%   description is a struct with named fields (every field but the surfaces
%   optional; an unknown field name is an error, so a misspelt one is not
%   silently ignored).  Lengths are in the world's unit, x and y horizontal,
%   z up; colours are red, green, blue from 0 to 1.
%
%     floors      struct array, one horizontal rectangle each (a floor, or a
%                 ceiling when above the eye):
%                   area    [xmin xmax ymin ymax]
%                   height  z of the surface (default 0)
%                   color   K x 3: one colour, or K colours laid as a
%                           checker of tile x tile squares
%                   tile    side of a checker square (default 1)
%     walls       struct array, one upright wall each, drawn from both sides:
%                   from, to  [x y] ends of its centre line
%                   height    (default 1)
%                   base      z of its lower edge (default 0)
%                   color     K x 3: one colour, or K colours in upright
%                             stripes tile wide, from the 'from' end
%                   tile      width of a stripe (default 0.5)
%     posts       struct array, one upright prism each, with a lid:
%                   centre  [x y]
%                   radius  distance from the centre to its corners
%                   height  (default 1)
%                   color   K x 3: side k takes colour mod(k-1, K)+1, the lid
%                           colour 1
%                   sides   number of sides, 3 or more (default 8)
%     regions     struct array of named floor areas (data for the caller to
%                 test; given a color, they are also painted on the floors):
%                   name    char row
%                   area    [xmin xmax ymin ymax]
%                   color   1 x 3 (optional)
%     bodyRadius  the subject's radius: it stands no closer to a wall's
%                 centre line or a post's corners (default 0.3)
%     eyeHeight   z of the viewer's eye (default 0.6)
%     start       [x y heading] where the subject starts (default [0 0 0])
%     maxAngle    largest angle in radians that an edge of the drawn surfaces
%                 spans, seen from anywhere the subject can stand (default
%                 0.3; see below)
%     moveResolution  zelganMoveGuard's dpResolution (default 0.01)
%
%   world is a struct with
%     vertices     double 3 x N, world x, y, z
%     triangles    int32 3 x T, zero-based vertex indices
%     colors       double 3 x N: with flat shading a triangle is filled with
%                  its third vertex's colour, so every triangle's third vertex
%                  carries the colour of the cell it belongs to
%     enabled      logical 1 x T, all true
%     vertexCount, triangleCount   N and T
%     walls        W x 4 centre lines x1 y1 x2 y2: the walls, then each post
%                  as a round post of zero length
%     outlines     struct with endpoints, radius2, angle, border1, border2:
%                  zelganMoveGuard's wall inputs for these walls, from
%                  zelganWallOutlines with the body radius (posts: their radius
%                  plus the body radius)
%     regions      struct array with name and area, as described
%     start, eyeHeight, bodyRadius, moveResolution   as described
%     pose         [start(1:2) eyeHeight start(3)], zelganEyeSpace's pose
%
%   Surfaces are cut into cells of two triangles each.  The curved screens
%   move vertices and keep edges straight, so a long edge is drawn as a chord
%   where its image should bend: every edge (the cells' sides and diagonals)
%   is kept no longer than 2 d tan(maxAngle / 2), d being the nearest the eye
%   comes to it: for walls and post sides the body radius across and the
%   edge's gap to the eye's height up or down (so rows grow away from the
%   eye's height), for floors and lids the eye's height above or below them
%   (the body radius where that is 0).  Seen from anywhere the subject can
%   stand, no edge spans more than maxAngle.  Cell borders also fall on
%   every checker, stripe and painted region border.  The default of 0.3
%   rad keeps a ring view of a wall beside the subject within about half a
%   percent of its pixels of a far finer cut; halving maxAngle roughly
%   quadruples the vertices.
%
%   Errors name the field: zelganWorld:arguments (not one struct, an
%   unknown field, a missing required field), zelganWorld:class (a value
%   that is not real numbers, a name that is not text), zelganWorld:shape (a
%   value of the wrong size) and zelganWorld:value (not finite, a negative
%   size, an area with its minimum above its maximum, a colour outside 0 to
%   1, a repeated region name).
%
%   Example:
%     d.floors = struct('area', [-1 1 0 10], 'color', [0.4 0.4 0.4; 0.6 0.6 0.6]);
%     d.walls = struct('from', {[-1 0], [1 0]}, 'to', {[-1 10], [1 10]}, ...
%                      'color', [0.8 0.3 0.2; 0.2 0.3 0.8]);
%     d.regions = struct('name', 'reward', 'area', [-1 1 8 9], 'color', [0 1 0]);
%     d.start = [0 0.5 0];
%     world = zelganWorld(d);
%     [dp, hit] = zelganMoveGuard([0 1], [5 0], world.outlines.endpoints, ...
%         world.outlines.radius2, world.outlines.angle, world.outlines.border1, ...
%         world.outlines.border2, world.moveResolution);
%
%   See also zelganFrameStep, zelganWallOutlines, zelganMoveGuard.

  if nargin ~= 1 || ~isstruct(description) || numel(description) ~= 1
    error('zelganWorld:arguments', 'syntax: world = zelganWorld(description), description one struct');
  end
  known = {'floors', 'walls', 'posts', 'regions', 'bodyRadius', 'eyeHeight', 'start', ...
           'maxAngle', 'moveResolution'};
  checkFields(description, known, {}, 'description');
  d = description;
  world.bodyRadius = option(d, 'bodyRadius', 0.3, [1 1], 'positive', 'bodyRadius');
  world.eyeHeight = option(d, 'eyeHeight', 0.6, [1 1], 'finite', 'eyeHeight');
  world.start = option(d, 'start', [0 0 0], [1 3], 'finite', 'start');
  maxAngle = option(d, 'maxAngle', 0.3, [1 1], 'positive', 'maxAngle');
  if maxAngle >= pi
    error('zelganWorld:value', 'maxAngle must be below pi, not %g', maxAngle);
  end
  world.moveResolution = option(d, 'moveResolution', 0.01, [1 1], 'positive', 'moveResolution');
  regions = readRegions(d);
  floors = readList(d, 'floors', {'area'}, {'height', 'color', 'tile'});
  walls = readList(d, 'walls', {'from', 'to'}, {'height', 'base', 'color', 'tile'});
  posts = readList(d, 'posts', {'centre', 'radius'}, {'height', 'color', 'sides'});

  % the longest edge allowed at distance 1 from the eye; cells are squares
  % at most this long on the diagonal
  edgePerDistance = 2 * tan(maxAngle / 2);
  parts = {};
  for k = 1:numel(floors)
    parts{end + 1} = floorSurface(floors(k), sprintf('floors(%d)', k), regions, world, edgePerDistance); %#ok<AGROW>
  end
  centreLines = zeros(numel(walls) + numel(posts), 4);
  radii = world.bodyRadius * ones(size(centreLines, 1), 1);
  for k = 1:numel(walls)
    [parts{end + 1}, centreLines(k, :)] = wallSurface(walls(k), sprintf('walls(%d)', k), world, edgePerDistance); %#ok<AGROW>
  end
  for k = 1:numel(posts)
    [parts{end + 1}, centre, radius] = postSurface(posts(k), sprintf('posts(%d)', k), world, edgePerDistance); %#ok<AGROW>
    centreLines(numel(walls) + k, :) = [centre, centre];
    radii(numel(walls) + k) = radius + world.bodyRadius;
  end

  scene = joinParts(parts);
  world.vertices = scene.vertices;
  world.triangles = scene.triangles;
  world.colors = scene.colors;
  world.vertexCount = size(world.vertices, 2);
  world.triangleCount = size(world.triangles, 2);
  world.enabled = true(1, world.triangleCount);
  world.walls = centreLines;
  [o.endpoints, o.radius2, o.angle, o.border1, o.border2] = zelganWallOutlines(centreLines, radii);
  world.outlines = o;
  world.regions = regions;
  world.pose = [world.start(1:2), world.eyeHeight, world.start(3)];
end

% ---- reading the description ---------------------------------------------

function checkFields(s, known, required, where)
  names = fieldnames(s);
  for k = 1:numel(names)
    if ~any(strcmp(names{k}, known))
      error('zelganWorld:arguments', '%s has an unknown field "%s"; its fields are: %s', ...
            where, names{k}, strjoin(known, ', '));
    end
  end
  for k = 1:numel(required)
    if ~isfield(s, required{k}) || isempty(s(1).(required{k}))
      error('zelganWorld:arguments', '%s.%s is missing', where, required{k});
    end
  end
end

function items = readList(d, name, required, optional)
  % a struct array of surfaces, each element checked for its field names
  items = struct([]);
  if ~isfield(d, name) || isempty(d.(name))
    return;
  end
  items = d.(name);
  if ~isstruct(items)
    error('zelganWorld:class', '%s must be a struct array with fields %s, not %s', ...
          name, strjoin([required, optional], ', '), class(items));
  end
  for k = 1:numel(items)
    checkFields(items(k), [required, optional], required, sprintf('%s(%d)', name, k));
  end
end

function value = option(s, name, default, shape, rule, where)
  % a numeric field, or its default where absent or empty
  if ~isfield(s, name) || isempty(s.(name))
    value = default;
    return;
  end
  value = s.(name);
  if ~isnumeric(value) || ~isreal(value)
    error('zelganWorld:class', '%s must be real numbers, not %s', where, class(value));
  end
  if ~isequal(size(value), shape) && ~(shape(1) == 1 && isvector(value) && numel(value) == shape(2))
    error('zelganWorld:shape', '%s must be %d x %d, not %s', where, shape(1), shape(2), mat2str(size(value)));
  end
  value = double(reshape(value, shape));
  if any(~isfinite(value(:)))
    error('zelganWorld:value', '%s must be finite', where);
  end
  switch rule
    case 'positive'
      if any(value(:) <= 0), error('zelganWorld:value', '%s must be positive', where); end
    case 'nonnegative'
      if any(value(:) < 0), error('zelganWorld:value', '%s must not be negative', where); end
    case 'area'
      if value(1) > value(2) || value(3) > value(4)
        error('zelganWorld:value', '%s must be [xmin xmax ymin ymax] with xmin <= xmax and ymin <= ymax, not %s', ...
              where, mat2str(value));
      end
  end
end

function colors = colorRows(s, where, default)
  % K x 3 colours, each row one colour
  field = [where '.color'];
  if ~isfield(s, 'color') || isempty(s.color)
    colors = default;
    return;
  end
  colors = s.color;
  if ~isnumeric(colors) || ~isreal(colors)
    error('zelganWorld:class', '%s must be real numbers, not %s', field, class(colors));
  end
  if ndims(colors) ~= 2 || size(colors, 2) ~= 3
    error('zelganWorld:shape', '%s must be K x 3, one colour [red green blue] per row, not %s', ...
          field, mat2str(size(colors)));
  end
  colors = double(colors);
  if any(~(colors(:) >= 0 & colors(:) <= 1))
    error('zelganWorld:value', '%s must be from 0 to 1', field);
  end
end

function regions = readRegions(d)
  regions = struct('name', {}, 'area', {}, 'color', {});
  list = readList(d, 'regions', {'name', 'area'}, {'color'});
  for k = 1:numel(list)
    where = sprintf('regions(%d)', k);
    name = list(k).name;
    if ~ischar(name) || size(name, 1) ~= 1
      error('zelganWorld:class', '%s.name must be a char row', where);
    end
    if any(strcmp(name, {regions.name}))
      error('zelganWorld:value', '%s.name "%s" is used by an earlier region', where, name);
    end
    regions(k).name = name;
    regions(k).area = option(list(k), 'area', [], [1 4], 'area', [where '.area']);
    regions(k).color = zeros(0, 3);
    if isfield(list, 'color')
      regions(k).color = colorRows(list(k), where, zeros(0, 3));
      if size(regions(k).color, 1) > 1
        error('zelganWorld:shape', '%s.color must be one colour, 1 x 3', where);
      end
    end
  end
end

% ---- surfaces ---------------------------------------------------------------

function part = floorSurface(f, where, regions, world, edgePerDistance)
  area = option(f, 'area', [], [1 4], 'area', [where '.area']);
  z = option(f, 'height', 0, [1 1], 'finite', [where '.height']);
  colors = colorRows(f, where, [0.5 0.5 0.5]);
  tile = option(f, 'tile', 1, [1 1], 'positive', [where '.tile']);
  side = cellSide(abs(world.eyeHeight - z), world, edgePerDistance);
  painted = regions(arrayfun(@(r) ~isempty(r.color), regions));
  xs = cuts(area(1), area(2), tile, arrayfun(@(r) r.area(1:2), painted, 'UniformOutput', false), side);
  ys = cuts(area(3), area(4), tile, arrayfun(@(r) r.area(3:4), painted, 'UniformOutput', false), side);
  [X, Y] = meshgrid(xs, ys);
  cx = (xs(1:end - 1) + xs(2:end)) / 2;
  cy = (ys(1:end - 1) + ys(2:end)) / 2;
  [CX, CY] = meshgrid(cx, cy);
  k = mod(floor((CX - area(1)) / tile) + floor((CY - area(3)) / tile), size(colors, 1)) + 1;
  cellColors = colors(k(:), :)';
  for r = 1:numel(painted)
    a = painted(r).area;
    inside = CX(:) > a(1) & CX(:) < a(2) & CY(:) > a(3) & CY(:) < a(4);
    cellColors(:, inside) = repmat(painted(r).color', 1, nnz(inside));
  end
  part = gridPart(X, Y, z * ones(size(X)), cellColors);
end

function [part, line] = wallSurface(w, where, world, edgePerDistance)
  from = option(w, 'from', [], [1 2], 'finite', [where '.from']);
  to = option(w, 'to', [], [1 2], 'finite', [where '.to']);
  height = option(w, 'height', 1, [1 1], 'positive', [where '.height']);
  base = option(w, 'base', 0, [1 1], 'finite', [where '.base']);
  colors = colorRows(w, where, [0.7 0.7 0.7]);
  tile = option(w, 'tile', 0.5, [1 1], 'positive', [where '.tile']);
  if isequal(from, to)
    error('zelganWorld:value', '%s.from and .to are the same point: a wall needs a length (a post is one of posts)', where);
  end
  line = [from, to];
  side = cellSide(0, world, edgePerDistance);
  len = hypot(to(1) - from(1), to(2) - from(2));
  s = cuts(0, len, tile, {}, side) / len;
  h = rowCuts(base, base + height, side, world, edgePerDistance);
  [S, H] = meshgrid(s, h);
  mid = (s(1:end - 1) + s(2:end)) / 2 * len;
  k = mod(floor(mid / tile), size(colors, 1)) + 1;
  cellColors = colors(repmat(k, numel(h) - 1, 1), :)';
  part = gridPart(from(1) + S * (to(1) - from(1)), from(2) + S * (to(2) - from(2)), H, cellColors);
end

function [part, centre, radius] = postSurface(p, where, world, edgePerDistance)
  centre = option(p, 'centre', [], [1 2], 'finite', [where '.centre']);
  radius = option(p, 'radius', [], [1 1], 'positive', [where '.radius']);
  height = option(p, 'height', 1, [1 1], 'positive', [where '.height']);
  colors = colorRows(p, where, [0.7 0.7 0.7]);
  sides = option(p, 'sides', 8, [1 1], 'finite', [where '.sides']);
  if sides < 3 || sides ~= round(sides)
    error('zelganWorld:value', '%s.sides must be a whole number, 3 or more', where);
  end
  % the sides, one surface round the post, each side a chord between two
  % corners cut on its own so that the corners stay vertices; the rim is cut
  % finely enough for the lid as well.  The lid's cells are skewed, not
  % square: sides of half the longest edge keep their diagonals within it
  lidCell = cellSide(abs(world.eyeHeight - height), world, edgePerDistance) / sqrt(2);
  side = cellSide(0, world, edgePerDistance);
  corner = 2 * pi * (0:sides) / sides;
  sideLength = 2 * radius * sin(pi / sides);
  along = cuts(0, sideLength, Inf, {}, min(side, lidCell)) / sideLength;
  pieces = numel(along) - 1;
  sideOf = [reshape(repmat(0:sides - 1, pieces, 1), 1, []), sides - 1];
  f = [reshape(repmat(along(1:end - 1)', 1, sides), 1, []), 1];
  x = centre(1) + radius * ((1 - f) .* cos(corner(sideOf + 1)) + f .* cos(corner(sideOf + 2)));
  y = centre(2) + radius * ((1 - f) .* sin(corner(sideOf + 1)) + f .* sin(corner(sideOf + 2)));
  h = rowCuts(0, height, side, world, edgePerDistance);
  sideColors = colors(mod(sideOf(1:end - 1), size(colors, 1)) + 1, :)';
  cellColors = reshape(repmat(reshape(sideColors, 3, 1, []), 1, numel(h) - 1, 1), 3, []);
  sidesPart = gridPart(repmat(x, numel(h), 1), repmat(y, numel(h), 1), repmat(h', 1, numel(x)), cellColors);
  % the lid: rings from the centre out to the same points round the rim
  ring = cuts(0, 1, Inf, {}, lidCell / radius);
  R = ring';
  lidPart = gridPart(centre(1) + R * (x - centre(1)), centre(2) + R * (y - centre(2)), ...
                     height * ones(numel(ring), numel(x)), repmat(colors(1, :)', 1, (numel(ring) - 1) * (numel(x) - 1)));
  part = joinParts({sidesPart, lidPart});
end

function side = cellSide(distance, world, edgePerDistance)
  % a square cell whose diagonal is the longest edge allowed at this distance
  if distance <= 0
    distance = world.bodyRadius;
  end
  side = distance * edgePerDistance / sqrt(2);
end

function z = rowCuts(bottom, top, width, world, edgePerDistance)
  % row borders of an upright surface whose cells are at most width wide.
  % A row is seen from no nearer than the body radius across and its gap to
  % the eye's height up or down, so rows away from the eye's height grow as
  % tall as keeps their diagonals within the longest edge allowed there
  eye = min(max(world.eyeHeight, bottom), top);
  z = eye;
  while z(end) < top
    gap = z(end) - world.eyeHeight;
    z(end + 1) = min(top, z(end) + sqrt((edgePerDistance * hypot(world.bodyRadius, gap)) ^ 2 - width ^ 2)); %#ok<AGROW>
  end
  while z(1) > bottom
    gap = world.eyeHeight - z(1);
    z = [max(bottom, z(1) - sqrt((edgePerDistance * hypot(world.bodyRadius, gap)) ^ 2 - width ^ 2)), z]; %#ok<AGROW>
  end
end

function points = cuts(first, last, tile, borders, longest)
  % cut positions from first to last: every tile border, every given border
  % within, and between them evenly, no piece longer than longest
  marks = [first, last];
  if isfinite(tile)
    marks = [marks, first + tile * (1:floor((last - first) / tile))];
  end
  for k = 1:numel(borders)
    marks = [marks, borders{k}]; %#ok<AGROW>
  end
  marks = sort(marks(marks >= first & marks <= last));
  marks = marks([true, diff(marks) > 1e-9 * max(1, abs(last))]);
  marks(end) = last;
  points = first;
  for k = 1:numel(marks) - 1
    pieces = max(1, ceil((marks(k + 1) - marks(k)) / longest - 1e-9));
    points = [points, marks(k) + (marks(k + 1) - marks(k)) * (1:pieces) / pieces]; %#ok<AGROW>
  end
end

function part = gridPart(X, Y, Z, cellColors)
  % a grid of (rows + 1) x (columns + 1) points, two triangles per cell.
  % Both triangles of a cell end on its first corner, the vertex that
  % carries the cell's colour: vertex (i, j) is the first corner of cell (i, j).
  [rows, columns] = size(X);
  part.vertices = [X(:)'; Y(:)'; Z(:)'];
  index = reshape(0:rows * columns - 1, rows, columns);
  a = index(1:end - 1, 1:end - 1); b = index(2:end, 1:end - 1);
  c = index(2:end, 2:end);         d = index(1:end - 1, 2:end);
  part.triangles = int32([b(:)'; c(:)'; a(:)'; c(:)'; d(:)'; a(:)']);
  part.triangles = reshape(part.triangles, 3, []);
  colors = zeros(3, rows, columns);
  colors(:, 1:end - 1, 1:end - 1) = reshape(cellColors, 3, rows - 1, columns - 1);
  colors(:, end, :) = colors(:, end - 1, :);       % never a third vertex: any colour
  colors(:, :, end) = colors(:, :, end - 1);
  part.colors = reshape(colors, 3, []);
end

function part = joinParts(parts)
  part.vertices = zeros(3, 0);
  part.triangles = zeros(3, 0, 'int32');
  part.colors = zeros(3, 0);
  for k = 1:numel(parts)
    part.triangles = [part.triangles, parts{k}.triangles + int32(size(part.vertices, 2))];
    part.vertices = [part.vertices, parts{k}.vertices];
    part.colors = [part.colors, parts{k}.colors];
  end
end
