% The demo with a rig file: its windows take the rig's layout, and its views
% the rig's screen, constants and focal.
work = getenv('ZELGAN_TEST_WORK');
rig = struct('screen', 'funnel', 'constants', [2.0349 0.98988], 'focal', 1, ...
             'windowParams', [0 330; 0 0; 320 320; 240 240; 0 0], ...
             'world', struct('unit', 'm', 'farthest', 1000), 'bodyRadius', 0.2);
images = cell(2, 2);
for k = 1:2
  if k == 2
    rig.constants = [2.5 0.6];
    rig.focal = 2;
  end
  file = fullfile(work, sprintf('rig%d.json', k));
  zelganSaveRig(file, rig);
  result = zelganDemo('rig', file, 'frames', 2, 'save', 2, 'output', fullfile(work, sprintf('frames%d', k)), ...
                      'quiet', true);
  if ~any(strcmp(result.stageNames, 'mapPlanarFunnel'))
    error('test:rig', 'the rig''s funnel was not used: %s', strjoin(result.stageNames, ', '));
  end
  for view = 1:2
    images{k, view} = imread(result.savedFiles{view});
    assertSameBits(size(images{k, view}), [240 320 3], 'the rig''s window size');
  end
end
for view = 1:2
  if isequal(images{1, view}, images{2, view})
    error('test:rig', 'view %d is the same with other constants and focal', view);
  end
end

% the same rig naming its windows' roles, the funnel listed first: each
% view in the window of its role, at its place
roles.windows = struct('role', {'funnel', 'flat'}, 'constants', {rig.constants, []}, 'focal', {[], rig.focal}, ...
                       'place', {rig.windowParams(:, 2), rig.windowParams(:, 1)});
roles.world = rig.world;
roles.bodyRadius = rig.bodyRadius;
file = fullfile(work, 'roles.json');
zelganSaveRig(file, roles);
result = zelganDemo('rig', file, 'frames', 2, 'save', 2, 'output', fullfile(work, 'roles'), 'quiet', true);
for view = 1:2
  assert(isequal(imread(result.savedFiles{view}), images{2, view}), 'view %d differs by role from by position', view);
end
roles.windows(1).role = 'flat';
roles.windows(1).focal = 1;
roles.windows(1).constants = [];
zelganSaveRig(file, roles);
assertRaises(@() zelganDemo('rig', file, 'frames', 2, 'output', fullfile(work, 'twoFlat'), 'quiet', true), ...
             'zelganDemo:value', 'one flat and one curved');
