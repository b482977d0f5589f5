function pattern = zelganCalibrationPattern(rig, varargin)
%ZELGANCALIBRATIONPATTERN Rings at known elevations and spokes at known azimuths, drawn in a rig's windows.
%
%   pattern = zelganCalibrationPattern(rig)
%   pattern = zelganCalibrationPattern(rig, name, value, ...)
%
%   Builds a world of thin rings around the viewer, each at one elevation,
%   and thin spokes, each at one azimuth from below the lowest ring to above
%   the highest, projects it with the rig's screen, constants and focal, and
%   draws one frame in the rig's windows, which stay open: hold the physical
%   screen against the expected angles (a protractor at the subject's eye, a
%   laser pointer at known angles), then close them with zelganGLWindows(2).
%   A rig that names its windows' roles has one view per window, projected
%   by the window's role.  In the older form, a rig with a curved screen has
%   two views, flat and curved: with one window it shows the curved view,
%   with two the flat view in window 1 and the curved one in window 2 (as
%   zelganDemo); a planar rig shows the flat view in every window.  Rings
%   are white (the horizon red), spokes green (straight ahead yellow), on
%   black.
%
%   rig   a rig description (zelganLoadRig; the fields of zelganSaveRig).
%   Options:
%     'elevations'  ring elevations in degrees (default -45:15:45)
%     'azimuths'    spoke azimuths in degrees, clockwise from straight
%                   ahead (default 0:30:330)
%     'width'       angular width of rings and spokes in degrees (default 1)
%
%   pattern  struct: elevations and azimuths (degrees, as drawn); radii, one
%            row per view (one per window for a rig with roles, else 1 flat,
%            2 curved) and one column per ring: the
%            ring's predicted place in the window's frame, which spans -1 to
%            1 upwards: in the flat view its height straight ahead
%            (focal * tan(elevation)), in the curved view its image radius
%            about the window's centre; windowViews, the view each window
%            shows.
%
%   Errors: zelganCalibrationPattern:arguments (no rig, options not in
%   name, value pairs, an unknown option), and for the rig's fields, named
%   as zelganLoadRig names them, and the options:
%   zelganCalibrationPattern:field (a rig field missing or unknown),
%   zelganCalibrationPattern:class (a value of the wrong kind, an option
%   value that is not real numbers), zelganCalibrationPattern:shape (a
%   rig value of the wrong size, not 1 to 360 elevations, more than 360
%   azimuths, a width that is not one value),
%   zelganCalibrationPattern:value (a rig value out of its range, angles
%   that are not finite, elevations not between -90 and 90 degrees, a
%   width not above 0), and the renderer's errors (zelganGLWindows:display
%   without a display).
%
%   Example:
%     rig = zelganLoadRig('room2.json');
%     pattern = zelganCalibrationPattern(rig);
%     pattern.radii(2, :)         % where each ring should appear, in image radius
%     ...                         % compare with the screen
%     zelganGLWindows(2);
%
%   See also zelganLoadRig, zelganFitRing, zelganFitFunnel, zelganRigWindows.
  who = 'zelganCalibrationPattern';
  if nargin < 1
    error([who ':arguments'], 'syntax: pattern = zelganCalibrationPattern(rig, name, value, ...)');
  end
  rig = checkRig(who, rig);
  finite = @(v) all(isfinite(v));
  opts = zelganOptions(who, varargin, {
    'elevations', -45:15:45, 'number', 1:360, @(v) finite(v) && all(abs(v) < 90), ...
        '1 to 360 finite angles, each between -90 and 90 degrees'
    'azimuths', 0:30:330, 'number', 0:360, finite, 'at most 360 finite angles in degrees'
    'width', 1, 'number', 1, @(v) finite(v) && v > 0, 'one finite width in degrees above 0'});

  % the world around a viewer at the origin looking along +y, so that the
  % world is the viewer's frame, half the farthest distance drawn away; the
  % spokes a little farther, so that the rings cross in front of them
  distance = rig.world.farthest / 2;
  half = opts.width / 2;
  around = 0:360;
  upwards = linspace(max(min(opts.elevations) - 5, -89), min(max(opts.elevations) + 5, 89), 41);
  strips = cell(0, 4);
  for elevation = opts.elevations(:)'
    strips(end + 1, :) = {[elevation - half; elevation + half] * ones(size(around)), [1; 1] * around, ...
                          distance, ifelse(elevation == 0, [1 0.2 0.2], [1 1 1])}; %#ok<AGROW>
  end
  for azimuth = opts.azimuths(:)'
    strips(end + 1, :) = {[1; 1] * upwards, [azimuth - half; azimuth + half] * ones(size(upwards)), ...
                          distance * 1.01, ifelse(mod(azimuth, 360) == 0, [1 1 0.2], [0.2 0.8 0.2])}; %#ok<AGROW>
  end
  [vertices, triangles, colors] = stripsToMesh(strips);

  % the rig's projection, and the place each ring should appear
  ahead = [zeros(1, numel(opts.elevations)); cosd(opts.elevations(:)'); sind(opts.elevations(:)')];
  flatViews = 1;
  if isfield(rig, 'windows')
    [project, flatViews] = windowProjections(rig.windows);
  elseif strcmp(rig.screen, 'planar')
    project = @(eye) mapPlanar(eye, rig.focal);
  elseif strcmp(rig.screen, 'ring')
    project = @(eye) mapPlanarRing(eye, rig.constants, rig.focal);
  else
    project = @(eye) mapPlanarFunnel(eye, rig.constants, rig.focal);
  end
  radii = project(ahead);
  views = size(radii, 3);
  radii = reshape(radii(2, :, :), [], views)';
  windowParams = zelganRigWindows(rig);
  windows = size(windowParams, 2);
  windowViews = min(1:windows, views);
  if views == 2 && windows == 1
    windowViews = 2;
  end

  N = size(vertices, 2);
  T = size(triangles, 2);
  [eye, vertexDistances] = zelganEyeSpace(vertices, [0 0 0 0]);
  screen = project(eye);
  visible = zelganFaceCull(triangles, screen, views, N, true(1, T));
  % a flat view keeps only what lies wholly in front: a triangle reaching
  % behind the viewer would be drawn across the window
  for view = flatViews
    flatFlags = screen(3, :, view);
    visible(:, any(flatFlags(triangles + 1) == 0, 1), view) = 0;
  end
  [~, drawOrder] = zelganFaceNearest(vertexDistances, triangles);
  ordered = zelganFaceSequence(visible, T, views, drawOrder);
  depth = zelganDepthStamp(screen, vertexDistances, N, views);

  zelganGLWindows(0, windowParams, 1);
  zelganGLWindows(4, [0 0 0]);
  none = emptyOverlay();
  for w = 1:windows
    zelganGLWindows(1, depth, ordered, colors, none.vertices, none.indices, none.colors, w, windowViews(w), ...
                    3 * N, 3 * T);
  end
  pattern = struct('elevations', opts.elevations(:)', 'azimuths', opts.azimuths(:)', 'radii', radii, ...
                   'windowViews', windowViews);
