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
%                   pattern instead of color and tile: see Patterns
%                   name    char row: a named surface (see zelganRepaint)
%     walls       struct array, one upright wall each, drawn from both sides:
%                   from, to  [x y] ends of its centre line
%                   height    (default 1)
%                   base      z of its lower edge (default 0)
%                   color     K x 3: one colour, or K colours in upright
%                             stripes tile wide, from the 'from' end
%                   tile      width of a stripe (default 0.5)
%                   pattern   instead of color and tile: see Patterns
%                   name      char row: a named surface
%     posts       struct array, one upright prism each, with a lid:
%                   centre  [x y]
%                   radius  distance from the centre to its corners
%                   height  (default 1)
%                   color   K x 3: side k takes colour mod(k-1, K)+1, the lid
%                           colour 1
%                   sides   number of sides, 3 or more (default 8)
%                   name    char row: a named surface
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
%     surfaces     only when a surface is named: one entry per name,
%                  with name, vertices (int32, the columns of colors its
%                  pattern sets; a floor's painted regions are not its
%                  own), u and v (the centres of its cells on their
%                  surface's pattern, each once), centre (int32, each
%                  vertex's centre) and pattern (as read; a color and
%                  tile as the stripes or checkers they make, a post's
%                  colours as stripes of period 1 round its sides): what
%                  zelganRepaint needs to repaint it in place
%
%   Patterns.  A pattern is a struct with
%     kind    'stripes', 'checkers' or 'plain'
%     color   K x 3 colours taken in turn (one for 'plain')
%     period  width of a stripe, side of a square, in world units
%     angle   radians (default 0): stripes change colour along the direction
%             angle from the surface's u axis towards its v axis, checkers
%             are turned by it
%   laid from the surface's origin: a floor's u and v are x and y from its
%   first corner (xmin, ymin), a wall's u runs from its 'from' end and its v
%   up from its base, so on a wall angle 0 gives upright stripes and pi/2
%   level ones.  Stripes and checkers along the axes (angle a whole number
%   of pi/2) are exact: the surface is cut at every period, as at every
%   tile.  At other angles the surface is cut into cells at most a tenth of
%   the period wide, each the colour at its centre: the edges are drawn as
%   stairs of steps at most period/10.  Several surfaces may share a name
%   if they look alike (the same pattern, or color and tile): they are
%   repainted together, each from its own origin.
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
%   A world may have at most 10^7 vertices (about 0.7 GB with its colours
%   and triangles, far more than a frame can draw), and an upright surface
%   at most 10^5 rows.  zelganWorld works out how many vertices the
%   description makes before it builds anything and refuses more, naming
%   the count, the surface that makes the most and what cuts it so finely:
%   its tile, maxAngle (with bodyRadius and eyeHeight) or a post's sides.
%   Lengths and coordinates must lie within 10^6 of 0, where a double still
%   places a vertex to 10^-10; a surface, and a tile, must span more than
%   10^-9 of its coordinates (and of 1).  Building takes time linear in the
%   surfaces: every kind is cut all at once, and the walls of one base and
%   height, and the posts cut alike, are built together.
%
%   Errors name the field: zelganWorld:arguments (not one struct),
%   zelganWorld:field (an unknown field, a missing required field, a
%   pattern beside a color or tile), zelganWorld:class (a value
%   that is not real numbers, a name that is not text), zelganWorld:shape (a
%   value of the wrong size), zelganWorld:value (not finite, beyond 10^6, a
%   size that is not positive, an empty area (its minimum not below its
%   maximum), a surface or tile too small beside its coordinates to cut, a
%   wall too low beside its base, rows too thin for a double at their
%   height, a colour outside 0 to 1, a repeated region name, maxAngle not
%   below pi, sides not a whole number from 3, a pattern's kind unknown or
%   its period not above 0, surfaces of one name that look otherwise) and
%   zelganWorld:budget (more than 10^7 vertices, more than 10^5 rows on an
%   upright surface).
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
%   See also zelganRepaint, zelganFrameStep, zelganWallOutlines, zelganMoveGuard.

  if nargin ~= 1 || ~isstruct(description) || numel(description) ~= 1
    error('zelganWorld:arguments', 'syntax: world = zelganWorld(description), description one struct');
  end
  [settings, regions, floors, walls, posts] = readWorldDescription(description);
  world.bodyRadius = settings.bodyRadius;
  world.eyeHeight = settings.eyeHeight;
  world.start = settings.start;
  world.moveResolution = settings.moveResolution;

  % the longest edge allowed at distance 1 from the eye; cells are squares
  % at most this long on the diagonal
  view.edgePerDistance = 2 * tan(settings.maxAngle / 2);
  view.maxAngle = settings.maxAngle;
  view.eyeHeight = world.eyeHeight;
  view.bodyRadius = world.bodyRadius;
  % every surface is cut (its rows and columns worked out) before any is
  % built, so that a description over the budget is refused at once
  tally = struct('vertices', 0, 'most', 0, 'mostName', '', 'mostCause', '');
  [floorCuts, tally] = cutFloors(floors, regions, view, tally);
  [wallCuts, tally] = cutWalls(walls, view, tally);
  [postCuts, tally] = cutPosts(posts, view, tally);

  % surfaces follow one another: floors, walls, posts, each in its order.
  % Like surfaces are built together, one block each, and written here:
  % the output arrays, handed to a function, would be copied on every write
  counts = [floorCuts.vertexCounts; wallCuts.vertexCounts; postCuts.vertexCounts];
  triangleCounts = [floorCuts.triangleCounts; wallCuts.triangleCounts; postCuts.triangleCounts];
  firstVertex = cumsum([0; counts(1:end - 1)]);
  firstTriangle = cumsum([0; triangleCounts(1:end - 1)]);
  world.vertices = zeros(3, sum(counts));
  world.triangles = zeros(3, sum(triangleCounts), 'int32');
  world.colors = zeros(3, sum(counts));
  places = struct('firstVertex', firstVertex, 'firstTriangle', firstTriangle);
  pieces = cell(0, 4);               % named surfaces' vertices, as blocks give them
  blocks = [ones(floors.count, 1), (1:floors.count)'
            2 * ones(numel(wallCuts.groups), 1), (1:numel(wallCuts.groups))'
            3 * ones(numel(postCuts.builds), 1), (1:numel(postCuts.builds))'];
  for b = 1:size(blocks, 1)
    switch blocks(b, 1)
      case 1
        block = floorBlock(floors, floorCuts, blocks(b, 2), places);
      case 2
        block = wallBlock(walls, wallCuts, blocks(b, 2), places, floors.count);
      case 3
        block = postBlock(posts, postCuts, blocks(b, 2), places, floors.count + walls.count);
    end
    world.vertices(1, block.into) = block.x(:);
    world.vertices(2, block.into) = block.y(:);
    world.vertices(3, block.into) = block.z(:);
    for k = 1:3
      world.colors(k, block.into) = block.palette(block.colorRow(:), k);
    end
    world.triangles(:, block.triangleInto) = block.triangles;
    if isfield(block, 'surfaceOf')
      mine = find(block.surfaceOf(:) > 0);
      pieces(end + 1, :) = {block.surfaceOf(mine), block.into(mine), block.u(mine), block.v(mine)}; %#ok<AGROW>
    end
  end
  world.vertexCount = size(world.vertices, 2);
  world.triangleCount = size(world.triangles, 2);
  world.enabled = true(1, world.triangleCount);
  world.walls = [walls.from, walls.to; posts.centre, posts.centre];
  radii = [world.bodyRadius * ones(walls.count, 1); posts.radius + world.bodyRadius];
  [o.endpoints, o.radius2, o.angle, o.border1, o.border2] = zelganWallOutlines(world.walls, radii);
  world.outlines = o;
  world.regions = regions;
  if ~isempty(pieces)
    world.surfaces = namedSurfaces(pieces, floors, walls, posts);
  end
  world.pose = [world.start(1:2), world.eyeHeight, world.start(3)];
end

function surfaces = namedSurfaces(pieces, floors, walls, posts)
  % one entry per name, in the order the names first come (floors, walls,
  % posts): the name, the vertices whose colours its pattern sets (int32,
  % rising column indices of world.colors), the cells' centres on their
  % own surface's pattern (u and v: each place once, as the corners of a
  % cell share it, so that a repaint works out half as many), the centre
  % of each vertex, and the pattern its surfaces share
  names = [floors.names; walls.names; posts.names];
  patterns = [floors.patterns; walls.patterns; posts.patterns];
  owner = vertcat(pieces{:, 1});
  into = [pieces{:, 2}];
  u = vertcat(pieces{:, 3});
  v = vertcat(pieces{:, 4});
  present = unique(owner);
  [~, first, byName] = unique(names(present), 'first');
  [~, nameOrder] = sort(first);
  surfaces = struct('name', {}, 'vertices', {}, 'u', {}, 'v', {}, 'centre', {}, 'pattern', {});
  for k = 1:numel(nameOrder)
    members = present(byName == nameOrder(k));
    mine = find(ismember(owner, members));
    [~, rising] = sort(into(mine));
    mine = mine(rising);
    [centres, ~, centre] = unique([u(mine), v(mine)], 'rows');
    surfaces(k) = struct('name', names{members(1)}, 'vertices', int32(into(mine)), 'u', centres(:, 1)', ...
                         'v', centres(:, 2)', 'centre', int32(centre(:)'), 'pattern', patterns{members(1)});
  end
