/*
 * mapPlanarRing: the flat-screen view and the toroidal-screen view of the
 * same viewer-frame vertices, in one pass.
 *
 *   screenCoords = mapPlanarRing(eyeVertices)
 */
#include "projection.h"

static const char *const kModule = "mapPlanarRing";
static const char *const kUsage = "screenCoords = mapPlanarRing(eyeVertices)";

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const int n = checkEyeVertices(kModule, kUsage, nrhs, prhs);
    mxArray *screen = createScreenCoords(n, 2);
    projectBoth<projectPlanar, projectRing>(mxGetPr(prhs[EYE_VERTICES]), n, mxGetPr(screen));
    plhs[0] = screen;
}
