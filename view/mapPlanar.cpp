/*
 * mapPlanar: viewer-frame vertices onto a flat screen facing straight ahead.
 *
 *   screenCoords = mapPlanar(eyeVertices)
 */
#include "projection.h"

static const char *const kModule = "mapPlanar";
static const char *const kUsage = "screenCoords = mapPlanar(eyeVertices)";

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const int n = checkEyeVertices(kModule, kUsage, nrhs, prhs);
    mxArray *screen = createScreenCoords(n, 1);
    projectEach<projectPlanar>(mxGetPr(prhs[EYE_VERTICES]), n, mxGetPr(screen));
    plhs[0] = screen;
}