end

function count = vertexBudget()
  % the most vertices a world may have: with their colours and triangles
  % some 0.7 GB, far more than a frame can draw
  count = 1e7;
end

% ---- cutting: every surface's rows and columns, counted against the budget

function tally = charge(tally, count, exact, name, single, cause)
  % adds count vertices, of one surface or of several, to the world's, or
  % when not exact checks that at least so many more still fit; single is
  % the most one surface of them makes, name that surface and cause
  % ({function, arguments...}, worded only for an error) what cuts it.
  % Over the budget it refuses, naming the count and the surface that
  % makes the most
  total = tally.vertices + count;
  if total <= vertexBudget()
    if exact
      tally.vertices = total;
      if single > tally.most
        tally.most = single;
        tally.mostName = name;
        tally.mostCause = cause;
      end
    end
    return;
  end
  amount = sprintf('%.0f', total);
  if ~exact
    amount = sprintf('at least %.4g', total);
  end
  if single > tally.most
    tally.mostName = name;
    tally.mostCause = cause;
  end
  error('zelganWorld:budget', ['the description would make %s vertices, more than the %d a world ' ...
                               'may have; the most on one surface, %s: %s'], ...
        amount, vertexBudget(), tally.mostName, feval(tally.mostCause{:}));
end

function cause = cellCause(byTile, tileName, tile, side, view)
  % what sets the width of a surface's cells: its tile, or maxAngle there
  if byTile
    cause = sprintf('%s = %g sets its cells', tileName, tile);
  else
    cause = sprintf('maxAngle = %g, with bodyRadius = %g and eyeHeight = %g, cuts it into cells %.3g wide', ...
                    view.maxAngle, view.bodyRadius, view.eyeHeight, side);
  end
