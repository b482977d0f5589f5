function world = demoWorld()
%DEMOWORLD The demo's maze: a floor, walls of several colours and a goal post.
%
%   world = demoWorld() returns the world zelganWorld makes of the maze's
%   description (vertices, triangles, colors, enabled, walls, outlines,
%   bodyRadius, eyeHeight, start, pose, ...), with two fields of the demo's
%   own:
%     route        double 2 x K: the scripted route, one waypoint per column
%     goal         x, y of the goal post

  % an 8 x 8 room with a checkered floor
  d.floors = struct('area', [-4 4 -4 4], 'color', [0.35 0.35 0.35; 0.5 0.5 0.5]);

  % outer walls, then the maze's inner walls, each in two shades of its
  % colour in stripes half a unit wide
  lines = [-4 -4 4 -4; 4 -4 4 4; 4 4 -4 4; -4 4 -4 -4; ...
           -4 -1.5 1.5 -1.5; -1.5 1.5 4 1.5; 0 -4 0 -3; 1.5 -1.5 1.5 0];
  palette = [0.75 0.25 0.2; 0.25 0.6 0.3; 0.25 0.35 0.8; 0.8 0.65 0.2; ...
             0.6 0.3 0.7; 0.2 0.65 0.7; 0.85 0.45 0.15; 0.5 0.5 0.75];
  for w = 1:size(lines, 1)
    d.walls(w) = struct('from', lines(w, 1:2), 'to', lines(w, 3:4), 'height', 1.2, ...
                        'color', [0.85; 1] * palette(w, :));
  end

  % the goal: a yellow square post in the far corner
  goal = [3.2 3.2];
  d.posts = struct('centre', goal, 'radius', 0.25 * sqrt(2), 'height', 0.9, ...
                   'color', [1 0.9 0.1], 'sides', 4);

  d.bodyRadius = 0.3;
  d.eyeHeight = 0.6;
  d.start = [-3 -3 -pi / 2];
  world = zelganWorld(d);

  % along the bottom corridor, up the right gap, back through the middle,
  % up the left gap and to the goal; the second waypoint lies behind the
  % short wall's end, so the walk slides round it
  world.route = [-3 -3; 0.6 -2.9; 2.8 -2.3; 2.8 0.6; -2.8 0.6; -2.8 2.7; 2.6 2.7]';
  world.goal = goal;
end
