/*
 * mapFunnelScreen: viewer-frame vertices onto the disc image of a conical
 * mirror around the viewer.
 *
 *   screenCoords = mapFunnelScreen(eyeVertices)
 *   screenCoords = mapFunnelScreen(eyeVertices, funnelParams)
 */
#include "projection.h"

static const char *const kModule = "mapFunnelScreen";
static const char *const kUsage =
    "screenCoords = mapFunnelScreen(eyeVertices [, funnelParams])";

enum { FUNNEL_PARAMS = EYE_VERTICES + 1, INPUT_COUNT };

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const int n = checkEyeVertices(kModule, kUsage, nrhs, prhs, INPUT_COUNT);
    const double *funnel = curvedConstants(kModule, nrhs, prhs, FUNNEL_PARAMS, "funnelParams",
                                           kFunnelDefaults, false);
    mxArray *screen = createScreenCoords(n, 1);
    projectEach<projectFunnel>(mxGetPr(prhs[EYE_VERTICES]), n, mxGetPr(screen), funnel);
    plhs[0] = screen;
}
