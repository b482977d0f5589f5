function result = linearTrack(frames, logFile)
%LINEARTRACK A linear track with a reward zone, seen on a flat and a ring screen.
%   result = linearTrack(frames, logFile) runs the subject down a striped
%   corridor at constant speed, back to the start at its end, for the frames
%   (default 300), logging every frame with both windows' timing to the
%   CSV file logFile (default linearTrack.csv in tempdir) and the entries
%   into the green reward zone to its event table; a status line shows the
%   frame, the position and the rewards, one per entry.  Escape ends early.
%   result: the log's files, the rewards and the last frame of each window
%   read back (framePixels).  Without a display it draws in a private X
%   server.
  if nargin < 1, frames = 300; end
  if nargin < 2, logFile = fullfile(tempdir(), 'linearTrack.csv'); end
  track.floors = struct('area', [-1 1 0 12], 'color', [0.3 0.3 0.3; 0.5 0.5 0.5]);
  track.walls = struct('from', {[-1 0], [1 0], [-1 12], [-1 0]}, 'to', {[-1 12], [1 12], [1 12], [1 0]}, ...
      'color', {[0.8 0.3 0.2; 0.9 0.8 0.7], [0.2 0.3 0.8; 0.8 0.8 0.9], [0.9 0.9 0.2], [0.4 0.4 0.4]});
  track.regions = struct('name', 'reward', 'area', [-1 1 9 10], 'color', [0.1 0.8 0.2]);
  track.eyeHeight = 0.5;
  track.start = [0 0.5 0];
  world = zelganWorld(track);
  regions = zelganRegions(world.regions);

  if isempty(getenv('DISPLAY')) && isunix() && ~ismac()
    ending = onCleanup(zelganStartXvfb(960, 480));   % any way out: windows closed, then the server
  else
    ending = onCleanup(@() zelganGLWindows(2));
  end
  zelganGLWindows(0, zelganWindowLayout(zelganScreenLayout(), 'monitors', 1, 'split', 2, 'size', [480 480]), 1);
  screens = struct('projection', {'planar', 'ring'});   % window 1 first, as the swap recipe wants
  font = zelganTextTable(zelganStrokeFont());
  frameLog = zelganLogOpen(logFile, 2);
  logCloser = onCleanup(@() zelganLogClose(frameLog));

  pose = world.pose;
  inside = [];
  rewards = 0;
  for frame = 1:frames
    line = sprintf('FRAME %d  Y %5.2f  REWARDS %d', frame, pose(2), rewards);
    status = zelganStatusText(font, line, 0.05, [-0.95 0.88], [1 1 0.3]);
    step = zelganHeadingStep(pose(4), 0.05);
    [pose, collided, keys, timing, events] = zelganFrameStep(world, pose, step, screens, status);
    [inside, changes] = zelganRegionTest(regions, pose, inside);
    if ~isempty(changes)
      rewards = rewards + sum(changes(:, 2) == 1);   % the one region: the reward zone
    end
    frameLog = zelganLogFrame(frameLog, timing, pose, step, collided, events, changes);
    if pose(2) > 11.5
      pose = world.pose;                             % the end of the track: back to the start
    end
    if any(keys(:, 1) == 256), break; end            % Escape, or a window asked to close
  end
  zelganLogClose(frameLog);
  result = struct('logFile', frameLog.file, 'eventFile', frameLog.eventFile, 'rewards', rewards, ...
                  'framePixels', {{zelganGLWindows(5, 1), zelganGLWindows(5, 2)}});
end
