%ZELGANFRAMECHAIN One frame's whole geometry chain in one call.
%
%   [depthCoords, orderedTriangles] = zelganFrameChain(worldVertices, viewerPose,
%       sceneTriangles, triangleEnabled, viewRules)
%   [...] = zelganFrameChain(..., viewRules, viewConstants)
%
%   The two arrays drawFrame draws, equal to the last bit to what the chain
%   of single modules gives,
%     [eye, dist] = zelganEyeSpace(worldVertices, viewerPose);
%     screen = the views' projections of eye, one slice per view;
%     visible = zelganFaceCull(sceneTriangles, screen, V, N, triangleEnabled);
%     [~, drawOrder] = zelganFaceNearest(dist, sceneTriangles);
%     orderedTriangles = zelganFaceSequence(visible, T, V, drawOrder);
%     depthCoords = zelganDepthStamp(screen, dist, N, V);
%   in one pass over the vertices and two over the triangles, without the
%   arrays that pass between the stages: at large worlds it takes a fraction
%   of the chain's time.
%
%   worldVertices    double, 3 x N: world x, y, z of each vertex.
%   viewerPose       double, at least 4 values: viewer x, y, z and heading,
%                    as zelganEyeSpace takes it.
%   sceneTriangles   int32, 3 x T: zero-based vertex indices, one triangle
%                    per column.
%   triangleEnabled  logical, T values: triangles whose flag is false are
%                    dropped in every view.
%   viewRules        double, 1 to 8 values, one per view: the projection of
%                    view v, 1 flat screen (mapPlanar), 2 toroidal screen
%                    (mapRingScreen), 3 conical mirror (mapFunnelScreen).
%                    [1 2] gives the two slices of mapPlanarRing, [1 3]
%                    those of mapPlanarFunnel.
%   viewConstants    optional double, 2 x V: column v the constants
%                    of view v's projection, [focal; any] for a flat screen
%                    (focal above 0; row 2 is not read), [slope; horizon]
%                    for a toroidal one, [radial; height] for a conical
%                    mirror; NaN in both rows of a column for that
%                    view's defaults.  Absent or [] for every
%                    projection's defaults.
%
%   depthCoords      double, 3 x N x V: screen x, screen y and the vertex's
%                    distance from the viewer, per view.
%   orderedTriangles int32, 3 x T x V: every view's triangles far to near
%                    (NaN distances first, ties in their original order),
%                    indices zero-based, a triangle that does not show in
%                    the view (disabled, or no vertex flagged visible) as
%                    (0, 0, 0).
%
%   Errors (nothing is returned):
%     zelganFrameChain:arguments  not 5 or 6 inputs
%     zelganFrameChain:class      worldVertices, viewerPose, viewRules or
%                                 viewConstants not double, sceneTriangles
%                                 not int32, triangleEnabled not logical
%     zelganFrameChain:shape      worldVertices not 3 rows, viewerPose with
%                                 fewer than 4 values, sceneTriangles not 3
%                                 rows, fewer than T enable flags,
%                                 viewRules not 1 to 8 values,
%                                 viewConstants not 2 x V values
%     zelganFrameChain:count      arrays too large for one array, or no
%                                 memory for the call's own work
%     zelganFrameChain:index      a triangle naming a vertex outside 0 to N-1
%     zelganFrameChain:value      a rule not 1, 2 or 3, a constant not
%                                 finite (but for a view's NaN NaN), a
%                                 flat view's focal not above 0
%
%   Large calls use several of the machine's cores, with the same results
%   for any number; ZELGAN_THREADS sets the number (1 for one thread).
%
%   Example:
%     [depth, ordered] = zelganFrameChain(world.vertices, pose, world.triangles, ...
%                                         world.enabled, [1 2]);   % flat + ring
%
%   See also zelganEyeSpace, mapPlanarRing, zelganFaceCull, zelganFaceNearest,
%   zelganFaceSequence, zelganDepthStamp, zelganFrameStep.
