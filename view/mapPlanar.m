%MAPPLANAR Viewer-frame vertices onto a flat screen facing straight ahead.
%
%   screenCoords = mapPlanar(eyeVertices)
%   screenCoords = mapPlanar(eyeVertices, focal)
%
%   eyeVertices   double, 3 x N: viewer-frame x (right), y (ahead) and z
%                 (up), as zelganEyeSpace returns them.
%   focal         double scalar, positive and finite (default 1): the
%                 distance of the screen plane, in units of half the window's
%                 height.  Focal 1 shows 45 degrees above and below straight
%                 ahead (a vertical field of view of 90 degrees);
%                 zelganFocal turns a field of view or a monitor's height and
%                 distance into a focal.
%
%   screenCoords  double, 3 x N: screen x = focal*(x/y), screen y =
%                 focal*(z/y) (the quotient first) and the visible flag (1 in
%                 front of the viewer, 0 otherwise).  The window spans
%                 -aspect..aspect across and -1..1 upwards.  Focal 1 gives
%                 exactly x/y and z/y.
%                 Vertices with y <= 0 get flag 0, screen x +-1.7999999523162842
%                 (the sign of x) and screen y +-1 (the sign of z).  Vertices in
%                 front are never clamped.
%
%   Errors: mapPlanar:arguments (not 1 or 2 inputs), mapPlanar:class (an
%   input that is not a real double array), mapPlanar:shape (eyeVertices
%   without 3 rows, focal not exactly 1 value), mapPlanar:value (focal not
%   positive and finite).
%
%   Large calls use several of the machine's cores, with the same results
%   for any number; ZELGAN_THREADS sets the number (1 for one thread).
%
%   Example:
%     screen = mapPlanar([1; 2; -4]);          % [0.5; -2; 1]
%     screen = mapPlanar([1; 2; -4], 2);       % [1; -4; 1]: a view 53 degrees high
%
%   See also zelganEyeSpace, zelganFocal, mapPlanarRing, zelganFaceCull.
