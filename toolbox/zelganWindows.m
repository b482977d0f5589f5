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
%   A call through a handle costs one anonymous function call more than
%   zelganGLWindows itself: some 30 us in Octave 7 on a 2.1 GHz machine
%   (draw with 9 outputs asked), small beside a frame.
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
      'draw', @(window, slice, depthCoords, orderedTriangles, vertexColors, overlay) ...
              zelganGLWindows(1, depthCoords, orderedTriangles, vertexColors, overlay.vertices, ...
                              overlay.indices, overlay.colors, window, slice, ...
                              3 * size(depthCoords, 2), 3 * size(orderedTriangles, 2)), ...
      'background', @(rgb) zelganGLWindows(4, rgb), ...
      'blending', @(on) zelganGLWindows(3, 3 + double(logical(on))), ...
      'read', @(window) zelganGLWindows(5, window), ...
      'close', @() zelganGLWindows(2), ...
      'noOverlay', struct('vertices', zeros(2, 0), 'indices', int32([]), 'colors', zeros(0, 0)));
end
