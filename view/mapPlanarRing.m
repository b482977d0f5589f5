%MAPPLANARRING Flat-screen and toroidal-screen views of the same vertices.
%
%   screenCoords = mapPlanarRing(eyeVertices)
%   screenCoords = mapPlanarRing(eyeVertices, ringParams)
%   screenCoords = mapPlanarRing(eyeVertices, ringParams, focal)
%
%   eyeVertices   double, 3 x N: viewer-frame x (right), y (ahead) and z
%                 (up), as zelganEyeSpace returns them.
%   ringParams    double, 2 finite values, as mapRingScreen takes them; [] (or
%                 leaving it out) means the defaults [0.4625 0.4929], so
%                 that a focal can follow them.
%   focal         double scalar, positive and finite (default 1), as
%                 mapPlanar takes it.
%
%   screenCoords  double, 3 x N x 2: slice 1 is exactly what
%                 mapPlanar(eyeVertices, focal) gives, slice 2 exactly what
%                 mapRingScreen(eyeVertices, ringParams) gives, bit for
%                 bit; each slice holds screen x, screen y and its own visible
%                 flag.  Pass the array and 2 views to zelganFaceCull and
%                 zelganDepthStamp.
%
%   Errors: mapPlanarRing:arguments (not 1 to 3 inputs), mapPlanarRing:class (an
%   input that is not a real double array), mapPlanarRing:shape (eyeVertices
%   without 3 rows, ringParams neither [] nor 2 values, focal not exactly
%   1 value), mapPlanarRing:value (a ringParams value that is NaN or infinite,
%   a focal that is not positive and finite).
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
