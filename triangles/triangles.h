/*
 * Rules shared by the triangle pipeline modules: reading the scene's triangle
 * array, checking the vertex indices it holds, and bounding the size of the
 * per-view arrays the modules create.
 *
 * Index checks run inside each module's one pass, on the triangle being
 * processed, before any value it names is read.  The pass writes only into
 * the module's new result, which is stored as an output after the pass; a
 * failed check therefore leaves the caller with nothing but the error.
 */
#ifndef ZELGAN_TRIANGLES_H
#define ZELGAN_TRIANGLES_H

#include <stddef.h>
#include <stdint.h>

#include "zelganHost.h"

/* A triangle array: int32, three zero-based vertex indices per column.
 * An empty array of any shape stands for no triangles.  Returns the column
 * count, trailing dimensions included. */
static inline ptrdiff_t checkTriangleArray(const char *module, const mxArray *a, int position,
                                           const char *name) {
    zelganCheckClass(module, a, position, name, mxINT32_CLASS);
    if (mxGetNumberOfElements(a) > 0) zelganCheckRows(module, a, position, name, 3);
    return (ptrdiff_t)mxGetN(a);
}

/* A per-view array of `rows` x `columns` x `views` values must fit our layouts. */
static inline void checkViewArraySize(const char *module, int64_t rows, int64_t columns,
                                      int64_t views) {
    if (columns > 0 && views > 0 && rows * columns > ZELGAN_MAX_COUNT / views)
        zelganFail(module, ZELGAN_COUNT,
                   "%lld x %lld x %lld values are more than one array can hold (%lld)",
                   (long long)rows, (long long)columns, (long long)views,
                   (long long)ZELGAN_MAX_COUNT);
}

/* All three indices of a triangle lie in 0 ... vertexCount - 1.  A negative
 * index wraps to a huge unsigned value, so one comparison covers both ends. */
static inline bool triangleWithin(const int32_t *triangle, int64_t vertexCount) {
    const uint64_t n = (uint64_t)vertexCount;
    return (uint64_t)(int64_t)triangle[0] < n && (uint64_t)(int64_t)triangle[1] < n &&
           (uint64_t)(int64_t)triangle[2] < n;
}

/* Reports the first index of triangle `column` (zero-based) outside the vertices. */
__attribute__((noreturn)) static inline void failTriangleIndex(const char *module,
                                                               const char *name,
                                                               const int32_t *triangles,
                                                               ptrdiff_t column,
                                                               int64_t vertexCount) {
    const int32_t *triangle = triangles + 3 * column;
    int row = 0;
    while (row < 2 && (uint64_t)(int64_t)triangle[row] < (uint64_t)vertexCount) ++row;
    zelganFail(module, ZELGAN_INDEX,
               "%s(%d, %lld) is %d, outside 0 to N-1 for N = %lld vertices (vertex indices "
               "are zero-based)",
               name, row + 1, (long long)column + 1, (int)triangle[row], (long long)vertexCount);
}

#endif
