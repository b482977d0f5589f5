/*
 * zelganEyeSpace: world vertices into the viewer's frame, with each vertex's
 * distance from the viewer.
 */
#include "eyeSpace.h"
#include "zelganHost.h"
#include "zelganThreads.h"
#include "moduleUsage.h"

static const char *const kModule = "zelganEyeSpace";

enum { WORLD_VERTICES, VIEWER_POSE, INPUT_COUNT };
enum { EYE_VERTICES_OUT, VERTEX_DISTANCES_OUT };

static constexpr ZelganInput kInputs[] = {
    {WORLD_VERTICES, "worldVertices", mxDOUBLE_CLASS},
    {VIEWER_POSE, "viewerPose", mxDOUBLE_CLASS},
};
static_assert(zelganTableInOrder(kInputs, INPUT_COUNT), "one entry per input, in order");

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
    const ZelganCall call = {kModule, kUsage, kInputs, nrhs, prhs};
    zelganCheckInputCount(call, INPUT_COUNT);
    zelganCheckClass(call, WORLD_VERTICES);
    zelganCheckRows(call, WORLD_VERTICES, 3);
    zelganCheckClass(call, VIEWER_POSE);
    zelganCheckMinElements(call, VIEWER_POSE, 4);
    const mxArray *world = prhs[WORLD_VERTICES];
    const mxArray *pose = prhs[VIEWER_POSE];

    const int n = (int)mxGetN(world);
    const double *viewer = mxGetPr(pose);
    const mwSize eyeDims[2] = {3, (mwSize)n}, distanceDims[2] = {1, (mwSize)n};
    mxArray *eye = zelganCreateUnfilled(2, eyeDims, mxDOUBLE_CLASS);
    mxArray *distances = zelganCreateUnfilled(2, distanceDims, mxDOUBLE_CLASS);
    toEyeSpace(mxGetPr(world), n, viewer, mxGetPr(eye), mxGetPr(distances));

    plhs[EYE_VERTICES_OUT] = eye;
    if (nlhs > VERTEX_DISTANCES_OUT) plhs[VERTEX_DISTANCES_OUT] = distances;
}
