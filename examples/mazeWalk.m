function session = mazeWalk(varargin)
%MAZEWALK A walk through a maze to a goal, on a flat and a conical-mirror window.
%   session = mazeWalk('trials', N, 'steer', 'script', 'output', folder)
%   runs N walks (default 3) on the experiment runner through a maze of
%   coloured walls and two posts, from the start to the yellow goal; the
%   subject slides along the walls it meets.  Reaching the goal gives a
%   reward event and a photodiode flash, then 1 s of blank screen; a walk
%   that has not reached it after 2 minutes ends there.  'steer' 'keys'
%   (default) walks with the arrow keys; 'script' steers along the maze's
%   corridors with no subject (headless it starts its own X server).
%   Further name, value pairs go to zelganRunSession ('output', 'seed',
%   'watch', 'rig', 'screens', 'windows', 'input'); a rig gives the windows
%   by their roles.  trials.csv holds, after the runner's columns, reached
%   (1 if the goal was reached) and walkTime (seconds from the walk's first
%   frame to the frame that entered the goal, or to its end).  Escape ends
%   the session.
%   Errors: mazeWalk:steer (a steer other than 'keys' or 'script'), and
%   those of zelganRunSession.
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
  task.world = zelganWorld(maze);
  task.trials = 3;
  task.results = {'reached', 'walkTime'};
  task.photodiode = struct('corner', 'bottom-right');
  task.states = struct('name', {'walk', 'goal'}, 'teleport', {'start', []}, 'regions', {'goal', {}}, ...
                       'duration', {120, 1}, 'show', {'world', 'blank'}, 'enter', {[], @arrive}, ...
                       'reward', {false, @(trial) trial.results.reached});
  session = runExample('mazeWalk', task, @walk, struct('projection', {'planar', 'funnel'}), varargin);
end

function trial = arrive(trial)
  % the walk ended in the goal, or at its 2 minutes
  trial.results.reached = double(strcmp(trial.ended.kind, 'region'));
  trial.results.walkTime = trial.ended.time - trial.start;
end

function keys = walk(trial)
  % arrow keys towards the next bend: along the bottom corridor, up its
  % right end, left along the middle one, up its left end, to the goal
  [x, y] = deal(trial.pose(1), trial.pose(2));
  if y < -1.5 && x < 2.4
    bend = [2.8 -2.3];
  elseif x > 1.5 && y < 0.3
    bend = [2.8 0.6];
  elseif y < 1.5 && x > -2.4
    bend = [-2.8 0.6];
  elseif y < 1.5
    bend = [-2.8 2.7];
  else
    bend = [3.2 3.2];
  end
  toward = bend - [x y];
  turn = mod(atan2(-toward(1), toward(2)) - trial.pose(4) + pi, 2 * pi) - pi;
  keys = [263 262 265];                            % left, right, up: walk once facing it
  keys = keys([turn > 0.05, turn < -0.05, abs(turn) < 0.5]);
end
