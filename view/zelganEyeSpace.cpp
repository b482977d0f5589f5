/*
 * zelganEyeSpace: world vertices into the viewer's frame, with each vertex's
 * distance from the viewer.
 *
 *   [eyeVertices, vertexDistances] = zelganEyeSpace(worldVertices, viewerPose)
 */
#include "eyeSpace.h"
#include "zelganHost.h"
#include "zelganThreads.h"

static const char *const kModule = "zelganEyeSpace";
static const char *const kUsage =
    "[eyeVertices, vertexDistances] = zelganEyeSpace(worldVertices, viewerPose)";

enum { WORLD_VERTICES, VIEWER_POSE, INPUT_COUNT };
enum { EYE_VERTICES, VERTEX_DISTANCES };

/* Vertices per thread, at least: below it a thread costs more to start than
 * its share saves. */
static const ptrdiff_t kEyeSpaceChunk = 16384;

/* Both steps, a stretch of columns at a time while it is in the cache; each
 * column is computed on its own, so the split across threads has no effect
 * on the result.  A heading of exactly 0 keeps the plain differences; NaN is
 * not 0 and turns into NaN. */
static void toEyeSpace(const double *world, ptrdiff_t n, const double *viewer, double *eye,
                       double *distances) {
    zelganSplit(n, kEyeSpaceChunk, [=](ptrdiff_t begin, ptrdiff_t end) -> ptrdiff_t {
        subtractViewer(world, begin, end, viewer, eye, distances);
        if (viewer[3] != 0.0) turnByHeading(eye, begin, end, viewer[3]);
        return -1;
    });
}

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    zelganCheckInputCount(kModule, nrhs, INPUT_COUNT, kUsage);
    const mxArray *world = prhs[WORLD_VERTICES];
    const mxArray *pose = prhs[VIEWER_POSE];
    zelganCheckClass(kModule, world, 1, "worldVertices", mxDOUBLE_CLASS);
    zelganCheckRows(kModule, world, 1, "worldVertices", 3);
    zelganCheckClass(kModule, pose, 2, "viewerPose", mxDOUBLE_CLASS);
    zelganCheckMinElements(kModule, pose, 2, "viewerPose", 4);

    const int n = (int)mxGetN(world);
    const double *viewer = mxGetPr(pose);
    const mwSize eyeDims[2] = {3, (mwSize)n}, distanceDims[2] = {1, (mwSize)n};
    mxArray *eye = zelganCreateUnfilled(2, eyeDims, mxDOUBLE_CLASS);
    mxArray *distances = zelganCreateUnfilled(2, distanceDims, mxDOUBLE_CLASS);
    toEyeSpace(mxGetPr(world), n, viewer, mxGetPr(eye), mxGetPr(distances));

    plhs[EYE_VERTICES] = eye;
    if (nlhs > VERTEX_DISTANCES) plhs[VERTEX_DISTANCES] = distances;
}
