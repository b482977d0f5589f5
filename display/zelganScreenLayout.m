%ZELGANSCREENLAYOUT Position and current video-mode size of every monitor.
%
%   monitorRects = zelganScreenLayout()
%
%   monitorRects  int32, 4 x (n+1) for n monitors: x, y (upper-left corner on
%                 the desktop, screen coordinates; negative left of or above
%                 the primary monitor), width and height of the current
%                 video mode.  Column 1 is the primary monitor; columns 2 to
%                 n+1 are all monitors in the system's order, which lists the
%                 primary one first.  The rows match the first four rows of
%                 the window parameters of zelganGLWindows.
%
%   The windowing library is started and ended within the call, unless it
%   runs already: then it is left running, so that open zelganGLWindows
%   windows stay open and keep drawing.  The query may be asked at any time.
%   It reads no inputs: any given are ignored.
%
%   Errors: zelganScreenLayout:display (no display, it reports no monitor,
%   or the display the renderer's windows were on was lost),
%   zelganScreenLayout:thread (macOS: called off the process's main thread,
%   as MATLAB and Octave's GUI call modules).
%
%   Example:
%     rects = zelganScreenLayout();
%     params = [rects(:, 2:end); zeros(1, size(rects, 2) - 1)];
%     zelganGLWindows(0, double(params), 1);   % one full-size window per monitor
%
%   See also zelganGLWindows.
