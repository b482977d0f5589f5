function session = linearTrack(varargin)
%LINEARTRACK A linear track with a reward zone and licks, on a flat and a ring window.
%   session = linearTrack('trials', N, 'steer', 'script', 'output', folder)
%   runs N laps (default 10) of a striped corridor 12 long on the
%   experiment runner.  Entering the green zone (y 9 to 10) gives a reward
%   event and a photodiode flash; the subject may then lick, the space bar
%   standing in for the lick sensor, until it leaves the zone or 2 s have
%   passed; the next lap begins at the start.  'steer' 'keys' (default)
%   walks with the arrow keys; 'script' walks up to the zone and licks there
%   once, twice, not at all, in turn, with no subject (headless it starts
%   its own X server).  Further name, value pairs go to zelganRunSession
%   ('output', 'seed', 'watch', 'rig', 'screens', 'windows', 'input').
%   A rig gives the windows by their roles.
%   trials.csv holds, after the runner's columns, zoneTime (the swap time of
%   the frame that entered the zone), licks (those in the zone) and
%   firstLick (the swap time of the frame that saw the first, NaN for
%   none), on zelganClock's clock.  Every lick, in the zone or not, is a key
%   event in events.csv.  Escape ends the session.
%   Errors: linearTrack:steer (a steer other than 'keys' or 'script'), and
%   those of zelganRunSession.
  lick = 32;                                       % GLFW's space bar
  track.floors = struct('area', [-1 1 0 12], 'color', [0.3 0.3 0.3; 0.5 0.5 0.5]);
  track.walls = struct('from', {[-1 0], [1 0], [-1 12], [-1 0]}, 'to', {[-1 12], [1 12], [1 12], [1 0]}, ...
      'color', {[0.8 0.3 0.2; 0.9 0.8 0.7], [0.2 0.3 0.8; 0.8 0.8 0.9], [0.9 0.9 0.2], [0.4 0.4 0.4]});
  track.regions = struct('name', 'reward', 'area', [-1 1 9 10], 'color', [0.1 0.8 0.2]);
  [track.eyeHeight, track.start] = deal(0.5, [0 0.5 0]);
  zone = track.regions.area;
  inZone = @(trial) trial.pose(2) >= zone(3) && trial.pose(2) <= zone(4);
  task.world = zelganWorld(track);
  task.trials = 10;
  task.results = {'zoneTime', 'licks', 'firstLick'};
  task.photodiode = struct('corner', 'bottom-right');
  task.states = struct('name', {'run', 'zone'}, 'teleport', {'start', []}, 'regions', {'reward', {}}, ...
      'reward', {false, true}, 'enter', {[], @arrive}, 'during', {[], @(trial) count(trial, inZone, lick)}, ...
      'until', {[], @(trial) ~inZone(trial) || trial.time - trial.results.zoneTime >= 2});
  session = runExample('linearTrack', task, @(trial) walk(trial, lick), ...
                       struct('projection', {'planar', 'ring'}), varargin);
end

function trial = arrive(trial)
  trial.results = struct('zoneTime', trial.ended.time, 'licks', 0, 'firstLick', NaN);
end

function trial = count(trial, inZone, lick)
  % the licks a zone frame saw, if it was still in the zone
  e = trial.events;
  licks = sum(e(:, 2) == 1 & e(:, 3) == lick & e(:, 4) == 1);
  if licks > 0 && inZone(trial)
    trial.results.licks = trial.results.licks + licks;
    trial.results.firstLick = min(trial.results.firstLick, trial.time);
  end
end

function keys = walk(trial, lick)
  % up the track; in the zone lap k licks mod(k, 3) times, every other
  % frame (a key held on is one press)
  inZone = strcmp(trial.state, 'zone');
  licked = any(trial.events(:, 3) == lick & trial.events(:, 4) == 1);
  keys = [265 lick];                               % up, lick
  keys = keys([~inZone, inZone && ~licked && trial.results.licks < mod(trial.number, 3)]);
end
