%ZELGANEYESPACE World vertices in the viewer's frame, with their distances.
%
%   [eyeVertices, vertexDistances] = zelganEyeSpace(worldVertices, viewerPose)
%
%   worldVertices    double, 3 x N: one vertex per column, x, y (horizontal
%                    plane) and z (height), in world units.
%   viewerPose       double, at least 4 elements: viewer x, y, z and heading
%                    theta in radians; further elements are ignored.  At
%                    theta = 0 the viewer looks along world +y with +x on its
%                    right; a growing theta turns it counter-clockwise.
%
%   eyeVertices      double, 3 x N: viewer-frame x (right), y (ahead, the
%                    depth) and z (up) of each vertex.
%   vertexDistances  double, 1 x N: straight-line distance of each vertex
%                    from the viewer.
%
%   A heading of exactly 0 returns the plain differences; a NaN heading
%   turns rows 1 and 2 into NaN.
%
%   Errors: zelganEyeSpace:arguments (not 2 inputs), zelganEyeSpace:class
%   (an input that is not a real double array), zelganEyeSpace:shape
%   (worldVertices without 3 rows, viewerPose with fewer than 4 values).
%
%   Large calls use several of the machine's cores, with the same results
%   for any number; ZELGAN_THREADS sets the number (1 for one thread).
%
%   Example:
%     world = [0 1 0; 2 0 5; 0 0 1];          % three vertices
%     [eye, dist] = zelganEyeSpace(world, [0 0 0 pi/2]);
%
%   See also mapPlanar, zelganFaceNearest, zelganDepthStamp.
