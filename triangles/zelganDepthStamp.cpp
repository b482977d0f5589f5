/*
 * zelganDepthStamp: the vertex array the renderer draws, screen x and y of
 * every view with the vertex's distance from the viewer as depth in place of
 * the visible flag.  The input keeps its flags.
 */
#include "triangles.h"
#include "moduleUsage.h"

static const char *const kModule = "zelganDepthStamp";

enum { SCREEN_COORDS, VERTEX_DISTANCES, VERTEX_COUNT, VIEW_COUNT, INPUT_COUNT };

static constexpr ZelganInput kInputs[] = {
    {SCREEN_COORDS, "screenCoords", mxDOUBLE_CLASS},
    {VERTEX_DISTANCES, "vertexDistances", mxDOUBLE_CLASS},
    {VERTEX_COUNT, "vertexCount", mxUNKNOWN_CLASS},
    {VIEW_COUNT, "viewCount", mxUNKNOWN_CLASS},
};
static_assert(zelganTableInOrder(kInputs, INPUT_COUNT), "one entry per input, in order");

/* Vertices per thread, at least: below it a thread costs more to start than
 * its share of the copy saves. */
static const ptrdiff_t kStampChunk = 65536;

/* Each thread copies its stretch of vertices in every view slice, each in one
 * sequential sweep; the input's third row is never read.  (The order of the
 * copies has no effect on the result.) */
static void stampDepth(const double *screen, const double *distances, ptrdiff_t vertexCount,
                       ptrdiff_t viewCount, double *result) {
    const ptrdiff_t sliceStride = 3 * vertexCount;
    zelganSplit(vertexCount, kStampChunk, [=](ptrdiff_t begin, ptrdiff_t end) -> ptrdiff_t {
        for (ptrdiff_t v = 0; v < viewCount; ++v) {
            const double *from = screen + sliceStride * v;
            double *to = result + sliceStride * v;
            for (ptrdiff_t k = begin; k < end; ++k) {
                to[3 * k] = from[3 * k];
                to[3 * k + 1] = from[3 * k + 1];
                to[3 * k + 2] = distances[k];
            }
        }
        return -1;
    });
}

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kUsage, kInputs, nrhs, prhs};
    zelganCheckInputCount(call, INPUT_COUNT);
    zelganCheckClass(call, SCREEN_COORDS);
    zelganCheckClass(call, VERTEX_DISTANCES);
    int64_t vertexCount, viewCount;
    readViewCounts(call, VERTEX_COUNT, VIEW_COUNT, &vertexCount, &viewCount);

    /* with no vertices or no views nothing is read */
    const bool stamps = vertexCount > 0 && viewCount > 0;
    if (stamps) {
        zelganCheckMinElements(call, SCREEN_COORDS, (size_t)(3 * vertexCount * viewCount));
        zelganCheckMinElements(call, VERTEX_DISTANCES, (size_t)vertexCount);
    }

    mxArray *depth = createViewArray(vertexCount, viewCount, mxDOUBLE_CLASS);
    if (stamps)
        stampDepth(mxGetPr(prhs[SCREEN_COORDS]), mxGetPr(prhs[VERTEX_DISTANCES]), vertexCount,
                   viewCount, mxGetPr(depth));
    plhs[0] = depth;
}
