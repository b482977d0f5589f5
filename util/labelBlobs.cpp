/*
 * labelBlobs: labels the regions of equal value in a matrix.
 *
 * Two elements share a region when a chain of horizontally or vertically
 * adjacent elements of exactly equal value joins them (-0 equals +0, a NaN
 * equals nothing).  Regions are numbered 1, 2, ... in the column-major order
 * of their first element.
 *
 * Two scans in column-major order, so the time is linear in the element
 * count.  The first joins every element to its upper and left neighbours of
 * equal value in a union-find forest kept in the result itself: each element
 * holds the index of its parent, an earlier element of its region, and the
 * root of a region is its first element.  The second scan replaces the links
 * by labels: a root takes the next label, any other element the label its
 * parent, met earlier in the scan, already holds.
 */
#include "util.h"
#include "moduleUsage.h"

static const char *const kModule = "labelBlobs";

enum { VALUE_MATRIX, INPUT_COUNT };

static constexpr ZelganInput kInputs[] = {
    {VALUE_MATRIX, "valueMatrix", mxDOUBLE_CLASS},
};
static_assert(zelganTableInOrder(kInputs, INPUT_COUNT), "one entry per input, in order");

/* The root of element p, halving the path on the way. */
static size_t findRoot(double *parent, size_t p) {
    size_t up = (size_t)parent[p];
    while (up != p) {
        const size_t grand = (size_t)parent[up];
        parent[p] = (double)grand;
        p = grand;
        up = (size_t)parent[p];
    }
    return p;
}

/* Joins two roots under the earlier one, which stays the region's first element. */
static size_t joinRoots(double *parent, size_t a, size_t b) {
    if (a == b) return a;
    if (a < b) {
        parent[b] = (double)a;
        return a;
    }
    parent[a] = (double)b;
    return b;
}

/* First scan: the forest of regions.  `runRoot` is the root of the element
 * just above, so a run down a column costs no search; when the element to
 * the upper left equals both neighbours, they are joined already. */
static void linkRegions(const double *value, size_t rows, size_t cols, double *parent) {
    for (size_t j = 0; j < cols; ++j) {
        size_t runRoot = 0;
        for (size_t i = 0; i < rows; ++i) {
            const size_t p = j * rows + i;
            const double v = value[p];
            const bool joinsUp = i > 0 && value[p - 1] == v;
            size_t root = joinsUp ? runRoot : p;
            if (j > 0 && value[p - rows] == v) {
                if (!joinsUp)
                    root = findRoot(parent, p - rows);
                else if (!(value[p - rows - 1] == v))
                    root = joinRoots(parent, root, findRoot(parent, p - rows));
            }
            parent[p] = (double)root;
            runRoot = root;
        }
    }
}

/* Second scan: parent links to labels 1, 2, ... in the order of the roots. */
static void numberRegions(double *parent, size_t count) {
    double label = 0.0;
    for (size_t p = 0; p < count; ++p) {
        const size_t up = (size_t)parent[p];
        if (up == p) {
            label = label + 1.0;
            parent[p] = label;
        } else {
            parent[p] = parent[up];
        }
    }
}

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kUsage, kInputs, nrhs, prhs};
    zelganCheckInputCount(call, INPUT_COUNT);
    const MatrixShape shape = checkMatrix(call, VALUE_MATRIX);
    mxArray *labels = createMatrix(shape);
    double *result = mxGetPr(labels);
    linkRegions(mxGetPr(prhs[VALUE_MATRIX]), shape.rows, shape.cols, result);
    numberRegions(result, shape.rows * shape.cols);
    plhs[0] = labels;
}
