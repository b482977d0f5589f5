%MAPPLANARRING Flat-screen and toroidal-screen views of the same vertices.
%
%   screenCoords = mapPlanarRing(eyeVertices)
%
%   eyeVertices   double, 3 x N: viewer-frame x (right), y (ahead) and z
%                 (up), as zelganEyeSpace returns them.
%
%   screenCoords  double, 3 x N x 2: slice 1 is exactly what mapPlanar
%                 gives, slice 2 exactly what mapRingScreen gives, bit for
%                 bit; each slice holds screen x, screen y and its own visible
%                 flag.  Pass the array and 2 views to zelganFaceCull and
%                 zelganDepthStamp.
%
%   Errors: mapPlanarRing:arguments (not 1 input), mapPlanarRing:class (not a
%   real double array), mapPlanarRing:shape (not 3 rows).
%
%   Large calls use several of the machine's cores, with the same results
%   for any number; ZELGAN_THREADS sets the number (1 for one thread).
%
%   Example:
%     screen = mapPlanarRing([0; -1; 0]);      % straight behind the viewer
%     % screen(:, :, 1) is [-1.7999999523162842; -1; 0] (off the flat screen)
%     % screen(:, :, 2) is [0; -0.4929; 1]          (low on the ring image)
%
%   See also mapPlanar, mapRingScreen, mapPlanarFunnel, zelganFaceCull.
