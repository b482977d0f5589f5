function result = mazeWalk(frames)
%MAZEWALK A walk through a small maze to a goal, on a flat and a conical-mirror screen.
%   result = mazeWalk(frames) walks the subject along a route of waypoints
%   through a maze of coloured walls and two posts, sliding along the walls
%   it meets, until it reaches the goal or the frames (default 600) are
%   drawn.  result: positions (2 x F), collisions (1 x F), the frame the
%   goal was reached (0 if not) and the last frame of each window read back
%   (framePixels).  Without a display it draws in a private X server.
  if nargin < 1, frames = 600; end
  lines = [-4 -4 4 -4; 4 -4 4 4; 4 4 -4 4; -4 4 -4 -4; -4 -1.5 1.5 -1.5; -1.5 1.5 4 1.5; 0 -4 0 -3; 1.5 -1.5 1.5 0];
  palette = [0.75 0.25 0.2; 0.25 0.6 0.3; 0.25 0.35 0.8; 0.8 0.65 0.2];
  for w = 1:size(lines, 1)
    maze.walls(w) = struct('from', lines(w, 1:2), 'to', lines(w, 3:4), 'height', 1.2, ...
                           'color', [palette(mod(w - 1, 4) + 1, :); 0.85 * palette(mod(w - 1, 4) + 1, :)]);
  end
  maze.floors = struct('area', [-4 4 -4 4], 'color', [0.35 0.35 0.35; 0.5 0.5 0.5]);
  maze.posts = struct('centre', {[-2 0], [2.5 -2.8]}, 'radius', 0.2, 'color', [0.9 0.9 0.9; 0.6 0.6 0.6]);
  maze.regions = struct('name', 'goal', 'area', [2.5 4 2.5 4], 'color', [1 0.9 0.1]);
  maze.start = [-3 -3 -pi / 2];
  world = zelganWorld(maze);
  route = [0.6 -2.9; 2.8 -2.3; 2.8 0.6; -2.8 0.6; -2.8 2.7; 3.2 3.2]';
  goal = world.regions(1).area;

  if isempty(getenv('DISPLAY')) && isunix() && ~ismac()
    ending = onCleanup(zelganStartXvfb(960, 480));   % any way out: windows closed, then the server
  else
    ending = onCleanup(@() zelganGLWindows(2));
  end
  zelganGLWindows(0, [0 480; 0 0; 480 480; 360 480; 0 0], 1);
  zelganGLWindows(4, [0.55 0.7 0.9]);
  screens = struct('projection', {'planar', 'funnel'});
  pose = world.pose;
  [positions, collisions, reached, waypoint] = deal(zeros(2, 0), false(1, 0), 0, 1);
  for frame = 1:frames
    % turn towards the next waypoint at most 0.1 rad a frame, walking once facing it
    toWaypoint = route(:, waypoint)' - pose(1:2);
    turn = mod(atan2(-toWaypoint(1), toWaypoint(2)) - pose(4) + pi, 2 * pi) - pi;
    pose(4) = pose(4) + max(-0.1, min(0.1, turn));
    step = zelganHeadingStep(pose(4), 0.06 * (abs(turn) < 0.5));
    [pose, collisions(frame), keys] = zelganFrameStep(world, pose, step, screens);
    positions(:, frame) = pose(1:2)';
    if norm(toWaypoint) < 0.2 && waypoint < size(route, 2), waypoint = waypoint + 1; end
    if pose(1) > goal(1) && pose(1) < goal(2) && pose(2) > goal(3) && pose(2) < goal(4)
      reached = frame;
      break;
    end
    if any(keys(:, 1) == 256), break; end
  end
  result = struct('positions', positions, 'collisions', collisions, 'reached', reached, ...
                  'framePixels', {{zelganGLWindows(5, 1), zelganGLWindows(5, 2)}});
end
