% The two experiments on the toolkit, headless: the linear track logs every
% frame and counts one reward per entry into its zone, logged as an event;
% the maze walk reaches its goal sliding along walls, never closer to one
% than the body radius.
logFile = fullfile(getenv('ZELGAN_TEST_WORK'), 'track.csv');
track = linearTrack(300, logFile);
fid = fopen(track.logFile);
header = strsplit(fgetl(fid), ',');
fclose(fid);
rows = dlmread(track.logFile, ',', 1, 0);
column = @(name) rows(:, strcmp(header, name));
assertSameBits(column('frame')', 1:300, 'a row per frame');
assert(all(diff(column('w1_swapTime')) > 0) && all(diff(column('w2_swapTime')) > 0), 'swap times run forward');
events = dlmread(track.eventFile, ',', 1, 0);
entries = events(events(:, 3) == 3 & events(:, 5) == 1, 1);
y = column('y');
assert(track.rewards >= 1 && numel(entries) == track.rewards, 'one reward per entry into the zone');
assert(all(y(entries) > 9 & y(entries) < 10), 'entered between y 9 and 10');
assert(any(diff(y) < -5), 'back to the start at the end of the track');
for w = 1:2
  pixels = reshape(track.framePixels{w}, 3, []);
  assert(any(pixels(1, :) == 1 & pixels(2, :) == 1 & abs(pixels(3, :) - 0.3) < 0.01), 'the status line is drawn');
  assert(size(unique(round(pixels' * 255), 'rows'), 1) > 6, 'the windows show the track');
end

maze = mazeWalk();
assert(maze.reached > 0, 'the walk reaches the goal');
assert(any(maze.collisions), 'the walk slides along walls');
lines = [-4 -4 4 -4; 4 -4 4 4; 4 4 -4 4; -4 4 -4 -4; -4 -1.5 1.5 -1.5; -1.5 1.5 4 1.5; 0 -4 0 -3; 1.5 -1.5 1.5 0];
path = maze.positions;
for w = 1:size(lines, 1)
  a = lines(w, 1:2)';
  b = lines(w, 3:4)';
  along = max(0, min(1, ((b - a)' * (path - a)) / ((b - a)' * (b - a))));
  gap = sqrt(sum((path - (a + (b - a) * along)) .^ 2, 1));
  assert(min(gap) >= 0.3 - 1e-9, sprintf('the subject came %.4f from wall %d', min(gap), w));
end
