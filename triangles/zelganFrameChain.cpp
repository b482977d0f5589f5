/*
 * zelganFrameChain: one frame's whole geometry chain in one call.  The world
 * vertices go into the viewer's frame and onto every view's screen, and each
 * view's triangles are culled and put in draw order, far to near; the two
 * results are, to the last bit, what the chain of single modules gives
 * (zelganEyeSpace, the projections, zelganFaceCull, zelganFaceNearest with
 * its draw order, zelganFaceSequence, zelganDepthStamp), without the arrays
 * that pass between them: at large worlds those cost more than the work.
 */
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "../view/eyeSpace.h"
#include "../view/projection.h"
#include "drawOrder.h"
#include "triangles.h"
#include "moduleUsage.h"

static const char *const kModule = "zelganFrameChain";

enum {
    WORLD_VERTICES,
    VIEWER_POSE,
    SCENE_TRIANGLES,
    TRIANGLE_ENABLED,
    VIEW_RULES,
    VIEW_CONSTANTS,
    INPUT_COUNT
};
enum { DEPTH_COORDS_OUT, ORDERED_TRIANGLES_OUT };

static constexpr ZelganInput kInputs[] = {
    {WORLD_VERTICES, "worldVertices", mxDOUBLE_CLASS},
    {VIEWER_POSE, "viewerPose", mxDOUBLE_CLASS},
    {SCENE_TRIANGLES, "sceneTriangles", mxINT32_CLASS},
    {TRIANGLE_ENABLED, "triangleEnabled", mxLOGICAL_CLASS},
    {VIEW_RULES, "viewRules", mxDOUBLE_CLASS},
    {VIEW_CONSTANTS, "viewConstants", mxDOUBLE_CLASS},
};
static_assert(zelganTableInOrder(kInputs, INPUT_COUNT), "one entry per input, in order");

/* One view's screen columns for a block of vertices in the viewer's frame,
 * the distance in row 3 (the depth stamp), and the view's bit in each
 * vertex's visible flags (only a flag of exactly 1.0 is visible).  Made for
 * each rule, so that the rule's code sits in the loop. */
typedef void (*BlockProjection)(const double *eye, const double *distances, ptrdiff_t count,
                                const double *constants, int view, double *columns,
                                uint8_t *visibleBits);

template <ProjectionRule rule>
static void projectBlock(const double *eye, const double *distances, ptrdiff_t count,
                         const double *constants, int view, double *columns, uint8_t *visibleBits) {
    for (ptrdiff_t k = 0; k < count; ++k) {
        double screen[3];
        rule(eye + 3 * k, screen, constants);
        columns[3 * k] = screen[0];
        columns[3 * k + 1] = screen[1];
        columns[3 * k + 2] = distances[k];
        visibleBits[k] |= (uint8_t)(isVisibleFlag(screen[2]) << view);
    }
}

/* The rules a view may take, numbered as viewRules names them, each with its
 * defaults: 1 the flat screen, 2 the toroidal one, 3 the conical mirror. */
static const BlockProjection kRules[] = {projectBlock<projectPlanar>, projectBlock<projectRing>,
                                         projectBlock<projectFunnel>};
static const double *const kRuleDefaults[] = {&kPlanarFocal, kRingDefaults, kFunnelDefaults};
enum { kRuleCount = 3, kFlatRule = 1 };

/* Vertices a job of projection takes. */
static const ptrdiff_t kVertexJob = 16384;
/* Columns per thread, at least, in the gather. */
static const ptrdiff_t kTriangleChunk = 32768;

struct Views {
    int64_t count;
    BlockProjection rules[kPackedViews];
    const double *constants[kPackedViews];
};

/* Vertices taken into the viewer's frame at a time, into a buffer that stays
 * in the first-level cache while their views are projected. */
static const ptrdiff_t kEyeBlock = 256;

/* Every vertex's distance from the viewer, as the eye-space rule gives it. */
static void distancesOf(const double *world, ptrdiff_t n, const double *viewer, double *distances) {
    double eye[3 * kEyeBlock];
    for (ptrdiff_t first = 0; first < n; first += kEyeBlock) {
        const ptrdiff_t count = n - first < kEyeBlock ? n - first : kEyeBlock;
        subtractViewer(world + 3 * first, 0, count, viewer, eye, distances + first);
    }
}

/* Vertices begin ... end - 1 on every view's screen, with their visible flags. */
static void projectVertices(const double *world, ptrdiff_t begin, ptrdiff_t end, ptrdiff_t n,
                            const double *viewer, const Views &views, double *depth,
                            uint8_t *visibleBits) {
    double eye[3 * kEyeBlock], distances[kEyeBlock];
    for (ptrdiff_t first = begin; first < end; first += kEyeBlock) {
        const ptrdiff_t count = end - first < kEyeBlock ? end - first : kEyeBlock;
        subtractViewer(world + 3 * first, 0, count, viewer, eye, distances);
        if (viewer[3] != 0.0) turnByHeading(eye, 0, count, viewer[3]);
        memset(visibleBits + first, 0, (size_t)count);
        for (int64_t v = 0; v < views.count; ++v)
            views.rules[v](eye, distances, count, views.constants[v], (int)v,
                           depth + 3 * (n * v + first), visibleBits + first);
    }
}

