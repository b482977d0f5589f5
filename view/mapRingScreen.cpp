/*
 * mapRingScreen: viewer-frame vertices onto the disc image of a toroidal
 * screen around the viewer.
 *
 *   screenCoords = mapRingScreen(eyeVertices)
 */
#include "projection.h"

static const char *const kModule = "mapRingScreen";
static const char *const kUsage = "screenCoords = mapRingScreen(eyeVertices)";

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const int n = checkEyeVertices(kModule, kUsage, nrhs, prhs);
    mxArray *screen = createScreenCoords(n, 1);
    projectEach<projectRing>(mxGetPr(prhs[EYE_VERTICES]), n, mxGetPr(screen));
    plhs[0] = screen;
}
