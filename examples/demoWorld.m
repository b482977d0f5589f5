function world = demoWorld()
%DEMOWORLD The demo's maze: a floor, walls of several colours and a goal marker.
%
%   world = demoWorld() returns a struct with
%     vertices     double 3 x N: world x, y (horizontal) and z (height)
%     triangles    int32 3 x T: zero-based vertex indices, one triangle per column
%     colors       double 3 x N: red, green, blue of each vertex (a triangle
%                  takes the colour of its third vertex)
%     enabled      logical 1 x T: every triangle enabled
%     walls        double W x 4: centre line of each wall, x1, y1, x2, y2
%     bodyRadius   the subject's radius, for the wall outlines
%     eyeHeight    height of the viewer's eye above the floor
%     start        the subject's start position and heading: x, y, heading
%     route        double 2 x K: the scripted route, one waypoint per column
%     goal         x, y of the goal marker

  world.vertices = zeros(3, 0);
  world.triangles = zeros(3, 0, 'int32');
  world.colors = zeros(3, 0);
  world.bodyRadius = 0.3;
  world.eyeHeight = 0.6;

  % an 8 x 8 room with a checkered floor
  for gx = -4:3
    for gy = -4:3
      shade = 0.35 + 0.15 * mod(gx + gy, 2);
      world = addQuad(world, [gx gx+1 gx+1 gx; gy gy gy+1 gy+1; 0 0 0 0], shade * [1 1 1]);
    end
  end

  % outer walls, then the maze's inner walls
  world.walls = [-4 -4 4 -4; 4 -4 4 4; 4 4 -4 4; -4 4 -4 -4; ...
                 -4 -1.5 1.5 -1.5; -1.5 1.5 4 1.5; 0 -4 0 -3; 1.5 -1.5 1.5 0];
  palette = [0.75 0.25 0.2; 0.25 0.6 0.3; 0.25 0.35 0.8; 0.8 0.65 0.2; ...
             0.6 0.3 0.7; 0.2 0.65 0.7; 0.85 0.45 0.15; 0.5 0.5 0.75];
  for w = 1:size(world.walls, 1)
    world = addWall(world, world.walls(w, :), 1.2, palette(w, :));
  end

  % the goal: a yellow post in the far corner
  world.goal = [3.2 3.2];
  world = addPost(world, world.goal, 0.25, 0.9, [1 0.9 0.1]);

  world.enabled = true(1, size(world.triangles, 2));
  % along the bottom corridor, up the right gap, back through the middle,
  % up the left gap and to the goal; the second waypoint lies behind the
  % short wall's end, so the walk slides round it
  world.start = [-3 -3 -pi / 2];
  world.route = [-3 -3; 0.6 -2.9; 2.8 -2.3; 2.8 0.6; -2.8 0.6; -2.8 2.7; 2.6 2.7]';
end

function world = addWall(world, line, height, color)
  % an upright wall, cut into tiles about half a unit wide so that curved
  % screens bend it smoothly
  len = hypot(line(3) - line(1), line(4) - line(2));
  pieces = max(1, ceil(len / 0.5));
  for k = 0:pieces - 1
    a = line(1:2) + (line(3:4) - line(1:2)) * k / pieces;
    b = line(1:2) + (line(3:4) - line(1:2)) * (k + 1) / pieces;
    for z = [0 height / 2]
      tile = [a(1) b(1) b(1) a(1); a(2) b(2) b(2) a(2); z z z + height / 2 z + height / 2];
      world = addQuad(world, tile, color * (0.85 + 0.15 * mod(k, 2)));
    end
  end
end

function world = addPost(world, centre, halfWidth, height, color)
  c = centre;
  h = halfWidth;
  corners = [c(1)-h c(2)-h; c(1)+h c(2)-h; c(1)+h c(2)+h; c(1)-h c(2)+h; c(1)-h c(2)-h];
  for k = 1:4
    a = corners(k, :);
    b = corners(k + 1, :);
    world = addQuad(world, [a(1) b(1) b(1) a(1); a(2) b(2) b(2) a(2); 0 0 height height], color);
  end
end

function world = addQuad(world, corners, color)
  % two triangles; the third vertex of each carries the colour
  offset = size(world.vertices, 2);
  world.vertices = [world.vertices, corners];
  world.triangles = [world.triangles, int32([0 0; 1 2; 2 3] + offset)];
  world.colors = [world.colors, repmat(color(:), 1, 4)];
end
