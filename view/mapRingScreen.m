%MAPRINGSCREEN Viewer-frame vertices onto the disc image of a toroidal screen.
%
%   screenCoords = mapRingScreen(eyeVertices)
%
%   eyeVertices   double, 3 x N: viewer-frame x (right), y (ahead) and z
%                 (up), as zelganEyeSpace returns them.
%
%   screenCoords  double, 3 x N: screen x, screen y and the visible flag.
%                 With r = sqrt(x^2 + y^2), the image radius is
%                 e = atan(z / r) * 0.4625 + 0.4929 (0.4929 on the horizon,
%                 growing 0.4625 per radian of elevation) and the point is
%                 (e*x/r, e*y/r): straight ahead is up the screen, right is
%                 right, behind is down.  The disc of radius 1 fills the
%                 window's height.  Elevations below about -61 degrees go to
%                 the centre (e = 0), above about 63 degrees to the rim
%                 (e = 1), both with flag 0; all others get flag 1.  Vertices
%                 straight above or below the viewer give NaN coordinates with
%                 flag 0, a vertex at the viewer NaN coordinates with flag 1.
%
%   Errors: mapRingScreen:arguments (not 1 input), mapRingScreen:class (not a
%   real double array), mapRingScreen:shape (not 3 rows).
%
%   Large calls use several of the machine's cores, with the same results
%   for any number; ZELGAN_THREADS sets the number (1 for one thread).
%
%   Example:
%     screen = mapRingScreen([0 -2 0; 1 0 -1; 0 0 0]);
%     % [0 -0.4929 0; 0.4929 0 -0.4929; 1 1 1]: ahead, left, behind
%
%   See also zelganEyeSpace, mapPlanarRing, mapFunnelScreen, zelganFaceCull.
