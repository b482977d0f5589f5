/*
 * mapFunnelScreen: viewer-frame vertices onto the disc image of a conical
 * mirror around the viewer.
 */
#include "projection.h"
#include "moduleUsage.h"

// Validates the vertices and the optional mirror constants, then allocates a 3 x n array and lets
// projectEach fill it column by column with projectFunnel, split across threads.
static const char *const kModule = "mapFunnelScreen";

enum { FUNNEL_PARAMS = EYE_VERTICES + 1, INPUT_COUNT };

static constexpr ZelganInput kInputs[] = {
    {EYE_VERTICES, "eyeVertices", mxDOUBLE_CLASS},
    {FUNNEL_PARAMS, "funnelParams", mxDOUBLE_CLASS},
};
static_assert(zelganTableInOrder(kInputs, INPUT_COUNT), "one entry per input, in order");

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kUsage, kInputs, nrhs, prhs};
    const int n = checkEyeVertices(call, INPUT_COUNT);
    // Only leaving funnelParams out selects the defaults; an empty one goes on to the check for
    // two elements.
    const double *funnel = curvedConstants(call, FUNNEL_PARAMS, kFunnelDefaults, false);
    mxArray *screen = createScreenCoords(n, 1);
    projectEach<projectFunnel>(mxGetPr(prhs[EYE_VERTICES]), n, mxGetPr(screen), funnel);
    plhs[0] = screen;
}
