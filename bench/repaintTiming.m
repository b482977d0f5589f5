% Times zelganRepaint against building the world anew.  The stem of the
% T-maze of examples/tMaze.m, its two walls a surface named 'cue' of some
% 5 x 10^4 vertices (body radius 0.25, walls 1.5 high), switched between
% patterns as a task does at every trial, alone and within the whole
% T-maze of some 1.7 x 10^5 vertices.  Best and median of several runs of
% each switch, in one run, beside the copy of world.colors that any
% function changing a world's colours makes in Octave (the world is
% handed over by value, and the copy grows with the whole world), and
% beside zelganWorld on the same description.  Set repaintTimingRuns (and
% repaintTimingBuilds) before running for other counts.
if ~exist('repaintTimingRuns', 'var')
  repaintTimingRuns = 200;
end
if ~exist('repaintTimingBuilds', 'var')
  repaintTimingBuilds = 5;
end
level = struct('kind', 'stripes', 'color', [1 1 1; 0.1 0.1 0.1], 'period', 0.25, 'angle', pi / 2);
switches = {
  'other colours', [0.2 0.4 1; 0.9 0.9 0.2]
  'upright stripes', struct('kind', 'stripes', 'color', [0.2 0.4 1; 0.9 0.9 0.2], 'period', 0.5)
  'plain', struct('kind', 'plain', 'color', [0.5 0.5 0.5])
  'stripes at 30 degrees', struct('kind', 'stripes', 'color', [1 0 0; 0 0 1], 'period', 0.5, 'angle', pi / 6)
  'checkers at 45 degrees', struct('kind', 'checkers', 'color', [1 1 0; 0 0 0], 'period', 0.5, 'angle', pi / 4)
};
stem.walls = struct('from', {[-4 0], [4 0]}, 'to', {[-4 60], [4 60]}, 'height', 1.5, 'name', 'cue', 'pattern', level);
stem.bodyRadius = 0.25;
maze = stem;
maze.floors = struct('area', {[-4 4 0 60], [-34 34 60 68]}, 'color', [0.3 0.3 0.3; 0.5 0.5 0.5], 'tile', 4);
ends = [-4 0 4 0; -34 60 -4 60; 4 60 34 60; -34 68 34 68; -34 60 -34 68; 34 60 34 68];
arms = struct('from', num2cell(ends(:, 1:2), 2), 'to', num2cell(ends(:, 3:4), 2), 'height', 1.5, 'name', '', ...
              'pattern', struct('kind', 'plain', 'color', [0.6 0.5 0.4]));
maze.walls = [arms; stem.walls(:)];
allocator = {'not in effect', 'in effect'};
inEffect = ~any(cellfun('isempty', cellfun(@getenv, {'MALLOC_MMAP_THRESHOLD_', 'MALLOC_TRIM_THRESHOLD_', ...
                                                    'MALLOC_TOP_PAD_'}, 'UniformOutput', false)));
fprintf('\nzelganRepaint switching the cue, against building anew; allocator setting %s\n', allocator{inEffect + 1});
for described = {'the stem alone', stem; 'the whole T-maze', maze}'
  builds = zeros(1, repaintTimingBuilds);
  for r = 1:numel(builds)
    t = tic;
    world = zelganWorld(described{2});
    builds(r) = toc(t);
  end
  fprintf('\n%s: %d vertices, the cue %d of them\n', described{1}, world.vertexCount, ...
          numel(world.surfaces.vertices));
  fprintf('%-26s %6s %12s %12s\n', 'switch to', 'runs', 'best ms', 'median ms');
  first = world;
  for k = 1:size(switches, 1)
    times = zeros(1, repaintTimingRuns);
    for r = 1:numel(times)
      t = tic;
      world = zelganRepaint(world, 'cue', switches{k, 2});
      times(r) = toc(t);
      world = zelganRepaint(world, 'cue', level);
    end
    fprintf('%-26s %6d %12.3f %12.3f\n', switches{k, 1}, numel(times), 1e3 * min(times), 1e3 * median(times));
  end
  copies = zeros(1, repaintTimingRuns);
  for r = 1:numel(copies)
    t = tic;
    copied = world.colors + 0;
    copies(r) = toc(t);
  end
  clear copied;
  fprintf('%-26s %6d %12.3f %12.3f\n', 'a copy of world.colors', numel(copies), 1e3 * min(copies), ...
          1e3 * median(copies));
  fprintf('%-26s %6d %12.3f %12.3f\n', 'zelganWorld anew', numel(builds), 1e3 * min(builds), 1e3 * median(builds));
  if ~isequal(world, first)
    error('repaintTiming:world', 'switching back did not give the world as built');
  end
end
