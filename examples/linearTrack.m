function result = linearTrack(frames, logFile)
%LINEARTRACK A linear track with a reward zone, seen on a flat and a ring screen.
%   result = linearTrack(frames, logFile) runs the subject down a striped
%   corridor at constant speed, back to the start at its end, for the frames
%   (default 300), logging every frame (with the flat window's swap time
%   and both windows' missed frames) to the CSV file logFile (default
%   linearTrack.csv in tempdir); a status line shows the frame, the position
%   and the rewards, one per entry into the green zone.  Escape ends early.
%   result: the log file, rewards, positions (2 x F) and the last frame of
%   each window read back (framePixels).  Without a display it draws in a
%   private X server.
  if nargin < 1, frames = 300; end
  if nargin < 2, logFile = fullfile(tempdir(), 'linearTrack.csv'); end
  track.floors = struct('area', [-1 1 0 12], 'color', [0.3 0.3 0.3; 0.5 0.5 0.5]);
  track.walls = struct('from', {[-1 0], [1 0], [-1 12], [-1 0]}, 'to', {[-1 12], [1 12], [1 12], [1 0]}, ...
      'color', {[0.8 0.3 0.2; 0.9 0.8 0.7], [0.2 0.3 0.8; 0.8 0.8 0.9], [0.9 0.9 0.2], [0.4 0.4 0.4]});
  track.regions = struct('name', 'reward', 'area', [-1 1 9 10], 'color', [0.1 0.8 0.2]);
  track.eyeHeight = 0.5;
  track.start = [0 0.5 0];
  world = zelganWorld(track);
  zone = world.regions(1).area;

  if isempty(getenv('DISPLAY')) && isunix() && ~ismac()
    xServer = onCleanup(zelganStartXvfb(960, 480));
  end
  monitor = double(zelganScreenLayout());          % x, y, width, height; primary first
  side = min(480, floor(monitor(3, 1) / 2));
  zelganGLWindows(0, [monitor(1, 1) + [0 side]; monitor(2, 1) * [1 1]; side * [1 1]; side * [1 1]; 0 0], 1);
  windows = onCleanup(@() zelganGLWindows(2));
  screens = struct('projection', {'planar', 'ring'});
  font = zelganTextTable(zelganStrokeFont());

  log = fopen(logFile, 'w');
  fprintf(log, 'frame,swapTime,missedFrames,x,y,heading,collided,inReward,rewards\n');
  pose = world.pose;
  rewards = 0;
  wasInside = false;
  positions = zeros(2, 0);
  for frame = 1:frames
    line = sprintf('FRAME %d  Y %5.2f  REWARDS %d', frame, pose(2), rewards);
    status = zelganStatusText(font, line, 0.05, [-0.95 0.88], [1 1 0.3]);
    [pose, collided, keys, timing] = zelganFrameStep(world, pose, 0.05 * [-sin(pose(4)), cos(pose(4))], screens, status);
    inside = pose(1) > zone(1) && pose(1) < zone(2) && pose(2) > zone(3) && pose(2) < zone(4);
    rewards = rewards + (inside && ~wasInside);
    wasInside = inside;
    fprintf(log, '%d,%.6f,%d,%.4f,%.4f,%.4f,%d,%d,%d\n', frame, timing(1, 2), sum(timing(:, 4)), pose([1 2 4]), ...
            collided, inside, rewards);
    positions(:, frame) = pose(1:2)';
    if pose(2) > 11.5
      pose = world.pose;                             % the end of the track: back to the start
    end
    if any(keys(:, 1) == 256), break; end            % Escape, or a window asked to close
  end
  fclose(log);
  result = struct('logFile', logFile, 'rewards', rewards, 'positions', positions, ...
                  'framePixels', {{zelganGLWindows(5, 1), zelganGLWindows(5, 2)}});
  clear windows;                                     % the windows close before the X server ends
end
