/*
 * mapRingScreen: viewer-frame vertices onto the disc image of a toroidal
 * screen around the viewer.
 *
 *   screenCoords = mapRingScreen(eyeVertices)
 *   screenCoords = mapRingScreen(eyeVertices, ringParams)
 */
#include "projection.h"

static const char *const kModule = "mapRingScreen";
static const char *const kUsage =
    "screenCoords = mapRingScreen(eyeVertices [, ringParams])";

enum { RING_PARAMS = EYE_VERTICES + 1, INPUT_COUNT };

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const int n = checkEyeVertices(kModule, kUsage, nrhs, prhs, INPUT_COUNT);
    const double *ring =
        curvedConstants(kModule, nrhs, prhs, RING_PARAMS, "ringParams", kRingDefaults, false);
    mxArray *screen = createScreenCoords(n, 1);
    projectEach<projectRing>(mxGetPr(prhs[EYE_VERTICES]), n, mxGetPr(screen), ring);
    plhs[0] = screen;
}
