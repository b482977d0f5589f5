function world = demoWorld()
%DEMOWORLD The demo's small world: a floor and a few wall boxes.
%
%   world = demoWorld() returns a struct with
%     vertices   double 3 x N, world x, y (horizontal) and z (height)
%     triangles  int32 3 x T, zero-based vertex indices, one triangle per column
%     colors     double 3 x N, red, green, blue of each vertex
%     walls      double W x 4, centre line of each wall: x1, y1, x2, y2

  world.vertices = zeros(3, 0);
  world.triangles = zeros(3, 0, 'int32');
  world.colors = zeros(3, 0);

  % a 10 x 10 floor, as a grid of 11 x 11 vertices
  [gx, gy] = meshgrid(-5:5, -5:5);
  floorVertices = [gx(:)'; gy(:)'; zeros(1, numel(gx))];
  quads = zeros(3, 0);
  for i = 1:10
    for j = 1:10
      a = (i - 1) * 11 + j - 1;            % zero-based corner indices
      quads = [quads, [a; a + 1; a + 12], [a; a + 12; a + 11]]; %#ok<AGROW>
    end
  end
  shade = 0.3 + 0.2 * mod(gx(:)' + gy(:)', 2);
  world = addMesh(world, floorVertices, quads, [shade; shade; shade]);

  world.walls = [-3 -3 3 -3; 3 -3 3 1; -3 1 0 1; -3 -3 -3 3];
  palette = [0.8 0.2 0.2; 0.2 0.7 0.3; 0.2 0.3 0.8; 0.8 0.7 0.2]';
  for w = 1:size(world.walls, 1)
    world = addWall(world, world.walls(w, :), 1.5, palette(:, w));
  end
end

function world = addWall(world, line, height, color)
  % an upright quad along the wall's centre line
  v = [line(1) line(3) line(3) line(1); line(2) line(4) line(4) line(2); 0 0 height height];
  world = addMesh(world, v, [0 0; 1 2; 2 3], repmat(color, 1, 4));
end

function world = addMesh(world, vertices, triangles, colors)
  offset = size(world.vertices, 2);
  world.vertices = [world.vertices, vertices];
  world.triangles = [world.triangles, int32(triangles + offset)];
  world.colors = [world.colors, colors];
end
