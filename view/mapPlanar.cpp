/*
 * mapPlanar: viewer-frame vertices onto a flat screen facing straight ahead.
 *
 *   screenCoords = mapPlanar(eyeVertices)
 *   screenCoords = mapPlanar(eyeVertices, focal)
 */
#include "projection.h"

static const char *const kModule = "mapPlanar";
static const char *const kUsage =
    "screenCoords = mapPlanar(eyeVertices [, focal])";

enum { FOCAL = EYE_VERTICES + 1, INPUT_COUNT };

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const int n = checkEyeVertices(kModule, kUsage, nrhs, prhs, INPUT_COUNT);
    const double *focal = planarFocal(kModule, nrhs, prhs, FOCAL);
    mxArray *screen = createScreenCoords(n, 1);
    projectEach<projectPlanar>(mxGetPr(prhs[EYE_VERTICES]), n, mxGetPr(screen), focal);
    plhs[0] = screen;
}
