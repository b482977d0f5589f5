/*
 * zelganFaceCull: for every view, the scene's triangles that can show there.
 * A triangle stays in a view when it is enabled and at least one of its
 * vertices is flagged visible in that view; a dropped triangle keeps its
 * column as (0, 0, 0), so every view's list has the scene's length.
 *
 *   visibleTriangles = zelganFaceCull(sceneTriangles, screenCoords, viewCount,
 *                                     vertexCount, triangleEnabled)
 */
#include "triangles.h"

static const char *const kModule = "zelganFaceCull";
static const char *const kUsage =
    "visibleTriangles = zelganFaceCull(sceneTriangles, screenCoords, viewCount, vertexCount, "
    "triangleEnabled)";

enum { SCENE_TRIANGLES, SCREEN_COORDS, VIEW_COUNT, VERTEX_COUNT, TRIANGLE_ENABLED, INPUT_COUNT };

/* Only a flag of exactly 1.0 is visible: 0.5, 2 and NaN are not. */
static inline bool flaggedVisible(const double *flags, int32_t vertex) {
    return flags[3 * (ptrdiff_t)vertex] == 1.0;
}

/* Writes every column of every view slice, views outside, triangles inside.
 * Returns the first triangle naming a vertex outside 0 ... vertexCount - 1,
 * or -1 when every triangle lies inside. */
static ptrdiff_t cullViews(const int32_t *triangles, ptrdiff_t triangleCount,
                           const uint8_t *enabled, const double *screen, int64_t vertexCount,
                           ptrdiff_t viewStride, ptrdiff_t viewCount, int32_t *result) {
    for (ptrdiff_t v = 0; v < viewCount; ++v) {
        const double *flags = screen + viewStride * v + 2;
        int32_t *slice = result + 3 * triangleCount * v;
        for (ptrdiff_t t = 0; t < triangleCount; ++t) {
            const int32_t *triangle = triangles + 3 * t;
            if (!triangleWithin(triangle, vertexCount)) return t;
            const bool kept = enabled[t] == 1 && (flaggedVisible(flags, triangle[0]) ||
                                                  flaggedVisible(flags, triangle[1]) ||
                                                  flaggedVisible(flags, triangle[2]));
            slice[3 * t] = kept ? triangle[0] : 0;
            slice[3 * t + 1] = kept ? triangle[1] : 0;
            slice[3 * t + 2] = kept ? triangle[2] : 0;
        }
    }
    return -1;
}

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    zelganCheckInputCount(kModule, nrhs, INPUT_COUNT, kUsage);
    const ptrdiff_t triangleCount =
        checkTriangleArray(kModule, prhs[SCENE_TRIANGLES], 1, "sceneTriangles");
    zelganCheckClass(kModule, prhs[SCREEN_COORDS], 2, "screenCoords", mxDOUBLE_CLASS);
    const int64_t viewCount =
        zelganCountArg(kModule, prhs[VIEW_COUNT], 3, "viewCount", ZELGAN_MAX_COUNT);
    const int64_t vertexCount =
        zelganCountArg(kModule, prhs[VERTEX_COUNT], 4, "vertexCount", ZELGAN_MAX_COUNT);
    zelganCheckClass(kModule, prhs[TRIANGLE_ENABLED], 5, "triangleEnabled", mxLOGICAL_CLASS);
    checkViewArraySize(kModule, 3, triangleCount, viewCount);

    /* Slices lie trunc(3 * vertexCount) values apart, the product taken in
     * double: 3N for a whole count. */
    const int64_t viewStride =
        vertexCount > 0 ? (int64_t)(3.0 * mxGetScalar(prhs[VERTEX_COUNT])) : 0;
    const bool readsFlags = triangleCount > 0 && viewCount > 0;
    if (readsFlags) {
        zelganCheckMinElements(kModule, prhs[SCREEN_COORDS], 2, "screenCoords",
                               (size_t)(viewStride * viewCount));
        zelganCheckMinElements(kModule, prhs[TRIANGLE_ENABLED], 5, "triangleEnabled",
                               (size_t)triangleCount);
    }

    const mwSize dims[3] = {3, (mwSize)triangleCount, (mwSize)viewCount};
    mxArray *visible = mxCreateNumericArray(3, dims, mxINT32_CLASS, mxREAL);
    const int32_t *triangles = static_cast<const int32_t *>(mxGetData(prhs[SCENE_TRIANGLES]));
    if (readsFlags) {
        const ptrdiff_t outside = cullViews(
            triangles, triangleCount, static_cast<const uint8_t *>(mxGetData(prhs[TRIANGLE_ENABLED])),
            mxGetPr(prhs[SCREEN_COORDS]), vertexCount, viewStride, viewCount,
            static_cast<int32_t *>(mxGetData(visible)));
        if (outside >= 0)
            failTriangleIndex(kModule, "sceneTriangles", triangles, outside, vertexCount);
    }
    plhs[0] = visible;
}
