/*
 * zelganFaceSequence: every view's triangles rewritten in the caller's
 * drawing order.  Output column i of each view repeats the input column that
 * drawOrder(i) names (one-based); repeats are allowed, unnamed columns drop
 * out, entries beyond the first T are ignored.
 */
#include "triangles.h"
#include "moduleUsage.h"

static const char *const kModule = "zelganFaceSequence";

enum { VISIBLE_TRIANGLES, TRIANGLE_COUNT, VIEW_COUNT, DRAW_ORDER, INPUT_COUNT };

static constexpr ZelganInput kInputs[] = {
    {VISIBLE_TRIANGLES, "visibleTriangles", mxINT32_CLASS},
    {TRIANGLE_COUNT, "triangleCount", mxUNKNOWN_CLASS},
    {VIEW_COUNT, "viewCount", mxUNKNOWN_CLASS},
    {DRAW_ORDER, "drawOrder", mxDOUBLE_CLASS},
};
static_assert(zelganTableInOrder(kInputs, INPUT_COUNT), "one entry per input, in order");

/* Output columns per thread, at least: below it a thread costs more to start
 * than its share saves. */
static const ptrdiff_t kGatherChunk = 32768;

/* Whether an order entry names a column: a whole number from 1 to
 * triangleCount.  The range test comes first: it also keeps NaN and huge
 * values away from the integer conversion. */
static inline bool namesColumn(double k, ptrdiff_t triangleCount) {
    return k >= 1.0 && k <= (double)triangleCount && (double)(int64_t)k == k;
}

/* Output columns begin ... end - 1, each gathered in every view.  Returns the
 * first of them whose order entry names no column, or -1 when all do. */
static ptrdiff_t gatherRange(const int32_t *input, ptrdiff_t triangleCount, ptrdiff_t viewCount,
                             const double *drawOrder, ptrdiff_t begin, ptrdiff_t end,
                             int32_t *result) {
    const ptrdiff_t sliceStride = 3 * triangleCount;
    for (ptrdiff_t i = begin; i < end; ++i) {
        const ptrdiff_t ahead = i + kPrefetchAhead;
        if (ahead < triangleCount && namesColumn(drawOrder[ahead], triangleCount))
            for (ptrdiff_t v = 0; v < viewCount; ++v)
                ZELGAN_PREFETCH(input + sliceStride * v + 3 * ((ptrdiff_t)drawOrder[ahead] - 1));
        const double k = drawOrder[i];
        if (!namesColumn(k, triangleCount)) return i;
        /* for a whole k, trunc(3k - 3) is exactly 3(k - 1) */
        const ptrdiff_t source = 3 * ((ptrdiff_t)k - 1);
        for (ptrdiff_t v = 0; v < viewCount; ++v) {
            const int32_t *from = input + sliceStride * v + source;
            int32_t *to = result + sliceStride * v + 3 * i;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    return -1;
}

/* Every output column, split across threads; returns as gatherRange. */
static ptrdiff_t gatherColumns(const int32_t *input, ptrdiff_t triangleCount, ptrdiff_t viewCount,
                               const double *drawOrder, int32_t *result) {
    return zelganSplit(triangleCount, kGatherChunk, [=](ptrdiff_t begin, ptrdiff_t end) {
        return gatherRange(input, triangleCount, viewCount, drawOrder, begin, end, result);
    });
}

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kUsage, kInputs, nrhs, prhs};
    zelganCheckInputCount(call, INPUT_COUNT);
    zelganCheckClass(call, VISIBLE_TRIANGLES);
    int64_t triangleCount, viewCount;
    readViewCounts(call, TRIANGLE_COUNT, VIEW_COUNT, &triangleCount, &viewCount);
    zelganCheckClass(call, DRAW_ORDER);

    /* with no triangles or no views nothing is read, not even drawOrder */
    const bool gathers = triangleCount > 0 && viewCount > 0;
    if (gathers) {
        zelganCheckMinElements(call, VISIBLE_TRIANGLES, (size_t)(3 * triangleCount * viewCount));
        zelganCheckMinElements(call, DRAW_ORDER, (size_t)triangleCount);
    }

    mxArray *ordered = createViewArray(triangleCount, viewCount, mxINT32_CLASS);
    if (gathers) {
        const double *drawOrder = mxGetPr(prhs[DRAW_ORDER]);
        const ptrdiff_t wrong = gatherColumns(
            static_cast<const int32_t *>(mxGetData(prhs[VISIBLE_TRIANGLES])), triangleCount,
            viewCount, drawOrder, static_cast<int32_t *>(mxGetData(ordered)));
        if (wrong >= 0)
            zelganFail(kModule, ZELGAN_INDEX,
                       "drawOrder(%lld) is %g, but entries must be whole column numbers from 1 "
                       "to %lld (triangleCount)",
                       (long long)wrong + 1, drawOrder[wrong], (long long)triangleCount);
    }
    plhs[0] = ordered;
}
