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

/* Writes every column of every view slice.  Triangles outside, views inside:
 * each triangle is read and checked once, whatever the number of views (the
 * order has no effect on the result).  Returns the start of the block holding
 * the first triangle that names a vertex at or above `bound`, or -1 when every
 * triangle lies inside. */
static ptrdiff_t cullViews(const int32_t *triangles, ptrdiff_t triangleCount,
                           const uint8_t *enabled, const double *screen, uint32_t bound,
                           ptrdiff_t viewStride, ptrdiff_t viewCount, int32_t *result) {
    const ptrdiff_t sliceStride = 3 * triangleCount;
    for (ptrdiff_t first = 0; first < triangleCount; first += kTriangleCheckBlock) {
        const ptrdiff_t count = checkedBlock(triangles, first, triangleCount, bound);
        if (count < 0) return first;
        for (ptrdiff_t t = first; t < first + count; ++t) {
            const int32_t *triangle = triangles + 3 * t;
            const bool eligible = enabled[t] == 1;
            for (ptrdiff_t v = 0; v < viewCount; ++v) {
                const double *flags = screen + viewStride * v + 2;
                const bool kept = eligible && (flaggedVisible(flags, triangle[0]) ||
                                               flaggedVisible(flags, triangle[1]) ||
                                               flaggedVisible(flags, triangle[2]));
                int32_t *column = result + sliceStride * v + 3 * t;
                column[0] = kept ? triangle[0] : 0;
                column[1] = kept ? triangle[1] : 0;
                column[2] = kept ? triangle[2] : 0;
            }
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

    mxArray *visible = createViewArray(triangleCount, viewCount, mxINT32_CLASS);
    const int32_t *triangles = static_cast<const int32_t *>(mxGetData(prhs[SCENE_TRIANGLES]));
    if (readsFlags) {
        const ptrdiff_t outside = cullViews(
            triangles, triangleCount, static_cast<const uint8_t *>(mxGetData(prhs[TRIANGLE_ENABLED])),
            mxGetPr(prhs[SCREEN_COORDS]), vertexBound(vertexCount), viewStride, viewCount,
            static_cast<int32_t *>(mxGetData(visible)));
        if (outside >= 0)
            failTriangleIndex(kModule, "sceneTriangles", triangles, outside, vertexCount);
    }
    plhs[0] = visible;
}
