%ZELGANFACENEAREST Each triangle's smallest vertex distance from the viewer.
%
%   nearestDistances = zelganFaceNearest(vertexDistances, sceneTriangles)
%   [nearestDistances, drawOrder] = zelganFaceNearest(vertexDistances, sceneTriangles)
%
%   vertexDistances   double, N values of any shape: the distance of each
%                     vertex, as zelganEyeSpace returns them.
%   sceneTriangles    int32, 3 x T (or 3 x T x V, read as T*V columns):
%                     zero-based vertex indices, one triangle per column.
%
%   nearestDistances  double, 1 x T: for each column, the smallest of the
%                     three vertex distances.  With NaN distances the result
%                     is that of m = d1 if d1 < d2, else d2; then m = d3 if
%                     m > d3: a NaN at the second vertex wins, at the first or
%                     third it is passed over.
%   drawOrder         double, 1 x T, made only when asked for: the columns
%                     from far to near, one-based, for zelganFaceSequence.  It
%                     is exactly the second output of
%                     sort(nearestDistances, 'descend'): NaNs first, then
%                     +Inf down to -Inf; equal distances (-0 and +0 are equal)
%                     keep their column order.  It takes time linear in T.
%
%   Errors (nothing is returned):
%     zelganFaceNearest:arguments  not 2 inputs
%     zelganFaceNearest:class      vertexDistances not double, or
%                                  sceneTriangles not int32
%     zelganFaceNearest:shape      sceneTriangles not 3 rows
%     zelganFaceNearest:index      a triangle naming a vertex outside 0 to N-1
%     zelganFaceNearest:count      no memory left to order the triangles
%                                  (with drawOrder only)
%
%   Example:
%     [nearest, drawOrder] = zelganFaceNearest([5 2 7 1], int32([0 0; 1 2; 2 3]));
%     % nearest = [2 1], drawOrder = [1 2]: far to near
%
%   See also zelganEyeSpace, zelganFaceSequence, zelganFaceCull, sort.
