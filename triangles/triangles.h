/*
 * Rules shared by the triangle pipeline modules: reading the scene's triangle
 * array, checking the vertex indices it holds, and bounding the size of the
 * per-view arrays the modules create.
 *
 * Index checks run inside each module's one pass, on each block of
 * triangles before any value they name is read.  The pass writes only into
 * the module's new result, which is stored as an output after the pass; a
 * failed check therefore leaves the caller with nothing but the error.
 */
#ifndef ZELGAN_TRIANGLES_H
#define ZELGAN_TRIANGLES_H

#include <stddef.h>
#include <stdint.h>

#include "zelganHost.h"
#include "zelganIndices.h"
#include "zelganThreads.h"

/* Asks for the cache line at `address` ahead of its reading; only a hint. */
#if defined(__GNUC__)
#define ZELGAN_PREFETCH(address) __builtin_prefetch(address)
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <xmmintrin.h>
#define ZELGAN_PREFETCH(address) _mm_prefetch((const char *)(address), _MM_HINT_T0)
#else
#define ZELGAN_PREFETCH(address) ((void)(address))
#endif

/* How many columns ahead a gather asks for the triangle it will read: enough
 * to keep several cache misses under way while the current columns are
 * written. */
static const ptrdiff_t kPrefetchAhead = 32;

/* Views whose visible flags fit one byte per vertex, a bit per view. */
static const int64_t kPackedViews = 8;

/* Only a visible flag of exactly 1.0 is visible: 0.5, 2 and NaN are not. */
static inline bool isVisibleFlag(double flag) { return flag == 1.0; }

/* The views where one of a triangle's vertices is visible, as bits, from
 * its vertices' packed flags. */
static inline unsigned vertexViews(const uint8_t *visibleBits, const int32_t *triangle) {
    return (unsigned)(visibleBits[triangle[0]] | visibleBits[triangle[1]] | visibleBits[triangle[2]]);
}

/* Only a triangle whose enabled byte is exactly 1 is enabled. */
static inline bool isEnabled(uint8_t enabled) { return enabled == 1; }

/* A triangle shows in view v when it is enabled and one of its vertices is
 * visible there: the views it shows in, as bits. */
static inline unsigned viewsShowing(uint8_t enabled, const uint8_t *visibleBits,
                                    const int32_t *triangle) {
    return isEnabled(enabled) ? vertexViews(visibleBits, triangle) : 0u;
}

/* Writes a triangle's column, or (0, 0, 0) when it does not show: all bits
 * of the mask set for a shown triangle, none for a dropped one. */
static inline void writeMaskedColumn(int32_t *column, const int32_t *triangle, bool shows) {
    const int32_t keep = -(int32_t)shows;
    column[0] = triangle[0] & keep;
    column[1] = triangle[1] & keep;
    column[2] = triangle[2] & keep;
}

/* A triangle array: int32, three zero-based vertex indices per column; []
 * stands for no triangles.  Returns the column count, trailing dimensions
 * included. */
static inline ptrdiff_t checkTriangleArray(const ZelganCall &call, int position) {
    const mxArray *a = call.prhs[position];
    zelganCheckClass(call, position);
    if (mxGetM(a) == 0 && mxGetN(a) == 0) return 0;
    zelganCheckRows(call, position, 3); /* a 0 x 5 array has columns but no indices */
    return (ptrdiff_t)mxGetN(a);
}

/* A per-view array of `rows` x `columns` x `views` values must fit our layouts. */
static inline void checkViewArraySize(const ZelganCall &call, int64_t rows, int64_t columns,
                                      int64_t views) {
    if (columns > 0 && views > 0 && rows * columns > ZELGAN_MAX_COUNT / views)
        zelganFail(call.module, ZELGAN_COUNT,
                   "%lld x %lld x %lld values are more than one array can hold (%lld)",
                   (long long)rows, (long long)columns, (long long)views,
                   (long long)ZELGAN_MAX_COUNT);
}

/* The two counts that size a 3 x columns x views array, the columns' read
 * first; together they must fit one array. */
static inline void readViewCounts(const ZelganCall &call, int columnsPosition, int viewsPosition,
                                  int64_t *columns, int64_t *views) {
    *columns = zelganCountArg(call, columnsPosition, ZELGAN_MAX_COUNT);
    *views = zelganCountArg(call, viewsPosition, ZELGAN_MAX_COUNT);
    checkViewArraySize(call, 3, *columns, *views);
}

