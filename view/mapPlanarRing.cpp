/*
 * mapPlanarRing: the flat-screen view and the toroidal-screen view of the
 * same viewer-frame vertices, in one pass.
 *
 *   screenCoords = mapPlanarRing(eyeVertices)
 *   screenCoords = mapPlanarRing(eyeVertices, ringParams, focal)
 */
#include "projection.h"

static const char *const kModule = "mapPlanarRing";
static const char *const kUsage =
    "screenCoords = mapPlanarRing(eyeVertices [, ringParams [, focal]])";

enum { RING_PARAMS = EYE_VERTICES + 1, FOCAL, INPUT_COUNT };

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const int n = checkEyeVertices(kModule, kUsage, nrhs, prhs, INPUT_COUNT);
    const double *ring =
        curvedConstants(kModule, nrhs, prhs, RING_PARAMS, "ringParams", kRingDefaults, true);
    const double *focal = planarFocal(kModule, nrhs, prhs, FOCAL);
    mxArray *screen = createScreenCoords(n, 2);
    projectBoth<projectPlanar, projectRing>(mxGetPr(prhs[EYE_VERTICES]), n, mxGetPr(screen), focal,
                                            ring);
    plhs[0] = screen;
}
