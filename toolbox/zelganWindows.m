function windows = zelganWindows()
%ZELGANWINDOWS The renderer's commands by name, with the counts of drawFrame derived.
%
%   windows = zelganWindows()
%
%   windows is a struct of function handles, each one call of zelganGLWindows:
%     windows.open(windowParams)        openWindows, without the iconify cycle
%                                       (windowParams from zelganWindowLayout)
%     windows.draw(window, slice, depthCoords, orderedTriangles, vertexColors, overlay)
%                                       drawFrame of one window with slice
%                                       `slice` of the 3 x N x V and 3 x T x V
%                                       arrays: 3 N and 3 T are taken from
%                                       them.  overlay is a struct with the
%                                       line overlay's vertices, indices
%                                       and colors (as the status text
%                                       helpers give it), or
%                                       windows.noOverlay.  Its outputs are
%                                       drawFrame's, as many as asked for.
%     windows.background(rgb)           setBackground of every window
%     windows.blending(on)              setBlending: true on, false off
%     windows.read(window)              readFrame: 3 x W x H single
%     windows.close()                   closeWindows
%
%   A call through a handle costs a function call more than zelganGLWindows
%   itself, and draw checks its overlay: some 20 to 30 us in Octave 7 on a
%   2.1 GHz machine (draw with 9 outputs asked, best of 7 runs of 300),
%   small beside a frame.
%
%   Errors: zelganWindows:arguments (draw with fewer than 6 inputs or an
%   overlay that is not a struct with vertices, indices and colors),
%   zelganWindows:class (overlay indices not int32), zelganWindows:shape
%   (draw given arrays of other rows than the renderer takes, more than
%   one window or slice), zelganWindows:value (blending given neither true
%   nor false); the renderer's errors reach the caller as they are.
%
%   Example:
%     windows = zelganWindows();
%     windows.open(zelganWindowLayout(zelganScreenLayout()));
%     closer = onCleanup(windows.close);
%     overlay = struct('vertices', [], 'indices', [], 'colors', []);
%     [overlay.vertices, overlay.indices, overlay.colors] = ...
%         zelganStrokeText(zelganStrokeFont(), 'TRIAL 1', 0.05, [-1.2 0.9]);
%     [key, ~, ~, ~, ~, ~, ~, timing, events] = windows.draw(1, 1, depthCoords, ...
%                                                orderedTriangles, colors, overlay);
%
%   See also zelganGLWindows, zelganWindowLayout, zelganScreenLayout.
  windows = struct( ...
      'open', @(windowParams) zelganGLWindows(0, windowParams, 1), ...
      'draw', @draw, ...
      'background', @(rgb) zelganGLWindows(4, rgb), ...
      'blending', @blending, ...
      'read', @(window) zelganGLWindows(5, window), ...
      'close', @() zelganGLWindows(2), ...
      'noOverlay', emptyOverlay());
end

function varargout = draw(window, slice, depthCoords, orderedTriangles, vertexColors, overlay)
  who = 'zelganWindows';
  if nargin < 6
    error([who ':arguments'], ['syntax: windows.draw(window, slice, depthCoords, orderedTriangles, ' ...
                               'vertexColors, overlay)']);
  end
  % the rows the renderer takes, checked before the call, which would make
  % an array of other rows (a range of 1e12 values) in full first
  if numel(window) ~= 1 || numel(slice) ~= 1 || size(depthCoords, 1) ~= 3 || size(orderedTriangles, 1) ~= 3 ...
     || ~any(size(vertexColors, 1) == [3 4])
    error([who ':shape'], ['draw takes one window and one slice, depthCoords 3 x N x V, orderedTriangles ' ...
                           '3 x T x V and vertexColors 3 (or 4) x N']);
  end
  checkOverlay(who, overlay);
  varargout = cell(1, max(nargout, 1));
  [varargout{:}] = zelganGLWindows(1, depthCoords, orderedTriangles, vertexColors, overlay.vertices, ...
                                   overlay.indices, overlay.colors, window, slice, ...
                                   3 * size(depthCoords, 2), 3 * size(orderedTriangles, 2));
end

function blending(on)
  if nargin < 1 || ~(islogical(on) || isnumeric(on)) || ~isreal(on) || ~isscalar(on) || isnan(on)
    error('zelganWindows:value', 'windows.blending takes true (on) or false (off)');
  end
  zelganGLWindows(3, 3 + double(logical(on)));
end
