/*
 * mapPlanarRing: the flat-screen view and the toroidal-screen view of the
 * same viewer-frame vertices, in one pass.
 */
#include "projection.h"
#include "moduleUsage.h"

// One loop, split across threads, applies both rules to each column and fills a 3 x n x 2 array:
// the flat view in slice 1, the toroidal one in slice 2.
static const char *const kModule = "mapPlanarRing";

enum { RING_PARAMS = EYE_VERTICES + 1, FOCAL, INPUT_COUNT };

static constexpr ZelganInput kInputs[] = {
    {EYE_VERTICES, "eyeVertices", mxDOUBLE_CLASS},
    {RING_PARAMS, "ringParams", mxDOUBLE_CLASS},
    {FOCAL, "focal", mxDOUBLE_CLASS},
};
static_assert(zelganTableInOrder(kInputs, INPUT_COUNT), "one entry per input, in order");

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kUsage, kInputs, nrhs, prhs};
    const int n = checkEyeVertices(call, INPUT_COUNT);
    const double *ring = curvedConstants(call, RING_PARAMS, kRingDefaults, true);
    const double *focal = planarFocal(call, FOCAL);
    mxArray *screen = createScreenCoords(n, 2);
    // Constants pair with rules by position, so focal comes before ring here although the inputs
    // arrive in the opposite order; swapped, projectPlanar would scale by the ring's slope.
    projectBoth<projectPlanar, projectRing>(mxGetPr(prhs[EYE_VERTICES]), n, mxGetPr(screen), focal,
                                            ring);
    plhs[0] = screen;
}
