% The demo's frame loop end to end, headless: the saved frames show the
% maze, and the subject never comes closer to a wall than its body radius.
out = fullfile(getenv('ZELGAN_TEST_WORK'), 'frames');
world = demoWorld();
for curved = {'ring', 'funnel'}
  result = zelganDemo('frames', 90, 'curved', curved{1}, 'save', [1 90], 'output', out, 'quiet', true);

  if numel(result.savedFiles) ~= 4
    error('test:frames', '%d frames saved, expected 4', numel(result.savedFiles));
  end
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
