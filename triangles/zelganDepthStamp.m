%ZELGANDEPTHSTAMP Screen coordinates with each vertex's distance as depth.
%
%   depthCoords = zelganDepthStamp(screenCoords, vertexDistances, vertexCount,
%                                  viewCount)
%
%   screenCoords     double, 3 x N x V: screen x, screen y and visible flag
%                    of every view, as the projection modules return them
%                    (not modified: zelganFaceCull still needs the flags).
%   vertexDistances  double, at least N values: each vertex's distance, as
%                    zelganEyeSpace returns them.
%   vertexCount      number N of vertices per view, truncated toward zero.
%   viewCount        number V of views, truncated toward zero.
%
%   depthCoords      double, 3 x N x V: rows 1 and 2 copied from
%                    screenCoords, row 3 the vertex's distance in every view,
%                    ready to be drawn as x, y and depth.
%
%   Errors (nothing is returned):
%     zelganDepthStamp:arguments  not 4 inputs
%     zelganDepthStamp:class      screenCoords or vertexDistances not double,
%                                 a count not a real number; a sparse
%                                 input
%     zelganDepthStamp:shape      with N > 0 and V > 0, screenCoords holding
%                                 fewer than 3*N*V values or vertexDistances
%                                 fewer than N
%     zelganDepthStamp:count      a count negative, NaN or too large
%
%   Large calls use several of the machine's cores, with the same results
%   for any number; ZELGAN_THREADS sets the number (1 for one thread).
%
%   Example:
%     [eyeVertices, vertexDistances] = zelganEyeSpace(world, pose);
%     screen = mapPlanarFunnel(eyeVertices);
%     depth = zelganDepthStamp(screen, vertexDistances, size(screen, 2), 2);
%
%   See also zelganEyeSpace, mapPlanarFunnel, zelganFaceCull.
