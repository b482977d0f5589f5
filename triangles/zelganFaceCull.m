%ZELGANFACECULL For every view, the scene's triangles that can show there.
%
%   visibleTriangles = zelganFaceCull(sceneTriangles, screenCoords, viewCount,
%                                     vertexCount, triangleEnabled)
%
%   sceneTriangles   int32, 3 x T: zero-based vertex indices, one triangle
%                    per column.
%   screenCoords     double, 3 x N x V: the screen coordinates of every view
%                    as the projection modules return them; only row 3, the
%                    visible flag, is read.
%   viewCount        number V of views, truncated toward zero.
%   vertexCount      number N of vertex columns in each view slice.
%   triangleEnabled  logical, T values: triangles whose flag is false are
%                    dropped in every view.
%
%   visibleTriangles int32, 3 x T x V: column t of slice v is triangle t,
%                    indices unchanged (still zero-based), when the triangle
%                    is enabled and at least one of its vertices has a flag of
%                    exactly 1 in view v (0.5, 2 or NaN do not count);
%                    otherwise (0, 0, 0).  Every view keeps all T columns.
%
%   Errors (nothing is returned):
%     zelganFaceCull:arguments  not 5 inputs
%     zelganFaceCull:class      sceneTriangles not int32, screenCoords not
%                               double, triangleEnabled not logical, a count
%                               not a real number; a sparse input
%     zelganFaceCull:shape      sceneTriangles not 3 rows; with T > 0 and
%                               V > 0, screenCoords holding fewer than 3*N*V
%                               values or fewer than T enable flags
%     zelganFaceCull:count      a count negative, NaN or too large
%     zelganFaceCull:index      with V > 0, a triangle naming a vertex
%                               outside 0 to N-1
%
%   Large calls use several of the machine's cores, with the same results
%   for any number; ZELGAN_THREADS sets the number (1 for one thread).
%
%   Example:
%     tri = int32([0 1; 1 2; 2 3]);              % two triangles, 4 vertices
%     screen = mapPlanarRing(eyeVertices);         % 3 x 4 x 2
%     visible = zelganFaceCull(tri, screen, 2, 4, true(1, 2));
%
%   See also mapPlanarRing, zelganFaceNearest, zelganFaceSequence, zelganDepthStamp.
