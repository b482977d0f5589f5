% The demo's frame loop end to end, headless: the saved frames show the
% maze, and the subject never comes closer to a wall than its body radius;
% every frame is logged with the recipe's swap intervals, the photodiode
% patch alternates, and the interval plot is drawn.
out = fullfile(getenv('ZELGAN_TEST_WORK'), 'frames');
world = demoWorld();
for curved = {'ring', 'funnel'}
  result = zelganDemo('frames', 90, 'curved', curved{1}, 'save', [1 90], 'output', out, 'quiet', true);

  if numel(result.savedFiles) ~= 4
    error('test:frames', '%d frames saved, expected 4', numel(result.savedFiles));
  end
  % the patch in the planar window's lower right corner: white at frame 1, black at 90
  for saved = [1 3; 1 0]                  % the planar files of frames 1 and 90
    image = imread(result.savedFiles{saved(1)});
    corner = double(image(end - 2, end - 2, :)) / double(intmax(class(image)));
    assert(all(corner(:) == saved(2)), '%s: photodiode patch not %d', result.savedFiles{saved(1)}, saved(2));
  end

  [summary, ~, table] = zelganLogSummary(result.logFile);
  assert(isequal(table(:, 1)', 1:90) && all([summary.frames] == 90), 'every frame logged');
  assert(all(table(:, 9 + 6) == 1) && all(table(:, 9 + 8 + 6) == 0), 'swap intervals 1 and 0');
  assert(all(diff(table(:, 9 + 2)) > 0), 'swap times of window 1 rise');
  fid = fopen(result.eventFile, 'r');
  fgetl(fid);
  events = fscanf(fid, '%f,%f,%f,%f,%f,%f,%f', [7 Inf])';
  fclose(fid);
  focus = events(:, 3) == 8;
  assert(any(focus), 'the windows take the focus as they open: logged');
  assert(isequal(events(find(~focus, 1), 1:6), [1 0 3 1 1 0]), 'the walk starts by entering region 1 at frame 1');
  plot = imread(result.plotFile);
  assert(size(unique(reshape(plot, [], 3), 'rows'), 1) >= 4, 'the interval plot is blank');
  for k = 1:numel(result.savedFiles)
    image = imread(result.savedFiles{k});
    colours = unique(reshape(image, [], 3), 'rows');
    if size(colours, 1) < 8
      error('test:blank', '%s shows only %d colours', result.savedFiles{k}, size(colours, 1));
    end
  end

  % the walk met the walls and slid along them, never into them
  if ~any(result.collisions)
    error('test:walls', 'the scripted walk met no wall in 90 frames');
  end
  path = [world.start(1:2)', result.positions];
  for w = 1:size(world.walls, 1)
    a = world.walls(w, 1:2)';
    b = world.walls(w, 3:4)';
    along = max(0, min(1, ((b - a)' * (path - a)) / ((b - a)' * (b - a))));
    nearest = a + (b - a) * along;
    gap = sqrt(sum((path - nearest) .^ 2, 1));
    if min(gap) < world.bodyRadius
      error('test:walls', 'the subject came %.4f from wall %d, closer than its radius', min(gap), w);
    end
  end
end