end

function [project, flatViews] = windowProjections(windows)
  % one view per window, projected by its role with its focal or constants
  maps = cell(1, numel(windows));
  for k = 1:numel(windows)
    if strcmp(windows(k).role, 'flat')
      maps{k} = @(eye) mapPlanar(eye, windows(k).focal);
    elseif strcmp(windows(k).role, 'ring')
      maps{k} = @(eye) mapRingScreen(eye, windows(k).constants);
    else
      maps{k} = @(eye) mapFunnelScreen(eye, windows(k).constants);
    end
  end
  project = @(eye) projectEach(eye, maps);
  flatViews = find(strcmp({windows.role}, 'flat'));
end

function screen = projectEach(eye, maps)
  views = cellfun(@(map) map(eye), maps, 'UniformOutput', false);
  screen = cat(3, views{:});
end

function [vertices, triangles, colors] = stripsToMesh(strips)
  % each strip: elevations and azimuths (2 x M, degrees), the two edges of a
  % band along its M columns, its distance and colour; two triangles for
  % every pair of neighbouring columns, all in the strip's colour
  vertices = zeros(3, 0);
  triangles = zeros(3, 0);
  colors = zeros(3, 0);
  for k = 1:size(strips, 1)
    [elevation, azimuth, distance, color] = strips{k, :};
    first = size(vertices, 2);
    vertices = [vertices, distance * [cosd(elevation(:)') .* sind(azimuth(:)'); ...
                                      cosd(elevation(:)') .* cosd(azimuth(:)'); sind(elevation(:)')]]; %#ok<AGROW>
    colors = [colors, repmat(color(:), 1, numel(elevation))]; %#ok<AGROW>
    a = first + 2 * (0:size(elevation, 2) - 2);          % zero-based: a, a + 1 across, a + 2 along
    triangles = [triangles, [a; a + 1; a + 3], [a; a + 3; a + 2]]; %#ok<AGROW>
  end
  triangles = int32(triangles);
end

function value = ifelse(condition, yes, no)
  if condition, value = yes; else, value = no; end
end
