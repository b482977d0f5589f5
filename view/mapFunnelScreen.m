%MAPFUNNELSCREEN Viewer-frame vertices onto the disc image of a conical mirror.
%
%   screenCoords = mapFunnelScreen(eyeVertices)
%
%   eyeVertices   double, 3 x N: viewer-frame x (right), y (ahead) and z
%                 (up), as zelganEyeSpace returns them.
%
%   screenCoords  double, 3 x N: screen x, screen y and the visible flag.
%                 With r = sqrt(x^2 + y^2), the scale is
%                 e = 1 / (r*2.0349 - z*0.98988) and the point is (x*e, y*e),
%                 at radius 1 / (2.0349 - 0.98988*tan(elevation)): the horizon
%                 at about 0.49, straight ahead up the screen, right to the
%                 right, behind down.  The unit disc fills the window's height.
%                 A vertex whose scale is negative or puts it past the rim
%                 (elevations above about 46 degrees) goes onto the rim, at
%                 (x/r, y/r) computed as x*(1/r), with flag 0; all others get
%                 flag 1.  Straight below the viewer gives the centre (0, 0)
%                 with flag 1, straight above NaN coordinates with flag 0, the
%                 viewer's own position NaN coordinates with flag 1.
%
%   Errors: mapFunnelScreen:arguments (not 1 input), mapFunnelScreen:class
%   (not a real double array), mapFunnelScreen:shape (not 3 rows).
%
%   Large calls use several of the machine's cores, with the same results
%   for any number; ZELGAN_THREADS sets the number (1 for one thread).
%
%   Example:
%     screen = mapFunnelScreen([0 0 0; 1 1 1; 0 1 1.5]);
%     % columns about (0, 0.49, 1), (0, 0.96, 1) and the rim (0, 1, 0)
%
%   See also zelganEyeSpace, mapPlanarFunnel, mapRingScreen, zelganFaceCull.
