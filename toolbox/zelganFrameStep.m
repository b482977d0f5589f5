function [pose, collided, keys, timing, events] = zelganFrameStep(world, pose, step, screens, overlay, show)
%ZELGANFRAMESTEP One display frame: move, project, order and draw every window.
%
%   [pose, collided, keys, timing, events] = zelganFrameStep(world, pose, step, screens)
%   [...] = zelganFrameStep(world, pose, step, screens, overlay)
%   [...] = zelganFrameStep(world, pose, step, screens, overlay, show)
%
%   Runs the whole chain of one frame: zelganMoveGuard over the world's
%   outlines, then zelganFrameChain (the viewer's frame, every screen's
%   projection, culling, the draw order far to near and the depth stamp, in
%   one call, with the results of zelganEyeSpace, the projections,
%   zelganFaceCull, zelganFaceNearest, zelganFaceSequence and
%   zelganDepthStamp), then zelganGLWindows drawFrame once per screen.
%   Every count (vertices, triangles, views, indices) is taken from the
%   arrays.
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
%              constants   optional: the projection's constants, focal for
%                          'planar', [slope horizon] for 'ring', [radial
%                          height] for 'funnel'; absent or [] for the
%                          projection's defaults (see mapPlanar,
%                          mapRingScreen, mapFunnelScreen)
%              patches     optional: P x 7, one screen-space rectangle a
%                          row, [left bottom right top red green blue] in
%                          the window's frame (x from -aspect to aspect, y
%                          from -1 to 1), drawn over the scene (a
%                          photodiode patch, a marker; zelganPhotodiode
%                          places a corner square); absent or [] for none
%            Up to 8 screens.
%   overlay  optional struct with vertices (2 x M), indices (int32) and
%            colors (3 x M): the line overlay drawn over every window, as
%            zelganStatusText gives it.  Without it (or with []) no lines
%            are drawn.
%   show     optional: 'world' (default) draws the scene; 'blank' draws
%            only the patches and the overlay on the background, and the
%            geometry chain does not run (the move guard still does).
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
%   Errors: zelganFrameStep:arguments (too few inputs, a world that is not
%   a struct with the fields used, an overlay that is not a struct with
%   vertices, indices and colors), zelganFrameStep:field (a screen without
%   a projection, or with a field of another name than those above),
%   zelganFrameStep:class (pose, step, constants or patches not real
%   numbers, screens not a struct array, overlay indices not int32),
%   zelganFrameStep:shape (pose not 4 values, step not 2, no screens or
%   more than 8, constants of the wrong size, patches not P x 7, world or
%   overlay arrays with the wrong rows), zelganFrameStep:value (a value
%   that is not finite, an unknown projection, a window that is not a
%   whole number from 1, show neither 'world' nor 'blank');
%   zelganMoveGuard's, zelganFrameChain's and the renderer's errors, over
%   the world's and the overlay's arrays, reach the caller as they are.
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

  who = 'zelganFrameStep';
  if nargin < 4 || ~hasFields(world, {'vertices', 'triangles', 'colors', 'enabled', 'outlines', 'moveResolution'}) ...
     || ~hasFields(world.outlines, {'endpoints', 'radius2', 'angle', 'border1', 'border2'})
    error([who ':arguments'], ['syntax: [pose, collided, keys, timing, events] = ' ...
          'zelganFrameStep(world, pose, step, screens, overlay), world from zelganWorld']);
  end
  % the rows of the arrays handed to the modules are checked here: an
  % array of the wrong rows, say a range of 1e12 values, would be made in
  % full before a module could refuse it
  if size(world.vertices, 1) ~= 3 || size(world.triangles, 1) ~= 3 || ~any(size(world.colors, 1) == [3 4]) ...
     || numel(world.enabled) ~= size(world.triangles, 2) || numel(world.moveResolution) ~= 1
    error([who ':shape'], ['world must hold vertices 3 x N, triangles 3 x T, colors 3 (or 4) x N, ' ...
                           'enabled 1 x T and one moveResolution, as zelganWorld makes them']);
  end
  pose = checkNumbers(who, 'pose', pose, 4);
  step = checkNumbers(who, 'step', step, 2);
  if nargin < 5 || isempty(overlay)
    overlay = emptyOverlay();
  else
    checkOverlay(who, overlay);
  end
  [rules, constants, windows] = screenRules(screens);
  blank = nargin > 5 && isBlank(show);

  % the whole geometry chain is one zelganFrameChain call, slice k for
  % screen k.  Its two arrays live on to the next frame, each freed as its
  % successor is made, as in a loop written out: freed on return, they would
  % hand the top of the heap back to the system, and the next frame would
  % fault every page of it in again (about 1.5 ms a frame at 4,000 vertices
  % on a VM)
  persistent depthCoords orderedTriangles
  o = world.outlines;
  [dp, collided] = zelganMoveGuard(pose(1:2), step, o.endpoints, o.radius2, o.angle, ...
                                   o.border1, o.border2, world.moveResolution);
  pose(1:2) = pose(1:2) + dp(1:2);
  V = numel(rules);
  if blank
    [coords, triangles, colors] = deal(zeros(3, 0, V), zeros(3, 0, V, 'int32'), zeros(3, 0));
  else
    [depthCoords, orderedTriangles] = zelganFrameChain(world.vertices, pose, world.triangles, ...
                                                       world.enabled, rules, constants);
    [coords, triangles, colors] = deal(depthCoords, orderedTriangles, world.colors);
  end
  if blank || isfield(screens, 'patches')
    [coords, triangles, colors] = withPatches(coords, triangles, colors, screens);
  end
  N = size(coords, 2);
  T = size(triangles, 2);

  % drawFrame's frame timing and events are asked for only when the caller
  % asks for them: renderers without them still draw
  draws = cell(max(7, nargout + 4), V);
  for k = 1:V
    [draws{:, k}] = zelganGLWindows(1, coords, triangles, colors, overlay.vertices, ...
                                    overlay.indices, overlay.colors, windows(k), k, 3 * N, 3 * T);
  end
  keys = reshape([draws{1:7, :}], 8, V)';
  if nargout >= 4
    timing = reshape([draws{8, :}], 8, V)';
    events = vertcat(zeros(0, 6), draws{9:end, :});
  end
