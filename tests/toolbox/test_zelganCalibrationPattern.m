% The calibration pattern of a rig, drawn and read back: every ring's pixels
% lie at the radius (curved view) or height (flat view) its constants
% predict, for a toroidal and a conical-mirror rig with constants of their
% own and a flat view with a focal of its own.
rigs = {
  struct('screen', 'ring', 'constants', [0.52 0.43], 'focal', 1.4)
  struct('screen', 'funnel', 'constants', [2.4 1.1], 'focal', 0.8)
};

function radius = ringPixels(frame, angle, ringColor)
  % distances from the window's centre, in half window heights, of the
  % middles of the runs of ringColor pixels met going out from the centre
  % at `angle` (radians, clockwise from up)
  [height, width, ~] = size(frame);
  steps = 0:0.25:height / 2 - 1;
  cols = round(width / 2 + 0.5 + steps * sin(angle));
  rowsAt = round(height / 2 + 0.5 - steps * cos(angle));
  hit = false(size(steps));
  for k = 1:numel(steps)
    hit(k) = all(abs(squeeze(frame(rowsAt(k), cols(k), :))' - ringColor) < 0.05);
  end
  edges = diff([false, hit, false]);
  starts = find(edges == 1);
  ends = find(edges == -1) - 1;
  radius = (steps(starts) + steps(ends)) / 2 / (height / 2);
end

for k = 1:numel(rigs)
  rig = rigs{k};
  rig.windowParams = [0 420; 0 0; 400 400; 400 400; 0 0];
  rig.world = struct('unit', 'm', 'farthest', 1000);
  rig.bodyRadius = 0.2;
  pattern = zelganCalibrationPattern(rig, 'elevations', [-30 -10 10 30], 'azimuths', 0:45:315);
  flat = zelganFrameImage(zelganGLWindows(5, 1));
  curved = zelganFrameImage(zelganGLWindows(5, 2));
  zelganGLWindows(2);
  assertSameBits(pattern.windowViews, [1 2], 'windows and views');

  % the predictions are the rig's rules, and the frame shows them
  elevations = deg2rad(pattern.elevations);
  if strcmp(rig.screen, 'ring')
    expected = elevations * rig.constants(1) + rig.constants(2);
  else
    expected = 1 ./ (rig.constants(1) - rig.constants(2) * tan(elevations));
  end
  if any(abs(pattern.radii(2, :) - expected) > 1e-12) || any(abs(pattern.radii(1, :) - rig.focal * tan(elevations)) > 1e-12)
    error('test:prediction', '%s: predicted %s', rig.screen, mat2str(pattern.radii));
  end
  halfPixel = 1.5 / 200;                       % a ring is 2 to 4 pixels wide
  for angle = deg2rad([22.5 112.5 202.5 292.5])  % between the spokes
    found = ringPixels(curved, angle, [1 1 1]);
    if numel(found) ~= 4 || any(abs(found - pattern.radii(2, :)) > halfPixel)
      error('test:rings', '%s, %.1f degrees: rings at %s, predicted %s', rig.screen, rad2deg(angle), ...
            mat2str(found, 4), mat2str(pattern.radii(2, :), 4));
    end
  end
  % straight ahead in the flat view the rings lie at focal * tan(elevation),
  % above the centre and, turned half a circle, below it
  up = ringPixels(flat, 0, [1 1 1]);
  down = -fliplr(ringPixels(flat, pi, [1 1 1]));
  found = [down(abs(down) < 1), up(abs(up) < 1)];
  inside = pattern.radii(1, abs(pattern.radii(1, :)) < 0.97);
  if numel(found) ~= numel(inside) || any(abs(found - inside) > halfPixel)
    error('test:rings', '%s flat view: rings at %s, predicted %s', rig.screen, mat2str(found, 4), mat2str(inside, 4));
  end
end

rig.windowParams = rig.windowParams(:, 1);
pattern = zelganCalibrationPattern(rig);
zelganGLWindows(2);
assertSameBits(pattern.windowViews, 2, 'one window shows the curved view');
assertRaises(@() zelganCalibrationPattern(rig, 'elevations', [0 90]), 'zelganCalibrationPattern:value', '-90 and 90');
assertRaises(@() zelganCalibrationPattern(rig, 'colour', 1), 'zelganCalibrationPattern:arguments', 'colour');

% a rig naming its windows' roles, the curved window listed first: each
% window shows what the older form's window of its role shows
older = rig;
older.windowParams = [0 420; 0 0; 400 400; 400 400; 0 0];
olderPattern = zelganCalibrationPattern(older, 'elevations', [-30 10]);
olderFrames = {zelganGLWindows(5, 1), zelganGLWindows(5, 2)};
zelganGLWindows(2);
roles.windows = struct('role', {older.screen, 'flat'}, 'constants', {older.constants, []}, ...
                       'focal', {[], older.focal}, 'place', {older.windowParams(:, 2), older.windowParams(:, 1)});
roles.world = older.world;
roles.bodyRadius = older.bodyRadius;
pattern = zelganCalibrationPattern(roles, 'elevations', [-30 10]);
frames = {zelganGLWindows(5, 1), zelganGLWindows(5, 2)};
zelganGLWindows(2);
assertSameBits(pattern.windowViews, [1 2], 'a view per window');
assertSameBits(pattern.radii, olderPattern.radii([2 1], :), 'the predictions by role');
assert(isequal(frames, olderFrames([2 1])), 'a window by role draws another pattern than by position');
