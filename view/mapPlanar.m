%MAPPLANAR Viewer-frame vertices onto a flat screen facing straight ahead.
%
%   screenCoords = mapPlanar(eyeVertices)
%
%   eyeVertices   double, 3 x N: viewer-frame x (right), y (ahead) and z
%                 (up), as zelganEyeSpace returns them.
%
%   screenCoords  double, 3 x N: screen x = x/y, screen y = z/y and the
%                 visible flag (1 in front of the viewer, 0 otherwise).  The
%                 window spans -aspect..aspect across and -1..1 upwards.
%                 Vertices with y <= 0 get flag 0, screen x +-1.7999999523162842
%                 (the sign of x) and screen y +-1 (the sign of z).  Vertices in
%                 front are never clamped.
%
%   Errors: mapPlanar:arguments (not 1 input), mapPlanar:class (not a real
%   double array), mapPlanar:shape (not 3 rows).
%
%   Large calls use several of the machine's cores, with the same results
%   for any number; ZELGAN_THREADS sets the number (1 for one thread).
%
%   Example:
%     screen = mapPlanar([1; 2; -4]);          % [0.5; -2; 1]
%
%   See also zelganEyeSpace, mapPlanarRing, zelganFaceCull.
