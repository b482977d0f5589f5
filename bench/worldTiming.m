% Times zelganWorld on grid mazes of unit walls (examples/gridMaze.m: an n x n
% grid, from every grid point one wall along x and one along y, on a
% checkered floor), n = 10, 20, 32 and 100, that is 200, 800, 2048 and
% 20,000 walls.  Best and median of several runs of each size, in one run,
% and the ratio of the 2048-wall maze to the 200-wall one: building is
% linear in the walls when that ratio stays near the ratio of their
% vertices (about 10).  Set worldTimingSides (and worldTimingRuns, as many
% runs of each) before running for other sizes.
addpath(fullfile(fileparts(fileparts(mfilename('fullpath'))), 'examples'));   % gridMaze
if ~exist('worldTimingSides', 'var')
  worldTimingSides = [10 20 32 100];
end
if ~exist('worldTimingRuns', 'var')
  worldTimingRuns = [9 7 7 3];
end
allocator = {'not in effect', 'in effect'};
inEffect = ~any(cellfun('isempty', cellfun(@getenv, {'MALLOC_MMAP_THRESHOLD_', 'MALLOC_TRIM_THRESHOLD_', ...
                                                    'MALLOC_TOP_PAD_'}, 'UniformOutput', false)));
fprintf('\nzelganWorld on grid mazes of unit walls; allocator setting %s\n', allocator{inEffect + 1});
fprintf('%8s %10s %6s %12s %12s\n', 'walls', 'vertices', 'runs', 'best s', 'median s');
best = zeros(size(worldTimingSides));
middle = zeros(size(worldTimingSides));
for k = 1:numel(worldTimingSides)
  d = gridMaze(worldTimingSides(k));
  times = zeros(1, worldTimingRuns(k));
  for r = 1:numel(times)
    t = tic;
    world = zelganWorld(d);
    times(r) = toc(t);
  end
  best(k) = min(times);
  middle(k) = median(times);
  fprintf('%8d %10d %6d %12.4f %12.4f\n', numel(d.walls), world.vertexCount, numel(times), best(k), middle(k));
  clear world;
end
small = find(worldTimingSides == 10, 1);
large = find(worldTimingSides == 32, 1);
if ~isempty(small) && ~isempty(large)
  fprintf('2048 walls / 200 walls: best %.1f, median %.1f\n', best(large) / best(small), middle(large) / middle(small));
end
