function session = tMaze(varargin)
%TMAZE A T-maze visual discrimination task on the experiment runner.
%   session = tMaze('trials', N, 'steer', 'script', 'output', folder) runs N
%   trials (default 10).  The stem's walls, a surface named 'cue' in level
%   stripes, show the trial's cue: cue 1 (black and white, A) rewards the
%   left arm, cue 2 (blue and yellow, B) the right; each trial repaints
%   them, building nothing anew.  Entering an arm's end is the choice (1
%   left, 2 right; 0 none after 30 s); a correct choice gives a reward
%   event and a photodiode flash; then 2 s of blank screen,
%   the subject back at the start.  'steer' 'keys' (default) walks with the
%   arrow keys; 'script' walks up the stem and into the correct arm on odd
%   trials and the wrong one on even trials, with no subject (headless it
%   starts its own X server).  Further name, value pairs go to
%   zelganRunSession ('output', 'seed', 'watch', 'rig', 'screens',
%   'windows', 'input'); the session folder is a new one in the current
%   folder unless 'output' names it.  trials.csv holds trial, cue, choice,
%   correct, start, choiceTime and reactionTime (seconds on zelganClock's
%   clock).
%   Errors: tMaze:steer (a steer other than 'keys' or 'script'), and those
%   of zelganRunSession.
  maze.floors = struct('area', {[-4 4 0 60], [-34 34 60 68]}, 'color', [0.3 0.3 0.3; 0.5 0.5 0.5], 'tile', 4);
  plain = struct('kind', 'plain', 'color', [0.6 0.5 0.4]);
  stripes = struct('kind', 'stripes', 'color', [1 1 1; 0.1 0.1 0.1], 'period', 0.25, 'angle', pi / 2);
  maze.walls = struct('from', {[-4 0], [-34 60], [4 60], [-34 68], [-34 60], [34 60], [-4 0], [4 0]}, ...
                      'to', {[4 0], [-4 60], [34 60], [34 68], [-34 68], [34 68], [-4 60], [4 60]}, ...
                      'pattern', {plain, plain, plain, plain, plain, plain, stripes, stripes}, ...
                      'name', {'', '', '', '', '', '', 'cue', 'cue'});
  maze.regions = struct('name', {'leftEnd', 'rightEnd'}, 'area', {[-34 -28 60 68], [28 34 60 68]});
  [maze.bodyRadius, maze.maxAngle, maze.start] = deal(1, 0.6, [0 4 0]);
  world = zelganWorld(maze);
  cues = {[1 1 1; 0.1 0.1 0.1], [0.2 0.4 1; 0.9 0.9 0.2]};
  task.world = @(condition) zelganRepaint(world, 'cue', cues{condition.cue});
  task.conditions = struct('cue', [1; 2]);
  task.trials = 10;
  task.results = {'choice', 'correct', 'choiceTime', 'reactionTime'};
  task.photodiode = struct('corner', 'bottom-right', 'side', 0.2, 'flash', 0.1);
  task.gains = [2.4 15];                   % per second: 0.04 rad and 0.25 a frame at 60 Hz
  task.states = struct('name', {'run', 'interval'}, 'show', {'world', 'blank'}, ...
                       'regions', {{'leftEnd', 'rightEnd'}, {}}, 'duration', {30, 2}, ...
                       'enter', {[], @choose}, 'reward', {false, @(trial) trial.results.correct}, ...
                       'teleport', {[], 'start'});
  session = runExample('tMaze', task, @walk, struct('projection', 'planar'), varargin);
end

function trial = choose(trial)
  % the run ended by entering an arm's end, or by its 30 s
  choice = find(strcmp(trial.ended.name, {'leftEnd', 'rightEnd'}));
  r.choice = sum(choice);
  r.correct = double(r.choice == trial.condition.cue);
  r.choiceTime = trial.ended.time;
  if r.choice == 0
    r.choiceTime = NaN;
  end
  r.reactionTime = r.choiceTime - trial.start;
  trial.results = r;
end

function keys = walk(trial)
  % arrow keys: up the stem, turn to the arm, up the arm
  [up, left, right] = deal(265, 263, 262);
  side = 2 * (trial.condition.cue == 1 == mod(trial.number, 2)) - 1;   % 1 left, -1 right
  keys = up;
  if trial.pose(2) > 63.5 && side * trial.pose(4) < pi / 2 - 0.03
    keys = [left right] * [side > 0; side < 0];
  end
end
