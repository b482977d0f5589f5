%MAPFUNNELSCREEN Viewer-frame vertices onto the disc image of a conical mirror.
%
%   screenCoords = mapFunnelScreen(eyeVertices)
%   screenCoords = mapFunnelScreen(eyeVertices, funnelParams)
%
%   eyeVertices   double, 3 x N: viewer-frame x (right), y (ahead) and z
%                 (up), as zelganEyeSpace returns them.
%   funnelParams  double, 2 finite values [radial height] (default
%                 [2.0349 0.98988]): the constants of your own mirror
%                 (zelganFitFunnel fits them from measurements).
%
%   screenCoords  double, 3 x N: screen x, screen y and the visible flag.
%                 With r = sqrt(x^2 + y^2), the scale is
%                 e = 1 / (r*radial - z*height) (both products, the
%                 difference, the reciprocal) and the point is (x*e, y*e),
%                 at radius 1 / (radial - height*tan(elevation)): by default
%                 the horizon at about 0.49, straight ahead up the screen,
%                 right to the right, behind down.  The unit disc fills the
%                 window's height.  A vertex whose scale is negative or puts
%                 it past the rim (by default elevations above about 46
%                 degrees) goes onto the rim, at
%                 (x/r, y/r) computed as x*(1/r), with flag 0; all others get
%                 flag 1.  Straight below the viewer gives the centre (0, 0)
%                 with flag 1, straight above NaN coordinates with flag 0, the
%                 viewer's own position NaN coordinates with flag 1.
%
%   Errors: mapFunnelScreen:arguments (not 1 or 2 inputs),
%   mapFunnelScreen:class (an input that is not a real double array),
%   mapFunnelScreen:shape (eyeVertices without 3 rows, funnelParams not
%   exactly 2 values), mapFunnelScreen:value (a funnelParams value that is
%   NaN or infinite).
%
%   Large calls use several of the machine's cores, with the same results
%   for any number; ZELGAN_THREADS sets the number (1 for one thread).
%
%   Example:
%     screen = mapFunnelScreen([0 0 0; 1 1 1; 0 1 1.5]);
%     % columns about (0, 0.49, 1), (0, 0.96, 1) and the rim (0, 1, 0)
%     screen = mapFunnelScreen([0; 1; 0], [2.5 1]);    % [0; 0.4; 1]
%
%   See also zelganEyeSpace, zelganFitFunnel, zelganLoadRig, mapPlanarFunnel,
%   mapRingScreen, zelganFaceCull.
