/*
 * mapRingScreen: viewer-frame vertices onto the disc image of a toroidal
 * screen around the viewer.
 */
#include "projection.h"
#include "moduleUsage.h"

// Takes the vertices and the optional screen constants through their checks, then fills a new 3 x
// n array by applying projectRing to each column, split across threads.
static const char *const kModule = "mapRingScreen";

enum { RING_PARAMS = EYE_VERTICES + 1, INPUT_COUNT };

static constexpr ZelganInput kInputs[] = {
    {EYE_VERTICES, "eyeVertices", mxDOUBLE_CLASS},
    {RING_PARAMS, "ringParams", mxDOUBLE_CLASS},
};
static_assert(zelganTableInOrder(kInputs, INPUT_COUNT), "one entry per input, in order");

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kUsage, kInputs, nrhs, prhs};
    const int n = checkEyeVertices(call, INPUT_COUNT);
    const double *ring = curvedConstants(call, RING_PARAMS, kRingDefaults, false);
    mxArray *screen = createScreenCoords(n, 1);
    // With the defaults, a vertex at (0, 5, 0) has elevation 0, so e = 0.4929 and it lands at
    // about (0, 0.4929), flag 1.
    projectEach<projectRing>(mxGetPr(prhs[EYE_VERTICES]), n, mxGetPr(screen), ring);
    plhs[0] = screen;
}
