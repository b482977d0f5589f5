/*
 * zelganFaceCull: for every view, the scene's triangles that can show there.
 * A triangle stays in a view when it is enabled and at least one of its
 * vertices is flagged visible in that view; a dropped triangle keeps its
 * column as (0, 0, 0), so every view's list has the scene's length.
 */
#include <vector>

#include "triangles.h"
#include "moduleUsage.h"

static const char *const kModule = "zelganFaceCull";

enum { SCENE_TRIANGLES, SCREEN_COORDS, VIEW_COUNT, VERTEX_COUNT, TRIANGLE_ENABLED, INPUT_COUNT };

static constexpr ZelganInput kInputs[] = {
    {SCENE_TRIANGLES, "sceneTriangles", mxINT32_CLASS},
    {SCREEN_COORDS, "screenCoords", mxDOUBLE_CLASS},
    {VIEW_COUNT, "viewCount", mxUNKNOWN_CLASS},
    {VERTEX_COUNT, "vertexCount", mxUNKNOWN_CLASS},
    {TRIANGLE_ENABLED, "triangleEnabled", mxLOGICAL_CLASS},
};
static_assert(zelganTableInOrder(kInputs, INPUT_COUNT), "one entry per input, in order");

/* Triangles per thread, at least: below it a thread costs more to start than
 * its share saves.  The same for the vertices whose flags are packed. */
static const ptrdiff_t kCullChunk = 32768;
static const ptrdiff_t kPackChunk = 65536;

/* A vertex's flag in one view's slice of screen coordinates. */
static inline bool flaggedVisible(const double *flags, int32_t vertex) {
    return isVisibleFlag(flags[3 * (ptrdiff_t)vertex]);
}

/* Writes columns begin ... end - 1 of every view slice (slices lie
 * `sliceStride` values apart); `shows(triangle, v)` says whether one of the
 * triangle's vertices is visible in view v.  Triangles outside, views inside:
 * each triangle is read and checked once, whatever the number of views (the
 * order has no effect on the result).  Returns the start of the block holding
 * the first triangle that names a vertex at or above `bound`, or -1 when every
 * triangle lies inside. */
template <typename Shows>
static ptrdiff_t cullRange(const int32_t *triangles, ptrdiff_t begin, ptrdiff_t end,
                           ptrdiff_t sliceStride, const uint8_t *enabled, uint32_t bound,
                           ptrdiff_t viewCount, int32_t *result, const Shows &shows) {
    for (ptrdiff_t first = begin; first < end; first += kTriangleCheckBlock) {
        const ptrdiff_t count = checkedBlock(triangles, first, end, bound);
        if (count < 0) return first;
        for (ptrdiff_t t = first; t < first + count; ++t) {
            const int32_t *triangle = triangles + 3 * t;
            const bool eligible = isEnabled(enabled[t]);
            for (ptrdiff_t v = 0; v < viewCount; ++v)
                writeMaskedColumn(result + sliceStride * v + 3 * t, triangle,
                                  eligible && shows(triangle, v));
        }
    }
    return -1;
}

/* Bit v of visibleBits[k] is set when vertex k is flagged visible in view v:
 * one sequential pass over the flags, so that the triangles gather a byte per
 * vertex from an array a twenty-fourth the size of one view's slice. */
static void packFlags(const double *screen, ptrdiff_t vertexCount, ptrdiff_t viewStride,
                      ptrdiff_t viewCount, uint8_t *visibleBits) {
    zelganSplit(vertexCount, kPackChunk, [=](ptrdiff_t begin, ptrdiff_t end) -> ptrdiff_t {
        for (ptrdiff_t k = begin; k < end; ++k) {
            unsigned bits = 0;
            for (ptrdiff_t v = 0; v < viewCount; ++v)
                bits |= (unsigned)flaggedVisible(screen + viewStride * v + 2, (int32_t)k) << v;
            visibleBits[k] = (uint8_t)bits;
        }
        return -1;
    });
}

/* Every column of every view slice, split across threads; returns as cullRange.
 * The flags are packed first when there are few views and, of vertices, more
 * than the cache holds the flags of but no more than the triangles can name;
 * otherwise each triangle reads its flags where they lie. */
