/*
 * What the matrix utilities share: each reads a double array as one M x N
 * matrix, its trailing dimensions counted as columns, and returns a new
 * M x N double matrix of the same layout.
 */
#ifndef ZELGAN_UTIL_H
#define ZELGAN_UTIL_H

#include "zelganHost.h"

typedef struct {
    size_t rows;
    size_t cols;
} MatrixShape;

/* The input at `position` must be a real double array whose M x N the host can create. */
static inline MatrixShape checkMatrix(const ZelganCall &call, int position) {
    zelganCheckClass(call, position);
    const mxArray *a = call.prhs[position];
    const MatrixShape shape = {mxGetM(a), mxGetN(a)};
    if (shape.rows > (size_t)ZELGAN_MAX_COUNT || shape.cols > (size_t)ZELGAN_MAX_COUNT)
        zelganFailInput(call, position, ZELGAN_SHAPE,
                        "is %zu x %zu as a matrix; at most %lld rows and columns fit", shape.rows,
                        shape.cols, (long long)ZELGAN_MAX_COUNT);
    return shape;
}

/* The M x N result, left unfilled: each utility writes every value. */
static inline mxArray *createMatrix(MatrixShape shape) {
    const mwSize dims[2] = {(mwSize)shape.rows, (mwSize)shape.cols};
    return zelganCreateUnfilled(2, dims, mxDOUBLE_CLASS);
}

#endif
