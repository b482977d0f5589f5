function description = gridMaze(n)
%GRIDMAZE A zelganWorld description of an n x n grid maze of unit walls.
%   description = gridMaze(n) lays one unit wall along x and one along y
%   from every grid point (i, j), i and j from 0 to n - 1: 2 n^2 walls in
%   two shades, on a checkered floor from 0 to n each way, the subject
%   starting in the first cell.  A maze of this size is a test of building
%   at scale (bench/worldTiming.m); remove walls from description.walls to
%   make a maze of it.
%
%   Example:
%     world = zelganWorld(gridMaze(32));   % 2048 walls
  [i, j] = ndgrid(0:n - 1, 0:n - 1);
  from = [i(:), j(:); i(:), j(:)];
  to = [i(:) + 1, j(:); i(:), j(:) + 1];
  description.walls = struct('from', num2cell(from, 2), 'to', num2cell(to, 2), ...
                             'color', [0.8 0.3 0.2; 0.9 0.8 0.7]);
  description.floors = struct('area', [0 n 0 n], 'color', [0.3 0.3 0.3; 0.5 0.5 0.5]);
  description.start = [0.5 0.5 0];
end