static ptrdiff_t cullViews(const int32_t *triangles, ptrdiff_t triangleCount,
                           const uint8_t *enabled, const double *screen, int64_t vertexCount,
                           ptrdiff_t viewStride, ptrdiff_t viewCount, int32_t *result) {
    const ptrdiff_t sliceStride = 3 * triangleCount;
    const uint32_t bound = vertexBound(vertexCount);
    if (viewCount <= kPackedViews && vertexCount >= kPackChunk &&
        vertexCount <= 3 * triangleCount) {
        std::vector<uint8_t> visibleBits((size_t)vertexCount);
        packFlags(screen, vertexCount, viewStride, viewCount, visibleBits.data());
        const uint8_t *bits = visibleBits.data();
        auto shows = [bits](const int32_t *triangle, ptrdiff_t v) {
            return ((vertexViews(bits, triangle) >> v) & 1) != 0;
        };
        return zelganSplit(triangleCount, kCullChunk, [&](ptrdiff_t begin, ptrdiff_t end) {
            return cullRange(triangles, begin, end, sliceStride, enabled, bound, viewCount, result,
                             shows);
        });
    }
    auto shows = [screen, viewStride](const int32_t *triangle, ptrdiff_t v) {
        const double *flags = screen + viewStride * v + 2;
        return flaggedVisible(flags, triangle[0]) || flaggedVisible(flags, triangle[1]) ||
               flaggedVisible(flags, triangle[2]);
    };
    return zelganSplit(triangleCount, kCullChunk, [&](ptrdiff_t begin, ptrdiff_t end) {
        return cullRange(triangles, begin, end, sliceStride, enabled, bound, viewCount, result,
                         shows);
    });
}

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kUsage, kInputs, nrhs, prhs};
    zelganCheckInputCount(call, INPUT_COUNT);
    const ptrdiff_t triangleCount = checkTriangleArray(call, SCENE_TRIANGLES);
    zelganCheckClass(call, SCREEN_COORDS);
    const int64_t viewCount = zelganCountArg(call, VIEW_COUNT, ZELGAN_MAX_COUNT);
    const int64_t vertexCount = zelganCountArg(call, VERTEX_COUNT, ZELGAN_MAX_COUNT);
    zelganCheckClass(call, TRIANGLE_ENABLED);
    checkViewArraySize(call, 3, triangleCount, viewCount);

    /* Slices lie trunc(3 * vertexCount) values apart, the product taken in
     * double: 3N for a whole count. */
    const int64_t viewStride =
        vertexCount > 0 ? (int64_t)(3.0 * mxGetScalar(prhs[VERTEX_COUNT])) : 0;
    const bool readsFlags = triangleCount > 0 && viewCount > 0;
    if (readsFlags) {
        zelganCheckMinElements(call, SCREEN_COORDS, (size_t)(viewStride * viewCount));
        zelganCheckMinElements(call, TRIANGLE_ENABLED, (size_t)triangleCount);
    }
    /* with no vertices every index lies outside: said before the result, which
     * the view count alone may make gigabytes large, is made */
    const int32_t *triangles = static_cast<const int32_t *>(mxGetData(prhs[SCENE_TRIANGLES]));
    if (readsFlags && vertexCount == 0)
        failTriangleIndex(call, SCENE_TRIANGLES, triangles, 0, vertexCount);

    mxArray *visible = createViewArray(triangleCount, viewCount, mxINT32_CLASS);
    if (readsFlags) {
        const ptrdiff_t outside = cullViews(
            triangles, triangleCount, static_cast<const uint8_t *>(mxGetData(prhs[TRIANGLE_ENABLED])),
            mxGetPr(prhs[SCREEN_COORDS]), vertexCount, viewStride, viewCount,
            static_cast<int32_t *>(mxGetData(visible)));
        if (outside >= 0)
            failTriangleIndex(call, SCENE_TRIANGLES, triangles, outside, vertexCount);
    }
    plhs[0] = visible;
}
