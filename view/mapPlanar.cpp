/*
 * mapPlanar: viewer-frame vertices onto a flat screen facing straight ahead.
 */
#include "projection.h"
#include "moduleUsage.h"

// Checks the vertices, settles the focal length, then has projectEach run projectPlanar on every
// column into a new 3 x n array.
static const char *const kModule = "mapPlanar";

enum { FOCAL = EYE_VERTICES + 1, INPUT_COUNT };

static constexpr ZelganInput kInputs[] = {
    {EYE_VERTICES, "eyeVertices", mxDOUBLE_CLASS},
    {FOCAL, "focal", mxDOUBLE_CLASS},
};
static_assert(zelganTableInOrder(kInputs, INPUT_COUNT), "one entry per input, in order");

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kUsage, kInputs, nrhs, prhs};
    const int n = checkEyeVertices(call, INPUT_COUNT);
    const double *focal = planarFocal(call, FOCAL);
    mxArray *screen = createScreenCoords(n, 1);
    // With focal 2, a vertex at (1, 4, 2) gives 2 * (1/4) = 0.5 and 2 * (2/4) = 1, flag 1.
    projectEach<projectPlanar>(mxGetPr(prhs[EYE_VERTICES]), n, mxGetPr(screen), focal);
    plhs[0] = screen;
}