end

function cause = rowCause(view)
  cause = sprintf('maxAngle = %g, with bodyRadius = %g and eyeHeight = %g, cuts it into rows', ...
                  view.maxAngle, view.bodyRadius, view.eyeHeight);
end

function cause = sidesCause(name, sides)
  cause = sprintf('%s.sides = %g', name, sides);
end

function [cut, tally] = cutFloors(floors, regions, view, tally)
  % every floor's columns at once, then its rows, each cut at its own
  % distance from the eye and at every painted region's borders
  painted = regions(~cellfun('isempty', {regions.color}));
  areas = reshape([painted.area], 4, [])';
  cut.paintedAreas = areas;
  cut.paintedColors = vertcat(painted.color);
  count = floors.count;
  [cut.xs, cut.ys] = deal(cell(count, 1));
  cut.vertexCounts = zeros(count, 1);
  cut.triangleCounts = zeros(count, 1);
  if count == 0
    return;
  end
  area = floors.area';
  side = cellSide(abs(view.eyeHeight - floors.height'), view);
  % a pattern's period cuts along the axes it changes on, or caps the
  % cells of one at an angle
  longest = min(side, floors.longest');
  byPattern = longest < side;
  % the fewest vertices each can have, counted before any is cut
  [across, byTileX] = fewestCuts(area(2, :) - area(1, :), floors.cutU', longest);
  [along, byTileY] = fewestCuts(area(4, :) - area(3, :), floors.cutV', longest);
  byTile = byTileX | byTileY | byPattern;
  [most, k] = max(across .* along);
  tileName = @(k) periodName('floors', k, floors.patterned(k));
  cause = @(k) {@cellCause, byTile(k), tileName(k), floors.terms.period(k), longest(k), view};
  tally = charge(tally, sum(across .* along), false, sprintf('floors(%d)', k), most, cause(k));
  areaName = @(k) sprintf('floors(%d).area', k);
  [xs, nx] = cuts(area(1, :), area(2, :), floors.cutU', areas(:, 1:2)', longest, areaName, tileName);
  [ys, ny] = cuts(area(3, :), area(4, :), floors.cutV', areas(:, 3:4)', longest, areaName, tileName);
  cut.xs = mat2cell(xs, 1, nx)';
  cut.ys = mat2cell(ys, 1, ny)';
  cut.vertexCounts = (nx .* ny)';
  cut.triangleCounts = (2 * (nx - 1) .* (ny - 1))';
  [most, k] = max(cut.vertexCounts);
  tally = charge(tally, sum(cut.vertexCounts), true, sprintf('floors(%d)', k), most, cause(k));
end

function name = periodName(list, k, patterned)
  % what sets the cells of a surface: its tile or its pattern's period
  name = sprintf('%s(%d).tile', list, k);
  if patterned
    name = sprintf('%s(%d).pattern.period', list, k);
  end
end

function cut = groupCuts(key, names)
  % surfaces whose key rows hold the same bits are cut alike: each group
  % lists its members in their order, the first naming the group, and has
  % a cell for each of the named cuts; every surface its group, and a count
  % of vertices and triangles
  cut.groups = {};
  cut.groupOf = zeros(size(key, 1), 1);
  cut.vertexCounts = zeros(size(key, 1), 1);
  cut.triangleCounts = zeros(size(key, 1), 1);
  if ~isempty(key)
    bits = reshape(typecast(key(:), 'uint64'), size(key));
    [~, ~, group] = unique(bits, 'rows');
    cut.groupOf = group(:);
    [sortedGroup, order] = sort(group(:));
    starts = [find([true; diff(sortedGroup) ~= 0]); numel(order) + 1];
    cut.groups = arrayfun(@(g) order(starts(g):starts(g + 1) - 1), 1:numel(starts) - 1, 'UniformOutput', false);
  end
  for k = 1:numel(names)
    cut.(names{k}) = cell(numel(cut.groups), 1);
  end
end

function [h, tally] = cutRows(bottom, top, columns, view, tally, name)
  % the row borders of the upright surfaces from bottom to top, the fewest
  % of them with columns columns counted against the budget
  [h, count] = rowCuts(bottom, top, cellSide(0, view), view, vertexBudget() / columns, name);
  if isempty(h)
    tally = charge(tally, columns * count, false, name, columns * count, {@rowCause, view});
  end
end

function [cut, tally] = cutWalls(walls, view, tally)
  % the columns of every wall at once: their cut points (cut.s, shares of
  % each wall's length) one wall after another, owner naming the wall of
  % each.  Walls of the same base and height share their rows.  Values per
  % wall are rows here, so that indexing them keeps them rows
  side = cellSide(0, view);
  count = walls.count;
  cut.groups = {};
  cut.vertexCounts = zeros(count, 1);
  cut.triangleCounts = zeros(count, 1);
  if count == 0
    return;
  end
  len = walls.length';
  tile = walls.cutU';
  base = walls.base';
  top = base + walls.height';
  bad = find(~(top > base), 1);
  if ~isempty(bad)
    error('zelganWorld:value', 'walls(%d).height (%g) vanishes beside its base (%g)', bad, walls.height(bad), base(bad));
  end
  % a pattern's period cuts along the axes it changes on, or caps the
  % cells of one at an angle, across and up
  longest = min(side, walls.longest');
  byTile = longest < side;
  rowStep = min(walls.cutV', walls.longest');
  tileName = @(k) periodName('walls', k, walls.patterned(k));
  rowsByPattern = 1 + (top - base) ./ rowStep;
  bad = find(rowsByPattern > rowLimit(), 1);
  if ~isempty(bad)
    error('zelganWorld:budget', '%s would be cut into more than %d rows, the most an upright surface may have: %s', ...
          sprintf('walls(%d)', bad), rowLimit(), cellCause(true, tileName(bad), walls.terms.period(bad), 0, view));
  end
  % the fewest vertices each wall can have, counted before any is cut
  [columns, byColumns] = fewestCuts(len, tile, longest);
  byTile = byTile | byColumns;
  fewest = max([2 * ones(size(len)); fewestRows(base, top, view); rowsByPattern], [], 1) .* columns;
  [most, w] = max(fewest);
  cause = @(w) {@cellCause, byTile(w), tileName(w), walls.terms.period(w), longest(w), view};
  tally = charge(tally, sum(fewest), false, sprintf('walls(%d)', w), most, cause(w));
  [cut.s, columns, cut.owner] = cuts(0, len, tile, [], longest, @(k) sprintf('walls(%d)', k), tileName);
  before = cumsum([0, columns(1:end - 1)]);
  cut.column = (1:numel(cut.s)) - before(cut.owner) - 1;        % from 0 in its wall
  cut.s = cut.s ./ len(cut.owner);
  % a column's colour is that of the cells to its right, its u their
  % middle's distance from the wall's 'from' end; a wall's last column,
  % never a third vertex, takes its left neighbour's.  Walls whose
  % pattern changes up the wall (byRow) are coloured vertex by vertex
  [cut.palette, cut.firstColor] = stackColors(walls.colors);
  left = cut.owner(1:end - 1);
  cut.u = (cut.s(1:end - 1) + cut.s(2:end)) / 2 .* len(left);
  cut.last = cumsum(columns);
  cut.u(cut.last) = cut.u(cut.last - 1);
  cut.terms = walls.terms;
  cut.colorRow = cut.firstColor(cut.owner) + colorRows(termsOf(walls.terms, cut.owner), cut.u, 0);
  cut.byRow = walls.terms.sin ~= 0 | walls.terms.checker;
  cut.named = ~cellfun('isempty', walls.names);
  % rows, cut once for each base, height and pattern's rows, whose walls
  % are built together
  rows = groupCuts([walls.base, walls.height, walls.cutV, walls.longest], {'h'});
  cut.groups = rows.groups;
  rowCount = zeros(1, count);
  for r = 1:numel(rows.groups)
    members = rows.groups{r};
    [~, m] = min(columns(members));
    k = members(m);
    [rows.h{r}, tally] = cutRows(base(k), top(k), columns(k), view, tally, sprintf('walls(%d)', k));
    if isfinite(rowStep(k))
      rows.h{r} = cuts(base(k), top(k), walls.cutV(k), rows.h{r}, walls.longest(k), ...
                       @(j) sprintf('walls(%d).height', k), @(j) tileName(k));
    end
    rowCount(members) = numel(rows.h{r});
  end
  cut.h = rows.h;
  [~, order] = sort(rows.groupOf(cut.owner(:)));
  cut.pointsOf = mat2cell(order', 1, accumarray(rows.groupOf, columns')');
  cut.vertexCounts = (columns .* rowCount)';
  cut.triangleCounts = (2 * (columns - 1) .* (rowCount - 1))';
  [most, w] = max(cut.vertexCounts);
  cause = cause(w);
  if rowCount(w) > columns(w)
    cause = {@rowCause, view};
  end
  tally = charge(tally, sum(cut.vertexCounts), true, sprintf('walls(%d)', w), most, cause);
end

function [cut, tally] = cutPosts(posts, view, tally)
  % posts of the same radius, height and sides share their cut, all cut at
  % once, and all of the same height their rows.  Each side is a chord
  % between two corners, cut on its own so that the corners stay vertices;
  % the rim is cut finely enough for the lid as well, whose cells are
  % skewed, not square: sides of half the longest edge keep their diagonals
  % within it.  Sides and lid share the rim's columns.  Values per group
  % are rows here
  cut = groupCuts([posts.radius, posts.height, posts.sides], {'along', 'h', 'ring'});
  cut.builds = {};
  if isempty(cut.groups)
    return;
  end
  first = cellfun(@(members) members(1), cut.groups);
  members = cellfun('prodofsize', cut.groups);
  radius = posts.radius(first)';
  height = posts.height(first)';
  sides = posts.sides(first)';
  lidCell = cellSide(abs(view.eyeHeight - height), view) / sqrt(2);
  sideLength = 2 * radius .* sin(pi ./ sides);
  longest = min(cellSide(0, view), lidCell);
  % the fewest vertices each can have, counted before any is cut: at least
  % two rows of sides and two rings of lid round every column
  along = fewestCuts(sideLength, Inf, longest);
  columns = sides .* max(1, along - 1) + 1;
  fewest = columns .* (max(2, fewestRows(0, height, view)) + 2);
  [most, g] = max(fewest);
  tally = charge(tally, sum(fewest .* members), false, sprintf('posts(%d)', first(g)), most, ...
                 postCause(first(g), sides(g), along(g), longest(g), view));
  name = @(g) sprintf('a side of posts(%d) (its radius and sides)', first(g));
  [points, along, owner] = cuts(0, sideLength, Inf, [], longest, name, []);
  cut.along = mat2cell(points ./ sideLength(owner), 1, along)';
  columns = sides .* (along - 1) + 1;
  % rows, cut once for each height
  rows = groupCuts(height', {'h'});
  rowCount = zeros(1, numel(cut.groups));
  for r = 1:numel(rows.groups)
    same = rows.groups{r};
    [~, m] = min(columns(same));
    [rows.h{r}, tally] = cutRows(0, height(same(1)), columns(same(m)), view, tally, ...
                                 sprintf('posts(%d)', first(same(m))));
    cut.h(same) = rows.h(r);
    rowCount(same) = numel(rows.h{r});
  end
  [points, rings] = cuts(0, 1, Inf, [], lidCell ./ radius, @(g) sprintf('posts(%d).radius', first(g)), []);
  cut.ring = mat2cell(points, 1, rings)';
  each = columns .* (rowCount + rings);
  [most, g] = max(each);
  for k = 1:numel(cut.groups)
    cut.vertexCounts(cut.groups{k}) = each(k);
    cut.triangleCounts(cut.groups{k}) = 2 * (columns(k) - 1) * (rowCount(k) - 1 + rings(k) - 1);
  end
  tally = charge(tally, sum(each .* members), true, sprintf('posts(%d)', first(g)), most, ...
                 postCause(first(g), sides(g), along(g), longest(g), view));
  % posts cut into as many sides, pieces, rows and rings are built together
  builds = groupCuts([sides; along; height; rings]', {});
  cut.builds = builds.groups;
end

function cause = postCause(p, sides, along, longest, view)
  % what cuts a post so finely: its sides, when each is one piece, or
  % maxAngle
  if along <= 2
    cause = {@sidesCause, sprintf('posts(%d)', p), sides};
  else
    cause = {@cellCause, false, '', 0, longest, view};
  end
end

function side = cellSide(distance, view)
  % a square cell whose diagonal is the longest edge allowed at each
  % distance; at distance 0, the body radius
  distance(distance <= 0) = view.bodyRadius;
  side = distance * view.edgePerDistance / sqrt(2);
end

function count = fewestRows(bottom, top, view)
  % no row of an upright surface is taller than edgePerDistance times its
  % distance from the eye at its near end, which gives the fewest rows
  % there can be
  [e, b, eyeHeight] = deal(view.edgePerDistance, view.bodyRadius, view.eyeHeight);
  eye = min(max(eyeHeight, bottom), top);
  count = 1 + (asinh((top - eyeHeight) / b) - asinh((eye - eyeHeight) / b) + ...
               asinh((eyeHeight - bottom) / b) - asinh((eyeHeight - eye) / b)) / e;
end

function limit = rowLimit()
  % rows are cut one by one: a bound on them bounds the time
  limit = 1e5;
end

function [z, count] = rowCuts(bottom, top, width, view, limit, name)
  % row borders of an upright surface whose cells are at most width wide.
  % A row is seen from no nearer than the body radius across and its gap to
  % the eye's height up or down, so rows away from the eye's height grow as
  % tall as keeps their diagonals within the longest edge allowed there.
  % Over limit rows, z is empty and count a lower bound; over rowLimit
  % rows, an error
  [e, b, eyeHeight] = deal(view.edgePerDistance, view.bodyRadius, view.eyeHeight);
  eye = min(max(eyeHeight, bottom), top);
  count = fewestRows(bottom, top, view);
  z = [];
  if count > rowLimit()
    tooManyRows(name, view);
  end
  if count > limit
    return;
  end
  limit = min(limit, rowLimit());
  up = [eye, zeros(1, 15)];
  n = 1;
  while up(n) < top && n <= limit
    if n == numel(up), up(2 * n) = 0; end     % room doubles when full
    gap = up(n) - eyeHeight;
    up(n + 1) = min(top, up(n) + sqrt((e * hypot(b, gap)) ^ 2 - width ^ 2));
    n = n + 1;
    if up(n) == up(n - 1), stalled(name, up(n)); end
  end
  down = [eye, zeros(1, 15)];
  m = 1;
  while down(m) > bottom && n + m <= limit
    if m == numel(down), down(2 * m) = 0; end
    gap = eyeHeight - down(m);
    down(m + 1) = max(bottom, down(m) - sqrt((e * hypot(b, gap)) ^ 2 - width ^ 2));
    m = m + 1;
    if down(m) == down(m - 1), stalled(name, down(m)); end
  end
  count = n + m - 1;
  if up(n) < top || down(m) > bottom
    count = count + 1;                         % stopped at the limit: more to come
    if count > rowLimit()
      tooManyRows(name, view);
    end
    return;
  end
  z = [down(m:-1:2), up(1:n)];
end

function tooManyRows(name, view)
  error('zelganWorld:budget', '%s would be cut into more than %d rows, the most an upright surface may have: %s', ...
        name, rowLimit(), rowCause(view));
end

function stalled(name, z)
  error('zelganWorld:value', ['%s cannot be cut into rows as thin as maxAngle and bodyRadius ask ' ...
                              'at height %g: a double there is coarser'], name, z);
end

function [points, count, owner] = cuts(first, last, tile, borders, longest, sizeName, tileName)
  % cut positions of segments, each from first to last: every tile border,
  % every one of the borders within, and between them evenly, no piece
  % longer than longest.  first, last, tile and longest hold a value per
  % segment, or one for all; points holds every segment's positions, one
  % segment after another, owner the segment of each and count how many
  % each has.  The caller has counted the fewest there can be (fewestCuts)
  % against the budget.  sizeName(k) and tileName(k) name segment k
  n = max([numel(first), numel(last), numel(tile), numel(longest)]);
  [first, last, tile, longest] = deal(spread(first, n), spread(last, n), spread(tile, n), spread(longest, n));
  span = last - first;
  tolerance = 1e-9 * max(1, abs(last));
  [~, ~, tiles] = fewestCuts(span, tile, longest);
  bad = find(tile <= tolerance, 1);
  if ~isempty(bad)
    error('zelganWorld:value', '%s (%g) is too small to cut beside %g: it must be over 10^-9 of that', ...
          tileName(bad), tile(bad), max(1, abs(last(bad))));
  end
  % marks: each segment's ends, its tile borders and the borders within it
  % (a range of them sorted), sorted in it, ties keeping that order; those
  % closer than the tolerance merged, its end staying where it is
  [tileOwner, k] = expand(tiles);
  borders = sort(reshape(borders, 1, []));
  from = countBelow(borders, first, false) + 1;
  [borderOwner, j] = expand(max(0, countBelow(borders, last, true) - from + 1));
  markOwner = [1:n, 1:n, tileOwner, borderOwner];
  marks = [first, last, first(tileOwner) + tile(tileOwner) .* k, borders(from(borderOwner) + j - 1)];
  within = marks >= first(markOwner) & marks <= last(markOwner);
  [marks, markOwner] = deal(marks(within), markOwner(within));
  [~, order] = sort(marks);
  [~, inSegment] = sort(markOwner(order));
  order = order(inSegment);
  [marks, markOwner] = deal(marks(order), markOwner(order));
  keep = [true, diff(marks) > tolerance(markOwner(2:end))] | [true, diff(markOwner) ~= 0];
  [marks, markOwner] = deal(marks(keep), markOwner(keep));
  markCount = runLengths(markOwner);
  bad = find(markCount < 2, 1);
  if ~isempty(bad)
    error('zelganWorld:value', '%s spans %g, too small to cut beside %g: it must be over 10^-9 of that', ...
          sizeName(bad), span(bad), max(1, abs(last(bad))));
  end
  marks(cumsum(markCount)) = last;
  % between marks of a segment, even pieces no longer than longest: piece
  % j of p after mark k lies at marks(k) + width * j / p
  gap = find(markOwner(1:end - 1) == markOwner(2:end));
  width = marks(gap + 1) - marks(gap);
  pieces = max(1, ceil(width ./ longest(markOwner(gap)) - 1e-9));
  [piece, j] = expand(pieces);
  inner = markOwner(gap(piece));
  count = runLengths(inner) + 1;
  % each segment starts at its first
  points = zeros(1, sum(count));
  owner = expand(count);
  points(cumsum(count) - count + 1) = first;
  points((1:numel(piece)) + inner) = marks(gap(piece)) + width(piece) .* j ./ pieces(piece);
end

function below = countBelow(sorted, x, orAt)
  % how many of the sorted values lie below each x, or at it (orAt): in
  % one sort of both, the k-th x in order has that many values before it
  if orAt
    [~, order] = sort([sorted, x]);                % a tie puts the value first
    isX = order > numel(sorted);
    which = order(isX) - numel(sorted);
  else
    [~, order] = sort([x, sorted]);                % a tie puts x first
    isX = order <= numel(x);
    which = order(isX);
  end
  below = zeros(size(x));
  below(which) = find(isX) - (1:numel(x));
end

function lengths = runLengths(owner)
  % how many of each owner, owners sorted and none missing
  lengths = diff([0, find([owner(2:end) ~= owner(1:end - 1), true])]);
end

function [count, byTile, tiles] = fewestCuts(span, tile, longest)
  % the fewest cut positions over a span: its tile borders, or one per
  % longest piece; byTile when the tile cuts more finely
  tiles = zeros(size(span));
  tiled = isfinite(tile);
  tiles(tiled) = floor(span(tiled) ./ tile(tiled));
  byTile = tiles > span ./ longest;
  count = 1 + max(tiles, span ./ longest);
end

function values = spread(values, n)
  % one value per segment: a single one repeated, its bits kept (-0 stays)
  values = reshape(values, 1, []);
  if numel(values) == 1
    values = values(ones(1, n));
  end
end

% ---- building the cut surfaces into the scene -------------------------------

function block = laid(block, surfaces, places, template)
  % where a block of like surfaces goes: into, the vertices of each surface
  % after the one before; its triangles, the template (one surface's,
  % zero-based) laid on each, and triangleInto.  Surfaces that follow one
  % another fill one range, written without an index of every element
  first = reshape(places.firstVertex(surfaces), 1, []);
  firstTriangle = reshape(places.firstTriangle(surfaces), 1, []);
  block.triangles = reshape(reshape(template, [], 1) + int32(first), 3, []);
  block.into = spans(first, size(block.x, 1), numel(block.x));
  block.triangleInto = spans(firstTriangle, size(template, 2), size(block.triangles, 2));
end

function into = spans(first, each, count)
  % first(k) + 1 to first(k) + each for every k: one range when they follow
  % one another
  if all(diff(first) == each)
    into = first(1) + 1:first(1) + count;
  else
    into = reshape(first + (1:each)', 1, []);
  end
end

function [owner, within] = expand(counts)
  % owner(k) = i for counts(i) elements in turn, within(k) = 1, 2, ... in each
  counts = reshape(counts, 1, []);
  starts = cumsum(counts) - counts + 1;
  nonzero = find(counts > 0);
  step = zeros(1, sum(counts));
  step(starts(nonzero)) = diff([0, nonzero]);
  owner = cumsum(step);
  within = (1:numel(owner)) - starts(owner) + 1;
end

function triangles = gridTriangles(rows, columns)
  % two triangles per cell of a grid of rows x columns points, numbered
  % down the columns from 0.  Both triangles of a cell end on its first
  % corner a, the vertex that carries the cell's colour: vertex (i, j) is
  % the first corner of cell (i, j); b is below it, d beside it, c across
  a = reshape(int32(0:rows * columns - 1), rows, columns);
  a = reshape(a(1:end - 1, 1:end - 1), 1, []);
  b = 1; c = rows + 1; d = rows;
  triangles = reshape(a + int32([b; c; 0; c; d; 0]), 3, []);
end

function index = columnCells(rows, columns)
  % for every vertex of a grid whose cells' colours change only from column
  % to column, the column of cells whose colour it carries: with flat
  % shading the last row and column are never a third vertex, any colour
  index = min(ceil((1:rows * columns) / rows), columns - 1);
end

function block = floorBlock(floors, cut, k, places)
  % floor k as a grid, patterned from its first corner, painted regions
  % over.  Each cell's colour is the pattern's at its centre
  xs = cut.xs{k};
  ys = cut.ys{k}';
  area = floors.area(k, :);
  colors = floors.colors{k};
  X = xs(ones(numel(ys), 1), :);
  Y = ys(:, ones(1, numel(xs)));
  cx = (xs(1:end - 1) + xs(2:end)) / 2;
  cy = (ys(1:end - 1) + ys(2:end)) / 2;
  u = cx(ones(numel(cy), 1), :) - area(1);
  v = cy(:, ones(1, numel(cx))) - area(3);
  checker = colorRows(termsOf(floors.terms, k), u, v);
  % a painted region covers the cells whose centres lie inside it: the
  % rows and columns of cells between its borders.  Its colour follows the
  % pattern's in the palette.  Only regions over the floor can
  a = cut.paintedAreas;
  over = find(a(:, 1) < area(2) & a(:, 2) > area(1) & a(:, 3) < area(4) & a(:, 4) > area(3))';
  for r = over
    checker(cy > a(r, 3) & cy < a(r, 4), cx > a(r, 1) & cx < a(r, 2)) = size(colors, 1) + r;
  end
  % with flat shading the last row and column are never a third vertex:
  % they repeat the cells before them
  block = struct('x', X(:), 'y', Y(:), 'z', floors.height(k) * ones(numel(X), 1), ...
                 'palette', [colors; cut.paintedColors], 'colorRow', checker([1:end, end], [1:end, end]));
  if ~isempty(floors.names{k})
    % the pattern's cells: not those painted over
    block.u = u([1:end, end], [1:end, end]);
    block.v = v([1:end, end], [1:end, end]);
    block.surfaceOf = k * (block.colorRow <= size(colors, 1));
  end
  block = laid(block, k, places, gridTriangles(numel(ys), numel(xs)));
end

function block = wallBlock(walls, cut, r, places, before)
  % the walls of row group r at once, each along its own line: the rows
  % down every one of their columns, wall after wall
  points = cut.pointsOf{r};
  s = cut.s(points);
  wall = cut.owner(points);
  h = cut.h{r}';
  rows = numel(h);
  from = walls.from(wall, :)';
  along = walls.to(wall, :)' - from;
  x = from(1, :) + s .* along(1, :);
  y = from(2, :) + s .* along(2, :);
  colorRow = cut.colorRow(points);
  block = struct('x', x(ones(rows, 1), :), 'y', y(ones(rows, 1), :), 'z', h(:, ones(1, numel(s))), ...
                 'palette', cut.palette, 'colorRow', colorRow(ones(rows, 1), :));
  named = cut.named(wall);
  if any(cut.byRow(wall)) || any(named)
    % each vertex's place on its wall's pattern: u across, v up from the
    % base, at the middle of the cell it colours (the top row's below it)
    v = (h(1:end - 1) + h(2:end)) / 2 - walls.base(wall(1));
    v = v([1:end, end]);
    u = cut.u(points);
    [block.u, block.v] = deal(u(ones(rows, 1), :), v(:, ones(1, numel(s))));
    if any(cut.byRow(wall))
      block.colorRow = cut.firstColor(wall) + colorRows(termsOf(cut.terms, wall), block.u, block.v);
    end
    block.surfaceOf = (before + wall) .* reshape(named, 1, []);
    block.surfaceOf = block.surfaceOf(ones(rows, 1), :);
  end
  % a column's first vertex; the cells right of every column but a wall's
  % last, two triangles each, both ending on the cell's first corner a,
  % which carries its colour; b is below a, d beside it, c across
  first = reshape(places.firstVertex(before + wall), 1, []) + cut.column(points) * rows;
  block.into = spans(first, rows, numel(block.x));
  hasCells = true(size(points));
  hasCells(ismember(points, cut.last)) = false;
  a = int32(first(hasCells)) + int32(0:rows - 2)';
  block.triangles = reshape(a(:)' + int32([1; rows + 1; 0; rows + 1; rows; 0]), 3, []);
  firstTriangle = reshape(places.firstTriangle(before + wall(hasCells)), 1, []) + ...
                  2 * (rows - 1) * cut.column(points(hasCells));
  block.triangleInto = spans(firstTriangle, 2 * (rows - 1), size(block.triangles, 2));
end

function rows = colorRows(terms, u, v)
  % which of its pattern's colours, 1 to K, each point of a surface takes
  rows = mod(patternCells(terms, u, v), terms.count) + 1;
end

function picked = termsOf(terms, which)
  % the pattern terms of the surfaces which, one after another in a row
  picked = structfun(@(values) reshape(values(which), 1, []), terms, 'UniformOutput', false);
end

function [palette, firstRow, count] = stackColors(colors)
  % the colours of several surfaces in one palette: surface k's K x 3 rows
  % follow firstRow(k)
  palette = vertcat(colors{:});
  count = cellfun('size', colors(:)', 1);
  firstRow = cumsum([0, count(1:end - 1)]);
end

function block = postBlock(posts, cut, b, places, before)
  % the posts of build b, cut into as many sides, pieces, rows and rings:
  % sides and lid round each one's rim, about its own centre.  Side k takes
  % colour mod(k - 1, K) + 1; the lid, rings from the centre out to the
  % same points round the rim, colour 1
  members = sort(vertcat(cut.groups{cut.builds{b}}));
  group = cut.groupOf(members);
  along = vertcat(cut.along{group});
  ring = vertcat(cut.ring{group});
  h = cut.h{group(1)}';
  sides = posts.sides(members(1));
  corner = 2 * pi * (0:sides) / sides;
  pieces = size(along, 2) - 1;
  % column k lies on side sideOf(k), at f of the way from its corner
  step = 0:sides * pieces - 1;
  sideOf = [floor(step / pieces), sides - 1];
  f = [along(:, mod(step, pieces) + 1), ones(numel(members), 1)];
  radius = posts.radius(members);
  rimX = radius .* ((1 - f) .* cos(corner(sideOf + 1)) + f .* cos(corner(sideOf + 2)));
  rimY = radius .* ((1 - f) .* sin(corner(sideOf + 1)) + f .* sin(corner(sideOf + 2)));
  centre = posts.centre(members, :);
  x = centre(:, 1) + rimX;
  y = centre(:, 2) + rimY;
  columns = numel(sideOf);
  rings = size(ring, 2);
  [palette, firstColor, colorCount] = stackColors(posts.colors(members));
  colorRow = firstColor + mod(sideOf(1:end - 1)', colorCount) + 1;
  % vertex by vertex down each column: the sides' rows, then the lid's rings
  onSides = ceil((1:numel(h) * columns) / numel(h));
  onLid = ceil((1:rings * columns) / rings);
  R = ring(:, mod(0:rings * columns - 1, rings) + 1);
  lidX = centre(:, 1) + R .* (x(:, onLid) - centre(:, 1));
  lidY = centre(:, 2) + R .* (y(:, onLid) - centre(:, 2));
  z = [reshape(h(:, ones(1, columns)), [], 1); posts.height(members(1)) * ones(rings * columns, 1)];
  block = struct('x', [x(:, onSides), lidX]', 'y', [y(:, onSides), lidY]', ...
                 'z', z(:, ones(1, numel(members))), 'palette', palette, ...
                 'colorRow', [colorRow(columnCells(numel(h), columns), :); firstColor(ones(rings * columns, 1), :) + 1]);
  named = ~cellfun('isempty', posts.names(members));
  if any(named)
    % side k is stripe k - 1 of stripes one side wide, the lid stripe 0:
    % the colours of a post, as a pattern to repaint
    u = [sideOf(columnCells(numel(h), columns))' + 0.5; 0.5 * ones(rings * columns, 1)];
    block.u = u(:, ones(1, numel(members)));
    block.v = zeros(size(block.u));
    block.surfaceOf = (before + members(:)') .* named(:)';
    block.surfaceOf = block.surfaceOf(ones(numel(u), 1), :);
  end
  block = laid(block, before + members, places, [gridTriangles(numel(h), columns), ...
                                                 gridTriangles(rings, columns) + int32(numel(h) * columns)]);
end
