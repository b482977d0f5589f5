/*
 * zelganFaceNearest: each triangle's smallest vertex distance from the
 * viewer, the key by which callers order triangles by nearness, and, when
 * asked, the order itself: far to near, as sort(nearestDistances, 'descend')
 * gives it.
 */
#include <stdlib.h>

#include "drawOrder.h"
#include "triangles.h"
#include "moduleUsage.h"

static const char *const kModule = "zelganFaceNearest";

enum { VERTEX_DISTANCES, SCENE_TRIANGLES, INPUT_COUNT };
enum { NEAREST_DISTANCES_OUT, DRAW_ORDER_OUT };

static constexpr ZelganInput kInputs[] = {
    {VERTEX_DISTANCES, "vertexDistances", mxDOUBLE_CLASS},
    {SCENE_TRIANGLES, "sceneTriangles", mxINT32_CLASS},
};
static_assert(zelganTableInOrder(kInputs, INPUT_COUNT), "one entry per input, in order");

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kUsage, kInputs, nrhs, prhs};
    zelganCheckInputCount(call, INPUT_COUNT);
    zelganCheckClass(call, VERTEX_DISTANCES);
    const ptrdiff_t triangleCount = checkTriangleArray(call, SCENE_TRIANGLES);
    checkViewArraySize(call, 3, triangleCount, 1);

    const int64_t vertexCount = (int64_t)mxGetNumberOfElements(prhs[VERTEX_DISTANCES]);
    const int32_t *triangles = static_cast<const int32_t *>(mxGetData(prhs[SCENE_TRIANGLES]));
    mxArray *nearest = mxCreateDoubleMatrix(1, (mwSize)triangleCount, mxREAL);
    const ptrdiff_t outside = nearestOfEach(mxGetPr(prhs[VERTEX_DISTANCES]), vertexBound(vertexCount),
                                            triangles, triangleCount, mxGetPr(nearest));
    if (outside >= 0) failTriangleIndex(call, SCENE_TRIANGLES, triangles, outside, vertexCount);

    if (nlhs > DRAW_ORDER_OUT) {
        const mwSize dims[2] = {1, (mwSize)triangleCount};
        mxArray *order = zelganCreateUnfilled(2, dims, mxDOUBLE_CLASS);
        if (triangleCount > 0) {
            /* the only memory the module holds itself: taken and given back here, with no
             * host call in between that could leave without returning */
            void *scratch = malloc(scratchBytes(triangleCount));
            if (scratch == NULL)
                zelganFail(kModule, ZELGAN_COUNT, "no memory to order %lld triangles",
                           (long long)triangleCount);
            drawOrderOf(mxGetPr(nearest), triangleCount, scratch, mxGetPr(order));
            free(scratch);
        }
        plhs[DRAW_ORDER_OUT] = order;
    }
    plhs[NEAREST_DISTANCES_OUT] = nearest;
}
