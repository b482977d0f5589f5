/*
 * A module that exercises an Octave host (the .oct functions' and the mex
 * interface's alike).  Input 1 picks what it does:
 *   0  dims, classId: an array made unfilled (zelganCreateUnfilled), every
 *      value written: its one-based position (logical: odd positions true)
 *   1  dims, classId: the same made zero-filled, stored as made
 *   2  create an array, then raise "octaveProbe:asked"
 *   3  store a scalar k in every slot k the caller has
 *   4  register an exit hook that writes a line to the file named by the
 *      environment variable ZELGAN_PROBE_EXIT_FILE
 *   5  x: [class id, values, sum of its values] of input 2, a double array,
 *      whose values it then raises by 1 where Octave holds them
 * (tests/host/test_octaveHost.m, bench/hostTiming.m)
 */
#include <stdio.h>
#include <stdlib.h>

#include "zelganHost.h"

static const char *const kModule = "octaveProbe";

enum { WHAT, X, DIMS = X, CLASS_ID };
static constexpr ZelganInput kInputs[] = {
    {WHAT, "what", mxUNKNOWN_CLASS},
    {X, "x", mxDOUBLE_CLASS},
};

static void atExit(void) {
    const char *path = getenv("ZELGAN_PROBE_EXIT_FILE");
    FILE *file = path != NULL ? fopen(path, "a") : NULL;
    if (file == NULL) return;
    fputs("exit hook ran\n", file);
    fclose(file);
}

template <typename T>
static void writePositions(void *data, size_t n) {
    for (size_t k = 0; k < n; ++k) static_cast<T *>(data)[k] = static_cast<T>(k + 1);
}

static void writePositions(mxArray *a) {
    const size_t n = mxGetNumberOfElements(a);
    void *data = mxGetData(a);
    switch (mxGetClassID(a)) {
        case mxDOUBLE_CLASS: writePositions<double>(data, n); break;
        case mxSINGLE_CLASS: writePositions<float>(data, n); break;
        case mxINT32_CLASS: writePositions<int32_t>(data, n); break;
        case mxUINT32_CLASS: writePositions<uint32_t>(data, n); break;
        default:
            for (size_t k = 0; k < n; ++k) static_cast<mxLogical *>(data)[k] = k % 2 == 0;
            break;
    }
}

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    zelganCheckMinInputs({kModule, "octaveProbe(what, ...)", kInputs, nrhs, prhs}, WHAT + 1);
    const int what = (int)mxGetScalar(prhs[WHAT]);
    if (what == 0 || what == 1) {
        zelganCheckInputCount({kModule, "octaveProbe(what, dims, classId)", kInputs, nrhs, prhs},
                              CLASS_ID + 1);
        mwSize dims[8];
        const mwSize ndim = (mwSize)mxGetNumberOfElements(prhs[DIMS]);
        for (mwSize k = 0; k < ndim && k < 8; ++k) dims[k] = (mwSize)mxGetPr(prhs[DIMS])[k];
        const mxClassID id = (mxClassID)(int)mxGetScalar(prhs[CLASS_ID]);
        if (what == 0) {
            plhs[0] = zelganCreateUnfilled(ndim, dims, id);
            writePositions(plhs[0]);
        } else {
            plhs[0] = mxCreateNumericArray(ndim, dims, id, mxREAL);
        }
    } else if (what == 2) {
        mxCreateDoubleMatrix(1000, 1000, mxREAL);
        zelganFail(kModule, "asked", "asked to fail with %d", 42);
    } else if (what == 3) {
        for (int k = 0; k < (nlhs > 1 ? nlhs : 1); ++k) {
            plhs[k] = mxCreateDoubleMatrix(1, 1, mxREAL);
            mxGetPr(plhs[k])[0] = k + 1;
        }
    } else if (what == 4) {
        mexAtExit(atExit);
    } else if (what == 5) {
        const ZelganCall call = {kModule, "octaveProbe(5, x)", kInputs, nrhs, prhs};
        zelganCheckInputCount(call, X + 1);
        zelganCheckClass(call, X);
        const size_t n = mxGetNumberOfElements(prhs[X]);
        double *x = mxGetPr(prhs[X]);
        double sum = 0.0;
        for (size_t k = 0; k < n; ++k) sum += x[k];
        for (size_t k = 0; k < n; ++k) x[k] += 1.0;
        plhs[0] = mxCreateDoubleMatrix(1, 3, mxREAL);
        mxGetPr(plhs[0])[0] = mxGetClassID(prhs[X]);
        mxGetPr(plhs[0])[1] = (double)n;
        mxGetPr(plhs[0])[2] = sum;
    }
}
