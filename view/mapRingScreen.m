%MAPRINGSCREEN Viewer-frame vertices onto the disc image of a toroidal screen.
%
%   screenCoords = mapRingScreen(eyeVertices)
%   screenCoords = mapRingScreen(eyeVertices, ringParams)
%
%   eyeVertices   double, 3 x N: viewer-frame x (right), y (ahead) and z
%                 (up), as zelganEyeSpace returns them.
%   ringParams    double, 2 finite values [slope horizon] (default
%                 [0.4625 0.4929]): the image radius per radian of elevation
%                 and the image radius of the horizon, of your own screen
%                 (zelganFitRing fits them from measurements).
%
%   screenCoords  double, 3 x N: screen x, screen y and the visible flag.
%                 With r = sqrt(x^2 + y^2), the image radius is
%                 e = atan(z / r) * slope + horizon (the quotient, the arc
%                 tangent, the product, the sum; by default 0.4929 on the
%                 horizon, growing 0.4625 per radian of elevation) and the
%                 point is (e*x/r, e*y/r): straight ahead is up the screen,
%                 right is right, behind is down.  The disc of radius 1 fills
%                 the window's height.  Elevations whose e is below 0 go to
%                 the centre (e = 0), above 1 to the rim (e = 1), both with
%                 flag 0 (by default below about -61 and above about 63
%                 degrees); all others get flag 1.  Vertices
%                 straight above or below the viewer give NaN coordinates with
%                 flag 0, a vertex at the viewer NaN coordinates with flag 1.
%
%   Errors: mapRingScreen:arguments (not 1 or 2 inputs), mapRingScreen:class
%   (an input that is not a real double array), mapRingScreen:shape
%   (eyeVertices without 3 rows, ringParams not exactly 2 values),
%   mapRingScreen:value (a ringParams value that is NaN or infinite).
%
%   Large calls use several of the machine's cores, with the same results
%   for any number; ZELGAN_THREADS sets the number (1 for one thread).
%
%   Example:
%     screen = mapRingScreen([0 -2 0; 1 0 -1; 0 0 0]);
%     % [0 -0.4929 0; 0.4929 0 -0.4929; 1 1 1]: ahead, left, behind
%     screen = mapRingScreen([0; 1; 0], [0.5 0.45]);   % [0; 0.45; 1]
%
%   See also zelganEyeSpace, zelganFitRing, zelganLoadRig, mapPlanarRing,
%   mapFunnelScreen, zelganFaceCull.
