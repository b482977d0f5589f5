/*
 * mapPlanarFunnel: the flat-screen view and the conical-mirror view of the
 * same viewer-frame vertices, in one pass.
 *
 *   screenCoords = mapPlanarFunnel(eyeVertices)
 */
#include "projection.h"

static const char *const kModule = "mapPlanarFunnel";
static const char *const kUsage = "screenCoords = mapPlanarFunnel(eyeVertices)";

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const int n = checkEyeVertices(kModule, kUsage, nrhs, prhs);
    mxArray *screen = createScreenCoords(n, 2);
    projectBoth<projectPlanar, projectFunnel>(mxGetPr(prhs[EYE_VERTICES]), n, mxGetPr(screen));
    plhs[0] = screen;
}
