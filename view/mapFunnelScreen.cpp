/*
 * mapFunnelScreen: viewer-frame vertices onto the disc image of a conical
 * mirror around the viewer.
 *
 *   screenCoords = mapFunnelScreen(eyeVertices)
 */
#include "projection.h"

static const char *const kModule = "mapFunnelScreen";
static const char *const kUsage = "screenCoords = mapFunnelScreen(eyeVertices)";

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const int n = checkEyeVertices(kModule, kUsage, nrhs, prhs);
    mxArray *screen = createScreenCoords(n, 1);
    projectEach<projectFunnel>(mxGetPr(prhs[EYE_VERTICES]), n, mxGetPr(screen));
    plhs[0] = screen;
}
