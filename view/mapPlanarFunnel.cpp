/*
 * mapPlanarFunnel: the flat-screen view and the conical-mirror view of the
 * same viewer-frame vertices, in one pass.
 *
 *   screenCoords = mapPlanarFunnel(eyeVertices)
 *   screenCoords = mapPlanarFunnel(eyeVertices, funnelParams, focal)
 */
#include "projection.h"

static const char *const kModule = "mapPlanarFunnel";
static const char *const kUsage =
    "screenCoords = mapPlanarFunnel(eyeVertices [, funnelParams [, focal]])";

enum { FUNNEL_PARAMS = EYE_VERTICES + 1, FOCAL, INPUT_COUNT };

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const int n = checkEyeVertices(kModule, kUsage, nrhs, prhs, INPUT_COUNT);
    const double *funnel = curvedConstants(kModule, nrhs, prhs, FUNNEL_PARAMS, "funnelParams",
                                           kFunnelDefaults, true);
    const double *focal = planarFocal(kModule, nrhs, prhs, FOCAL);
    mxArray *screen = createScreenCoords(n, 2);
    projectBoth<projectPlanar, projectFunnel>(mxGetPr(prhs[EYE_VERTICES]), n, mxGetPr(screen),
                                              focal, funnel);
    plhs[0] = screen;
}