/* Output column i of every view holds triangle drawOrder(i), or (0, 0, 0)
 * where that triangle does not show in the view.  Columns
 * begin ... end - 1, on plain values that nothing it writes can change. */
static void gatherColumns(const int32_t *triangles, ptrdiff_t triangleCount, int64_t viewCount,
                          const uint8_t *enabled, const uint8_t *visibleBits, const uint64_t *drawn,
                          ptrdiff_t begin, ptrdiff_t end, int32_t *result) {
    const ptrdiff_t sliceStride = 3 * triangleCount;
    for (ptrdiff_t i = begin; i < end; ++i) {
        if (i + kPrefetchAhead < triangleCount) {
            const ptrdiff_t ahead = triangleOf(drawn[i + kPrefetchAhead]);
            ZELGAN_PREFETCH(triangles + 3 * ahead);
            ZELGAN_PREFETCH(enabled + ahead);
        }
        const ptrdiff_t source = triangleOf(drawn[i]);
        const int32_t *triangle = triangles + 3 * source;
        const unsigned shown = viewsShowing(enabled[source], visibleBits, triangle);
        for (int64_t v = 0; v < viewCount; ++v)
            writeMaskedColumn(result + sliceStride * v + 3 * i, triangle, (shown >> v) & 1);
    }
}

static void gatherInOrder(const int32_t *triangles, ptrdiff_t triangleCount, int64_t viewCount,
                          const uint8_t *enabled, const uint8_t *visibleBits,
                          const uint64_t *drawn, int32_t *result) {
    zelganSplit(triangleCount, kTriangleChunk, [&](ptrdiff_t begin, ptrdiff_t end) -> ptrdiff_t {
        gatherColumns(triangles, triangleCount, viewCount, enabled, visibleBits, drawn, begin, end,
                      result);
        return -1;
    });
}

/* A column of viewConstants that is NaN in both rows asks for its rule's
 * defaults; any other column must be finite. */
static bool asksDefaults(const double *column) { return isnan(column[0]) && isnan(column[1]); }

/* The views' rules from input VIEW_RULES, each 1, 2 or 3, and their
 * constants from VIEW_CONSTANTS: 2 x V, column v the constants of view v (a
 * flat view's focal in row 1, its row 2 unread) or NaN NaN for its rule's
 * defaults, or [] or absent for every rule's defaults. */
static Views readViews(const ZelganCall &call) {
    Views views;
    const mxArray *rules = call.prhs[VIEW_RULES];
    zelganCheckClass(call, VIEW_RULES);
    views.count = (int64_t)mxGetNumberOfElements(rules);
    if (views.count < 1 || views.count > kPackedViews)
        zelganFailInput(call, VIEW_RULES, ZELGAN_SHAPE,
                        "must hold 1 to %lld rules, one per view, not %lld", (long long)kPackedViews,
                        (long long)views.count);
    const double *given = NULL;
    if (call.nrhs > VIEW_CONSTANTS && mxGetNumberOfElements(call.prhs[VIEW_CONSTANTS]) > 0) {
        zelganCheckClass(call, VIEW_CONSTANTS);
        zelganCheckElementCount(call, VIEW_CONSTANTS, (size_t)(2 * views.count));
        given = mxGetPr(call.prhs[VIEW_CONSTANTS]);
        for (int64_t k = 0; k < 2 * views.count; ++k)
            if (!isfinite(given[k]) && !asksDefaults(given + (k & ~(int64_t)1)))
                zelganFailInput(call, VIEW_CONSTANTS, ZELGAN_VALUE,
                                "must hold finite values, or NaN in both rows of a view for its "
                                "defaults, not %g at %lld",
                                given[k], (long long)k + 1);
    }
    for (int64_t v = 0; v < views.count; ++v) {
        const double rule = mxGetPr(rules)[v];
        if (!(rule == 1.0 || rule == 2.0 || rule == 3.0))
            zelganFailInput(call, VIEW_RULES, ZELGAN_VALUE,
                            "must hold rules 1 (flat screen), 2 (toroidal screen) or 3 "
                            "(conical mirror), not %g at %lld",
                            rule, (long long)v + 1);
        const int r = (int)rule - 1;
        views.rules[v] = kRules[r];
        const bool ownConstants = given && !asksDefaults(given + 2 * v);
        views.constants[v] = ownConstants ? given + 2 * v : kRuleDefaults[r];
        if (ownConstants && r + 1 == kFlatRule && !(given[2 * v] > 0.0))
            zelganFailInput(call, VIEW_CONSTANTS, ZELGAN_VALUE,
                            "must hold a focal above 0 for each flat view, not %g at (1, %lld)",
                            given[2 * v], (long long)v + 1);
    }
    return views;
}

/* The memory the module holds itself during a call, taken in one piece. */
struct Scratch {
    void *block;
    double *distances, *nearest;
    uint8_t *visibleBits;
    void *sortScratch;
};

