%ZELGANFACESEQUENCE Every view's triangles in the caller's drawing order.
%
%   orderedTriangles = zelganFaceSequence(visibleTriangles, triangleCount,
%                                         viewCount, drawOrder)
%
%   visibleTriangles  int32, 3 x T x V: per-view triangle lists, as
%                     zelganFaceCull returns them.
%   triangleCount     number T of triangles per view, truncated toward zero.
%   viewCount         number V of views, truncated toward zero.
%   drawOrder         double, at least T values: one-based column numbers.
%
%   orderedTriangles  int32, 3 x T x V: output column i of every view is the
%                     input column drawOrder(i) of that view, for example
%                     visibleTriangles(:, drawOrder(1:T), :).  Repeated
%                     entries copy a column several times, columns not named
%                     are left out, entries beyond the first T are ignored.
%
%   Errors (nothing is returned):
%     zelganFaceSequence:arguments  not 4 inputs
%     zelganFaceSequence:class      visibleTriangles not int32, drawOrder
%                                   not double, a count not a real number;
%                                   a sparse input
%     zelganFaceSequence:shape      with T > 0 and V > 0, visibleTriangles
%                                   holding fewer than 3*T*V values or
%                                   drawOrder fewer than T
%     zelganFaceSequence:count      a count negative, NaN or too large
%     zelganFaceSequence:index      a drawOrder entry that is not a whole
%                                   number from 1 to T
%
%   Large calls use several of the machine's cores, with the same results
%   for any number; ZELGAN_THREADS sets the number (1 for one thread).
%
%   Example:
%     nearest = zelganFaceNearest(vertexDistances, sceneTriangles);
%     [~, drawOrder] = sort(nearest, 'descend');   % far ones drawn first
%     ordered = zelganFaceSequence(visible, size(visible, 2), 2, drawOrder);
%
%   See also zelganFaceCull, zelganFaceNearest, zelganDepthStamp.