end

function blank = isBlank(show)
  blank = strcmp(show, 'blank');
  if ~blank && ~strcmp(show, 'world')
    error('zelganFrameStep:value', 'show must be ''world'' or ''blank''');
  end
end

function [rules, constants, windows] = screenRules(screens)
  % zelganFrameChain's rule of each screen, 1 flat, 2 ring, 3 funnel, and
  % the constants of all, each rule's defaults where a screen gives none;
  % [] where no screen gives any; the window each screen is drawn in
  what = 'a struct array of 1 to 8 screens, with a projection field';
  if ~isstruct(screens)
    error('zelganFrameStep:class', 'screens must be %s, not %s', what, class(screens));
  elseif isempty(screens) || numel(screens) > 8
    error('zelganFrameStep:shape', 'screens must be %s, not %d of them', what, numel(screens));
  end
  % a misspelt field would leave its screen the defaults unseen
  known = {'projection', 'window', 'constants', 'patches'};
  if numfields(screens) > nnz(isfield(screens, known)) || ~isfield(screens, 'projection')
    checkFields('zelganFrameStep', screens, 'screens(%d)', known, {'projection'});
  end
  kinds = {screens.projection};
  rules = strcmp(kinds, 'planar') + 2 * strcmp(kinds, 'ring') + 3 * strcmp(kinds, 'funnel');
  unknown = find(rules == 0, 1);
  if ~isempty(unknown)
    error('zelganFrameStep:value', 'screens(%d).projection must be ''planar'', ''ring'' or ''funnel''', unknown);
  end
  windows = 1:numel(screens);
  if isfield(screens, 'window')
    for k = find(~cellfun('isempty', {screens.window}))
      windows(k) = checkNumbers('zelganFrameStep', sprintf('screens(%d).window', k), screens(k).window, 1);
      if windows(k) < 1 || windows(k) ~= fix(windows(k))
        error('zelganFrameStep:value', 'screens(%d).window must be a window number, a whole number from 1', k);
      end
    end
  end
  constants = [];
  if ~isfield(screens, 'constants')
    return;
  end
  given = find(~cellfun('isempty', {screens.constants}));
  if isempty(given)
    return;
  end
  % a flat screen's focal, a ring's [slope horizon], a funnel's [radial
  % height]; NaN NaN leaves a screen its projection's defaults
  constants = NaN(2, numel(rules));
  for k = given
    c = screens(k).constants;
    if numel(c) ~= 1 + (rules(k) > 1)
      error('zelganFrameStep:shape', 'screens(%d).constants must hold %d values for a %s screen', ...
            k, 1 + (rules(k) > 1), kinds{k});
    end
    c = checkNumbers('zelganFrameStep', sprintf('screens(%d).constants', k), c, numel(c));
    constants(:, k) = [c(:); zeros(2 - numel(c), 1)];     % a flat screen's row 2 is not read
  end
end

function yes = hasFields(value, fields)
  yes = isstruct(value) && isscalar(value) && all(isfield(value, fields));
end