static bool takeScratch(Scratch *s, ptrdiff_t vertexCount, ptrdiff_t triangleCount) {
    const size_t doubles = (size_t)vertexCount + (size_t)triangleCount;
    const size_t bytes = doubles * sizeof(double) + scratchBytes(triangleCount) + (size_t)vertexCount;
    s->block = malloc(bytes > 0 ? bytes : 1);
    if (s->block == NULL) return false;
    s->distances = (double *)s->block;
    s->nearest = s->distances + vertexCount;
    s->sortScratch = s->nearest + triangleCount;
    s->visibleBits = (uint8_t *)s->sortScratch + scratchBytes(triangleCount);
    return true;
}

/* Below this many vertices and triangles together a frame runs on the
 * calling thread alone: a second thread would cost more than it saves. */
static const ptrdiff_t kThreadedFrame = 16384;

/* The chain's two halves side by side: the draw order (each vertex's
 * distance, each triangle's nearest, the sort) as job 0, and the views'
 * screens in jobs of vertices from 1 on, which the other threads take while
 * one sorts.  Leaves in `drawn` the triangles' sort items in draw order and
 * returns -1, or returns the start of the block that holds the first
 * triangle naming a vertex outside. */
static ptrdiff_t orderAndProject(const double *world, ptrdiff_t vertexCount, const double *viewer,
                                 const Views &views, const int32_t *triangles,
                                 ptrdiff_t triangleCount, const Scratch &s, double *depth,
                                 const uint64_t **drawn) {
    ptrdiff_t outside = -1;
    const ptrdiff_t jobs = 1 + (vertexCount + kVertexJob - 1) / kVertexJob;
    const bool threaded = vertexCount + triangleCount >= kThreadedFrame;
    zelganSplit(jobs, threaded ? 1 : jobs, [&](ptrdiff_t begin, ptrdiff_t end) -> ptrdiff_t {
        for (ptrdiff_t job = begin; job < end; ++job) {
            if (job == 0) {
                distancesOf(world, vertexCount, viewer, s.distances);
                outside = nearestOfEach(s.distances, vertexBound(vertexCount), triangles,
                                        triangleCount, s.nearest);
                if (outside < 0)
                    *drawn = sortForDrawing(s.nearest, triangleCount, s.sortScratch, NULL);
                continue;
            }
            const ptrdiff_t first = (job - 1) * kVertexJob;
            const ptrdiff_t last = first + kVertexJob < vertexCount ? first + kVertexJob : vertexCount;
            projectVertices(world, first, last, vertexCount, viewer, views, depth, s.visibleBits);
        }
        return -1;
    });
    return outside;
}

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kUsage, kInputs, nrhs, prhs};
    zelganCheckInputRange(call, INPUT_COUNT - 1, INPUT_COUNT);
    zelganCheckClass(call, WORLD_VERTICES);
    zelganCheckRows(call, WORLD_VERTICES, 3);
    zelganCheckClass(call, VIEWER_POSE);
    zelganCheckMinElements(call, VIEWER_POSE, 4);
    const ptrdiff_t triangleCount = checkTriangleArray(call, SCENE_TRIANGLES);
    zelganCheckClass(call, TRIANGLE_ENABLED);
    zelganCheckMinElements(call, TRIANGLE_ENABLED, (size_t)triangleCount);
    const Views views = readViews(call);
    const mxArray *world = prhs[WORLD_VERTICES];
    const ptrdiff_t vertexCount = (ptrdiff_t)mxGetN(world);
    checkViewArraySize(call, 3, vertexCount, views.count);
    checkViewArraySize(call, 3, triangleCount, views.count);

    mxArray *depth = createViewArray(vertexCount, views.count, mxDOUBLE_CLASS);
    mxArray *ordered = createViewArray(triangleCount, views.count, mxINT32_CLASS);
    Scratch s;
    if (!takeScratch(&s, vertexCount, triangleCount))
        zelganFail(kModule, ZELGAN_COUNT, "no memory for a frame of %lld vertices and %lld triangles",
                   (long long)vertexCount, (long long)triangleCount);
    /* from here to free() no host call that could leave without returning */
    const int32_t *triangles = static_cast<const int32_t *>(mxGetData(prhs[SCENE_TRIANGLES]));
    const uint64_t *drawn = NULL;
    const ptrdiff_t outside =
        orderAndProject(mxGetPr(world), vertexCount, mxGetPr(prhs[VIEWER_POSE]), views, triangles,
                        triangleCount, s, mxGetPr(depth), &drawn);
    if (outside < 0)
        gatherInOrder(triangles, triangleCount, views.count,
                      static_cast<const uint8_t *>(mxGetData(prhs[TRIANGLE_ENABLED])),
                      s.visibleBits, drawn, static_cast<int32_t *>(mxGetData(ordered)));
    free(s.block);
    if (outside >= 0) failTriangleIndex(call, SCENE_TRIANGLES, triangles, outside, vertexCount);

    plhs[DEPTH_COORDS_OUT] = depth;
    if (nlhs > ORDERED_TRIANGLES_OUT) plhs[ORDERED_TRIANGLES_OUT] = ordered;
}