/* A new 3 x columns x views array of class `id`, left unfilled: the module
 * writes every value before it stores the array (with no columns or no views
 * there is none to write). */
static inline mxArray *createViewArray(int64_t columns, int64_t views, mxClassID id) {
    const mwSize dims[3] = {3, (mwSize)columns, (mwSize)views};
    return zelganCreateUnfilled(3, dims, id);
}

/* The bound that vertex indices must stay under, as an unsigned 32-bit value:
 * a negative int32 index turns into 2^31 or more, above every bound, so one
 * unsigned comparison covers both ends of the range.  More vertices than an
 * int32 can name admit every index from 0 up. */
static inline uint32_t vertexBound(int64_t vertexCount) {
    return vertexCount > INT32_MAX ? (uint32_t)INT32_MAX + 1 : (uint32_t)vertexCount;
}

/* All three indices of a triangle lie in 0 ... bound - 1. */
static inline bool triangleWithin(const int32_t *triangle, uint32_t bound) {
    return (uint32_t)triangle[0] < bound && (uint32_t)triangle[1] < bound &&
           (uint32_t)triangle[2] < bound;
}

/* The kernels check their triangles a block at a time, just before they use
 * the block.  A full block's check is a loop of fixed length, which the
 * compiler turns into vector instructions, and the block is still in the
 * first-level cache when the work reads it.  Returns the number of triangles
 * in the block that starts at `first`, or -1 when one of them names a vertex
 * at or above `bound`. */
static const ptrdiff_t kTriangleCheckBlock = 256;

static inline ptrdiff_t checkedBlock(const int32_t *triangles, ptrdiff_t first,
                                     ptrdiff_t triangleCount, uint32_t bound) {
    /* read as unsigned, as the scan takes them */
    const uint32_t *block = (const uint32_t *)(triangles + 3 * first);
    const uint32_t last = bound - 1; /* no vertices: wraps round, and every index fails */
    if (triangleCount - first >= kTriangleCheckBlock)
        return zelganOutsideBits(block, 3 * kTriangleCheckBlock, last) >> 31 ? -1 : kTriangleCheckBlock;
    const ptrdiff_t count = triangleCount - first;
    return zelganOutsideBits(block, 3 * count, last) >> 31 ? -1 : count;
}

/* A triangle's nearest vertex distance, the key of the draw order.  The two
 * comparisons below, in this order, are the whole rule: a NaN at the first
 * vertex is passed over, one at the second wins, one at the third is passed
 * over. */
static inline double nearestOfTriangle(const double *distances, const int32_t *triangle) {
    const double dp = distances[triangle[0]];
    const double dq = distances[triangle[1]];
    const double dr = distances[triangle[2]];
    double m = dp < dq ? dp : dq;
    if (m > dr) m = dr;
    return m;
}

/* Every triangle's nearest distance, each block's indices checked before
 * its distances are read.  Returns the start of the block holding the first
 * triangle that names a vertex at or above `bound`, or -1 when every
 * triangle lies inside. */
static inline ptrdiff_t nearestOfEach(const double *distances, uint32_t bound,
                                      const int32_t *triangles, ptrdiff_t triangleCount,
                                      double *nearest) {
    for (ptrdiff_t first = 0; first < triangleCount; first += kTriangleCheckBlock) {
        const ptrdiff_t count = checkedBlock(triangles, first, triangleCount, bound);
        if (count < 0) return first;
        for (ptrdiff_t t = first; t < first + count; ++t)
            nearest[t] = nearestOfTriangle(distances, triangles + 3 * t);
    }
    return -1;
}

/* Reports the first index outside the vertices, in triangle `first` or after
 * it, of the triangle array at `position`. */
[[noreturn]] static inline void failTriangleIndex(const ZelganCall &call, int position,
                                                  const int32_t *triangles, ptrdiff_t first,
                                                  int64_t vertexCount) {
    const uint32_t bound = vertexBound(vertexCount);
    ptrdiff_t column = first;
    while (triangleWithin(triangles + 3 * column, bound)) ++column;
    const int32_t *triangle = triangles + 3 * column;
    int row = 0;
    while ((uint32_t)triangle[row] < bound) ++row;
    zelganFail(call.module, ZELGAN_INDEX,
               "%s(%d, %lld) is %d, outside 0 to N-1 for N = %lld vertices (vertex indices "
               "are zero-based)",
               call.inputs[position].name, row + 1, (long long)column + 1, (int)triangle[row],
               (long long)vertexCount);
}

#endif
