%ZELGANGLWINDOWS The renderer: borderless OpenGL windows, frame drawing, input events.
%
%   zelganGLWindows(0, windowParams, skipIconifyCycle)          open windows
%   [keyPressed, keyReleased, buttonPressed, buttonReleased, modifiers, ...
%    activeWindow, cursorPos] = zelganGLWindows(1, depthCoords, ...
%       orderedTriangles, vertexColors, lineVertices, lineIndices, ...
%       lineColors, windowNumber, sliceNumber, sliceLength, indexCount)
%                                                                draw a frame
%   zelganGLWindows(2)                                           close windows
%   zelganGLWindows(3, blendMode)                                blending
%   zelganGLWindows(4, backgroundColor)                          background
%   framePixels = zelganGLWindows(5, windowNumber)               read pixels
%
%   The first input (double) selects the command; its value is truncated
%   toward zero (0.9 opens windows).  Any other value (6, -1, NaN) does
%   nothing and returns nothing.  Windows stay open from call to call.
%
%   Open (0)
%     windowParams      double, 5 x W (W <= 100): one column per window with
%                       x, y (client area's upper-left corner, screen
%                       coordinates), width, height (1 to 32767) and the
%                       multisample count (0 for none).  Values are truncated.
%     skipIconifyCycle  double scalar: 0 iconifies and restores each new window
%                       once; any other value skips that.
%     Every window is titled "Zelgan", has no border, waits for the vertical
%     refresh when it shows a frame, and has blending off and a black
%     background.  Its drawing frame spans x from -aspect to aspect
%     (aspect = framebuffer width / height) and y from -1 (bottom) to 1.
%     Opening again replaces the window list; earlier windows stay on screen
%     until zelganGLWindows(2).  The input state is reset.
%
%   Draw a frame (1), into window windowNumber (1 to W)
%     depthCoords       double, 3 x N x V: x, y and depth z of every vertex,
%                       one slice per view (zelganDepthStamp).  Only z from 0
%                       to 1000 is drawn; the smallest z is in front, and of
%                       equal z the triangle drawn later.
%     orderedTriangles  int32 or uint32, 3 x T x V: zero-based vertex numbers
%                       within the slice (zelganFaceSequence).  (0, 0, 0)
%                       draws nothing.
%     vertexColors      double, 3 x N (r, g, b) or 4 x N (r, g, b, alpha),
%                       0 to 1; the same columns serve every slice.  A
%                       triangle takes the colour of its third vertex.
%     lineVertices      double, 2 x M: overlay points in the same frame.
%     lineIndices       int32 or uint32, any shape: zero-based point
%                       numbers, two per line (zelganGlyphStrokes).
%     lineColors        double, 3 x M; an array with no rows (zeros(0, 0))
%                       draws no overlay.  Lines are drawn over the triangles
%                       in the colour of their second point.
%     sliceNumber       which slice of depthCoords and orderedTriangles (1-based).
%     sliceLength       values in one slice of depthCoords (3 * N).
%     indexCount        indices drawn from the slice of orderedTriangles
%                       (3 * T); 0 only clears the window.
%     The frame is shown at the next vertical refresh; then the input events
%     since the last frame come back, each -1 when none (GLFW codes, double):
%     keyPressed (256 while any window has a close request), keyReleased,
%     buttonPressed and buttonReleased (0 left, 1 right, 2 middle), modifiers
%     (1 Shift, 2 Control, 4 Alt, 8 Super, as the system reports them at the
%     event), activeWindow (zero-based window of the last mouse-button event)
%     and cursorPos (1 x 2, x and y in the drawn window, y downwards).  A held
%     key's repeats are not reported.  The events are cleared whatever the
%     number of outputs asked for.
%
%   Close (2)    closes every window.
%   Blending (3) blendMode 4 mixes each triangle with what lies below by its
%                alpha (4-row colours), 3 switches that off, other values
%                change nothing.  All windows.
%   Background (4) backgroundColor: double, r, g, b from 0 to 1, used by the
%                next frame of every window.
%   Read (5)     framePixels: single, 3 x width x height of the window's
%                framebuffer; framePixels(:, x, y) is the pixel in column x
%                from the left and row y from the bottom.
%
%   Errors (identifier zelganGLWindows:<reason>; nothing changes and open
%   windows stay usable): arguments (too few inputs), class (an input of
%   another class), shape (windowParams without 5 rows, vertexColors without
%   3 or 4 rows or with too few columns, overlay arrays of the wrong rows),
%   count (more than 100 windows, a negative count), value (a window
%   parameter out of range), index (a window or slice number out of range,
%   a slice beyond its array, a vertex or point number beyond those given),
%   closed (drawing, blending, background or reading with no window open),
%   display (no display to open windows on), window (a window cannot be
%   created; the windows of that call are closed again).
%
%   Example:
%     zelganGLWindows(0, [0; 0; 800; 600; 0], 1);
%     xy = [-0.5 0.5 0; -0.5 -0.5 0.5; 10 10 10];      % one triangle, z = 10
%     tri = int32([0; 1; 2]);
%     rgb = [1 0 0; 0 1 0; 0 0 1]';                     % filled blue
%     none = zeros(0, 0);
%     [key, ~, ~, ~, ~, ~, cursor] = zelganGLWindows(1, xy, tri, rgb, ...
%         none, int32([]), none, 1, 1, 9, 3);
%     pixels = zelganGLWindows(5, 1);                   % 3 x 800 x 600 single
%     zelganGLWindows(2);
%
%   See also zelganScreenLayout, zelganDepthStamp, zelganFaceSequence, zelganGlyphStrokes.
