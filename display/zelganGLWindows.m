%ZELGANGLWINDOWS The renderer: borderless OpenGL windows, frame drawing, input events.
%
%   zelganGLWindows(0, windowParams, skipIconifyCycle)          open windows
%   [keyPressed, keyReleased, buttonPressed, buttonReleased, modifiers, ...
%    activeWindow, cursorPos, frameTiming, events] = zelganGLWindows(1, ...
%       depthCoords, orderedTriangles, vertexColors, lineVertices, ...
%       lineIndices, lineColors, windowNumber, sliceNumber, sliceLength, ...
%       indexCount)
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
%     windowParams      double, 5 x W to 9 x W (W <= 100): one column per
%                       window.  Rows 1 to 5, truncated: x, y (client area's
%                       upper-left corner, screen coordinates), width, height
%                       (1 to 32767) and the multisample count (0 for none).
%                       Rows 6 to 9 are optional; a row left out takes its
%                       default, and five rows open windows as they always did:
%                       6  swap interval: refreshes each frame waits for, a
%                          whole number >= 0 (default 1; 0 waits for none)
%                       7  refresh rate in Hz >= 0, for the missed-frame count
%                          (default 0: the rate of the monitor under the
%                          window's centre when it opens; on macOS, which
%                          may report a guessed rate, the rate its first 30
%                          swaps show, if they wait for the refresh)
%                       8  farthest distance drawn, positive and finite
%                          (default 1000): only z from 0 to it is drawn
%                       9  cursor mode: 0 normal (default); 1 disabled: the
%                          cursor is hidden and held in the window, and
%                          cursorPos reports a virtual position that runs on
%                          without bound (raw motion, without the system's
%                          pointer acceleration, where the system offers it),
%                          so that a ball or treadmill read as a mouse gives
%                          its motion by differences of cursorPos
%     skipIconifyCycle  double scalar: 0 iconifies and restores each new window
%                       once; any other value skips that.  On macOS it is
%                       always skipped: there it only animates the window
%                       into the Dock and back.
%     Every window is titled "Zelgan", has no border (on macOS it lies above
%     the menu bar and the Dock), waits for its swap
%     interval of vertical refreshes when it shows a frame, and has blending
%     off and a black background.  Tools tell the windows apart by their
%     X11 class (WM_CLASS): instance "zelgan-window-<k>" for the window of
%     column k, class "Zelgan" (xdotool search --classname zelgan-window-2,
%     xprop WM_CLASS); other systems have no such name.  Its drawing frame spans x from -aspect to
%     aspect (aspect = framebuffer width / height) and y from -1 (bottom) to 1.
%     Opening again replaces the window list; earlier windows stay on screen
%     until zelganGLWindows(2).  The input state and every frame count are
%     reset.
%
%   Draw a frame (1), into window windowNumber (1 to W)
%     depthCoords       double, 3 x N x V: x, y and depth z of every vertex,
%                       one slice per view (zelganDepthStamp).  Only z from 0
%                       to the window's farthest distance drawn (1000 unless
%                       row 8 of windowParams says otherwise) is drawn; the
%                       smallest z is in front, and of equal z the triangle
%                       drawn later.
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
%     and cursorPos (1 x 2, x and y in the drawn window, y downwards, in
%     screen coordinates like windowParams: on a Retina display one is two
%     framebuffer pixels).  A held
%     key's repeats are not reported.  The events are cleared whatever the
%     number of outputs asked for.
%     frameTiming       (asked for only) double, 1 x 8, this window's frame;
%                       times in seconds on the clock of zelganClock:
%                       1 frameNumber    its frames since openWindows, 1 first
%                       2 swapTime       just after its swap was done: when
%                                        frameTiming is asked for, the call
%                                        waits for the swap (glFinish); when
%                                        not, the time is the swap's request
%                       3 frameInterval  swapTime less its previous swapTime
%                                        (NaN for its first frame)
%                       4 missedFrames   its missed frames so far: an interval
%                                        longer than 1.5 refresh periods p adds
%                                        round(interval / p) - 1; the first
%                                        frame, and any with p unknown, none.
%                                        The rule expects a frame each refresh:
%                                        with a swap interval n > 1 every frame
%                                        adds n - 1.
%                       5 refreshPeriod  p in seconds, 1 / the rate of row 7
%                                        or of the monitor; NaN when unknown
%                                        (a rate of 0, as a virtual X server
%                                        reports)
%                       6 swapInterval   row 6 of windowParams
%                       7 callTime       when the call began
%                       8 swapStartTime  just before the swap was asked for
%                       Every frame counts and stamps, whether asked or not.
%     events            (asked for only) double, E x 6: every key and mouse-
%                       button press and release and every change of the
%                       input focus since the last drawFrame, of any window,
%                       in the order the system delivered them (0 x 6 for
%                       none); columns:
%                       1 window     its window number (as windowNumber);
%                                    0 for a window of an earlier openWindows
%                       2 kind       1 key, 2 mouse button, 8 focus (3 to 7
%                                    are the frame log's, zelganLogOpen)
%                       3 code       key code or button, as outputs 1 to 4;
%                                    0 for focus
%                       4 action     1 press, 0 release (repeats are no
%                                    events); for focus 1 gained, 0 lost
%                       5 modifiers  as output 5, at this event; 0 for focus
%                       6 time       zelganClock time at which the renderer
%                                    took the event from the system: events
%                                    are taken when a drawFrame polls, just
%                                    after its swap, so this is at most one
%                                    frame after the key or button moved
%                       A window that loses the focus gets no keys, and with
%                       the cursor disabled no motion, until it has it again.
%                       Each window takes the focus as it opens (without a
%                       window manager, and with many), so the last opened
%                       has it.
%                       Up to 100000 events are kept between two frames; beyond
%                       that they are counted, and one last row
%                       [0 0 n 0 0 t] says that n more were dropped, the first
%                       of them at time t.
%
%   Several screens at full rate: many drivers wait for the refresh at the
%   swap of every window whose interval is 1, so that two windows drawn one
%   after the other show at half the rate.  Give the first window drawn in
%   each frame interval 1 and the others 0 (row 6): the first swap waits for
%   the refresh, the others follow at once.  Monitors that do not refresh in
%   phase can then tear in the windows with interval 0; check each screen
%   with a photodiode on a patch that alternates black and white every frame
%   (every refresh must show a change, none a split patch).
%
%   Close (2)    closes every window; it never fails over the display (a
%                window already gone is only forgotten).
%   Blending (3) blendMode 4 mixes each triangle with what lies below by its
%                alpha (4-row colours), 3 switches that off, other values
%                change nothing.  All windows.
%   Background (4) backgroundColor: double, r, g, b from 0 to 1, used by the
%                next frame of every window.
%   Read (5)     framePixels: single, 3 x width x height of the window's
%                framebuffer, in its pixels: on a Retina display twice the
%                window's width and height; framePixels(:, x, y) is the pixel
%                in column x from the left and row y from the bottom.
%
%   The display lost, a window destroyed (X11).  When the connection to the
%   display is lost under the renderer (its X server ended or was killed,
%   or cut the renderer off, as xkill does), the command that finds it
%   raises zelganGLWindows:display instead of the process ending, and so
%   does every later command but close.  The windows are gone with the
%   display: they cannot be drawn, read or closed, and close only forgets
%   them.  The process and everything it holds go on: rows already logged
%   are on disk, the caller's variables and plots stay, and try/catch or
%   onCleanup can save, summarise and end the run.  To draw again, clear
%   zelganGLWindows and zelganScreenLayout (the windowing library they share
%   is left on the lost display until both are cleared), or restart MATLAB
%   or Octave, and open windows on a working display.  A window destroyed by another program raises
%   zelganGLWindows:window from the command that meets it and from every
%   later command on the windows; close and open them again.  Either error
%   stops a frame in the middle: the frame in hand is not shown, and its
%   outputs are not given.  The renderer watches its own commands only: a
%   loss that another X client of the process meets first (zelganScreenLayout
%   starting the windowing library, or a toolkit of the host) is that
%   client's, and Xlib's default for it ends the process.  Xlib before
%   libX11 1.8 has no way to go on after a lost connection: there the
%   renderer says what happened and the process ends.
%
%   Errors (nothing changes and open windows stay usable, but for the lost
%   display and a destroyed window):
%     zelganGLWindows:arguments  too few inputs for the command (inputs after
%                                those it takes are ignored)
%     zelganGLWindows:class      an input of another class, complex or sparse
%     zelganGLWindows:shape      windowParams with fewer than 5 or more than
%                                9 rows, vertexColors without 3 or 4 rows or
%                                with too few columns, overlay arrays of the
%                                wrong rows, an empty scalar input
%     zelganGLWindows:count      more than 100 windows, a negative count
%     zelganGLWindows:value      a window parameter out of range: a swap
%                                interval not a whole number >= 0, a refresh
%                                rate negative or not finite, a farthest
%                                distance not positive and finite, a cursor
%                                mode other than 0 or 1
%     zelganGLWindows:index      a window or slice number out of range, a
%                                slice beyond its array, a vertex or point
%                                number beyond those given
%     zelganGLWindows:closed     drawing, blending, background or reading
%                                with no window open
%     zelganGLWindows:display    no display to open windows on; the
%                                connection to the display lost (in this
%                                command or before, until the module is
%                                cleared)
%     zelganGLWindows:window     a window cannot be created (the windows of
%                                that call are closed again); a window
%                                destroyed by another program (until the
%                                windows are closed), or another request the
%                                display refused
%     zelganGLWindows:thread     macOS: a command called off the process's
%                                main thread, as MATLAB and Octave's GUI
%                                call modules (octave-cli does not); macOS
%                                takes window calls from that thread alone
%
%   Example:
%     zelganGLWindows(0, [0; 0; 800; 600; 0], 1);
%     xy = [-0.5 0.5 0; -0.5 -0.5 0.5; 10 10 10];      % one triangle, z = 10
%     tri = int32([0; 1; 2]);
%     rgb = [1 0 0; 0 1 0; 0 0 1]';                     % filled blue
%     none = zeros(0, 0);
%     [key, ~, ~, ~, ~, ~, cursor, timing, events] = zelganGLWindows(1, ...
%         xy, tri, rgb, none, int32([]), none, 1, 1, 9, 3);
%     presses = events(events(:, 4) == 1, :);          % every press, in order
%     pixels = zelganGLWindows(5, 1);                   % 3 x 800 x 600 single
%     zelganGLWindows(2);
%
%     % two screens at full rate, 60 Hz: interval 1 on window 1, drawn first
%     zelganGLWindows(0, [0 1920; 0 0; 1920 1920; 1080 1080; 0 0; 1 0; ...
%                         60 60], 1);
%
%   See also zelganClock, zelganScreenLayout, zelganDepthStamp,
%   zelganFaceSequence, zelganGlyphStrokes.
