function [pose, collided, keys, timing, events] = zelganFrameStep(world, pose, step, screens, overlay)
%ZELGANFRAMESTEP One display frame: move, project, order and draw every window.
%
%   [pose, collided, keys, timing, events] = zelganFrameStep(world, pose, step, screens)
%   [...] = zelganFrameStep(world, pose, step, screens, overlay)
%
%   Runs the whole chain of one frame: zelganMoveGuard over the world's
%   outlines, zelganEyeSpace, the projections of the screens, zelganFaceCull,
%   zelganFaceNearest with its draw order (far to near), zelganFaceSequence,
%   zelganDepthStamp, then zelganGLWindows drawFrame once per screen.  Every
%   count (vertices, triangles, views, indices) is taken from the arrays.
%
%   world    a world from zelganWorld (its vertices, triangles, colors,
%            enabled, outlines and moveResolution are used).
%   pose     [x y z heading] of the viewer before the step (zelganEyeSpace's
%            pose: z is the eye's height, heading in radians).
%   step     [dx dy], the step wanted in world units; zelganMoveGuard stops
%            and slides it at the walls.
%   screens  struct array, one element per window, drawn in this order:
%              projection  'planar', 'ring' or 'funnel'
%              window      window number to draw in (default: its position
%                          in screens)
%              constants   optional: handed to the projection only when
%                          given, focal for 'planar', [slope horizon] for
%                          'ring', [radial height] for 'funnel'
%            A 'planar' screen with one 'ring' or 'funnel' screen is
%            projected in one pass by mapPlanarRing or mapPlanarFunnel.
%   overlay  optional struct with vertices (2 x M), indices (int32) and
%            colors (3 x M): the line overlay drawn over every window, as
%            zelganStatusText gives it.  Without it no lines are drawn.
%
%   pose      the pose after the step allowed.
%   collided  logical: the step met an outline.
%   keys      double, one row per screen: drawFrame's first seven outputs
%             for that window, keyPressed, keyReleased, buttonPressed,
%             buttonReleased, modifiers, activeWindow, cursor x and y; -1
%             where nothing happened, keyPressed 256 on Escape or a request
%             to close a window.
%   timing    double, one row per screen: drawFrame's frameTiming, asked for
%             only when this output is.
%   events    double E x 6: drawFrame's key and mouse events of all windows
%             in order, asked for only when this output is.
%
%   Errors: zelganFrameStep:arguments (too few inputs, a world without
%   outlines, screens without a projection), zelganFrameStep:value (an
%   unknown projection).
%
%   Example:
%     world = zelganWorld(description);
%     zelganGLWindows(0, [0 640; 0 0; 640 480; 480 480; 0 0], 1);
%     screens = struct('projection', {'planar', 'ring'});
%     pose = world.pose;
%     for frame = 1:300
%       [pose, hit, keys] = zelganFrameStep(world, pose, 0.02 * [-sin(pose(4)) cos(pose(4))], screens);
%       if any(keys(:, 1) == 256), break; end
%     end
%     zelganGLWindows(2);
%
%   See also zelganWorld, zelganStatusText, zelganGLWindows.

  if nargin < 4 || ~isfield(world, 'outlines')
    error('zelganFrameStep:arguments', ['syntax: [pose, collided, keys, timing, events] = ' ...
          'zelganFrameStep(world, pose, step, screens, overlay), world from zelganWorld']);
  end
  if nargin < 5 || isempty(overlay)
    overlay = struct('vertices', zeros(2, 0), 'indices', zeros(0, 1, 'int32'), 'colors', zeros(0, 0));
  end

  % every statement here costs as much as a small module call: the chain
  % is written out, a flat and a curved screen without constants (the usual
  % pair) taking the combined projection straight away.  The chain's arrays
  % live on to the next frame, each freed as its successor is made, as in a
  % loop written out: freed all at once on return, they would hand the top
  % of the heap back to the system, and the next frame would fault every
  % page of it in again (about 1.5 ms a frame at 4,000 vertices on a VM)
  persistent eyeVertices vertexDistances screenCoords visibleTriangles drawOrder orderedTriangles depthCoords
  o = world.outlines;
  [dp, collided] = zelganMoveGuard(pose(1:2), step, o.endpoints, o.radius2, o.angle, ...
                                   o.border1, o.border2, world.moveResolution);
  pose(1:2) = pose(1:2) + dp(1:2);
  [eyeVertices, vertexDistances] = zelganEyeSpace(world.vertices, pose);
  given = isfield(screens, {'projection', 'constants', 'window'});
  if numel(screens) == 2 && given(1) && ~given(2)
    switch [screens.projection]
      case 'planarring',   screenCoords = mapPlanarRing(eyeVertices); slices = [1 2];
      case 'ringplanar',   screenCoords = mapPlanarRing(eyeVertices); slices = [2 1];
      case 'planarfunnel', screenCoords = mapPlanarFunnel(eyeVertices); slices = [1 2];
      case 'funnelplanar', screenCoords = mapPlanarFunnel(eyeVertices); slices = [2 1];
      otherwise,           [screenCoords, slices] = project(eyeVertices, screens);
    end
  else
    [screenCoords, slices] = project(eyeVertices, screens);
  end
  N = size(world.vertices, 2);
  T = size(world.triangles, 2);
  V = numel(slices);
  visibleTriangles = zelganFaceCull(world.triangles, screenCoords, V, N, world.enabled);
  [~, drawOrder] = zelganFaceNearest(vertexDistances, world.triangles);
  orderedTriangles = zelganFaceSequence(visibleTriangles, T, V, drawOrder);
  depthCoords = zelganDepthStamp(screenCoords, vertexDistances, N, V);

  % drawFrame's frame timing and events are asked for only when the caller
  % asks for them: renderers without them still draw
  windows = 1:V;
  if given(3)
    named = ~cellfun('isempty', {screens.window});
    windows(named) = [screens(named).window];
  end
  draws = cell(max(7, nargout + 4), V);
  for k = 1:V
    [draws{:, k}] = zelganGLWindows(1, depthCoords, orderedTriangles, world.colors, overlay.vertices, ...
                                    overlay.indices, overlay.colors, windows(k), slices(k), 3 * N, 3 * T);
  end
  keys = reshape([draws{1:7, :}], 8, V)';
  if nargout >= 4
    timing = reshape([draws{8, :}], 8, V)';
    events = vertcat(zeros(0, 6), draws{9:end, :});
  end
end

function [screenCoords, slices] = project(eyeVertices, screens)
  % one slice per screen; a flat and a curved screen together take one pass
  % of the combined projection, whose first slice is the flat view
  if ~isstruct(screens) || ~isfield(screens, 'projection')
    error('zelganFrameStep:arguments', 'screens must be a struct array with a projection field');
  end
  kinds = {screens.projection};
  planar = strcmp(kinds, 'planar');
  ring = strcmp(kinds, 'ring');
  funnel = strcmp(kinds, 'funnel');
  unknown = find(~(planar | ring | funnel), 1);
  if ~isempty(unknown)
    error('zelganFrameStep:value', 'screens(%d).projection must be ''planar'', ''ring'' or ''funnel''', unknown);
  end
  hasConstants = isfield(screens, 'constants');
  if numel(screens) == 2 && any(planar) && ~all(planar)
    flat = find(planar);
    curved = 3 - flat;
    args = {};
    if hasConstants && ~isempty(screens(flat).constants)
      args = {curvedConstants(screens(curved), ring(curved)), screens(flat).constants};
    elseif hasConstants && ~isempty(screens(curved).constants)
      args = {screens(curved).constants};
    end
    if ring(curved)
      screenCoords = mapPlanarRing(eyeVertices, args{:});
    else
      screenCoords = mapPlanarFunnel(eyeVertices, args{:});
    end
    slices = [1 1];
    slices(curved) = 2;
    return;
  end
  views = cell(1, numel(screens));
  for k = 1:numel(screens)
    args = {};
    if hasConstants && ~isempty(screens(k).constants)
      args = {screens(k).constants};
    end
    if planar(k)
      views{k} = mapPlanar(eyeVertices, args{:});
    elseif ring(k)
      views{k} = mapRingScreen(eyeVertices, args{:});
    else
      views{k} = mapFunnelScreen(eyeVertices, args{:});
    end
  end
  screenCoords = cat(3, views{:});
  slices = 1:numel(screens);
end

function c = curvedConstants(screen, isRing)
  % the combined projections take the curved screen's constants before the
  % flat one's focal: where only the focal is given, the curved defaults
  if isfield(screen, 'constants') && ~isempty(screen.constants)
    c = screen.constants;
  elseif isRing
    c = [0.4625 0.4929];
  else
    c = [2.0349 0.98988];
  end
end
