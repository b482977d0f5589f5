/*
 * A module that exercises the own host itself.  Input 1 picks what it does:
 *   0  store a 2 x 3 x 4 double array and a logical scalar, as the slots allow
 *   1  raise "hostProbe:asked" after creating an array
 *   2  store one output more than the caller asked for
 *   3  register an exit hook that sets ZELGAN_PROBE_EXIT in the environment
 *   4  write into input 1
 *   5  store an output, then raise "hostProbe:value"
 *   6  read past the end of input 1
 *   7  never return
 *   8  store input 1 as its output
 * (tests/host/ calls it through the own host, fuzz/fuzzDriverTest.sh through
 * the fuzz driver)
 */
#include <stdlib.h>

#include "zelganHost.h"

#ifdef _WIN32
static void atExit(void) { _putenv_s("ZELGAN_PROBE_EXIT", "ran"); }
#else
static void atExit(void) { setenv("ZELGAN_PROBE_EXIT", "ran", 1); }
#endif

void mexFunction(int nlhs, mxArray *plhs[], int, const mxArray *prhs[]) {
    const int what = (int)mxGetScalar(prhs[0]);
    const mwSize dims[3] = {2, 3, 4};
    if (what == 0) {
        plhs[0] = mxCreateNumericArray(3, dims, mxDOUBLE_CLASS, mxREAL);
        if (nlhs > 1) plhs[1] = mxCreateLogicalScalar(true);
    } else if (what == 1) {
        mxCreateDoubleMatrix(5, 5, mxREAL);
        mexErrMsgIdAndTxt("hostProbe:asked", "asked to fail with %d", 42);
    } else if (what == 2) {
        plhs[nlhs > 1 ? nlhs : 1] = mxCreateDoubleMatrix(1, 1, mxREAL);
    } else if (what == 3) {
        mexAtExit(atExit);
    } else if (what == 4) {
        mxGetPr(prhs[0])[0] = 99.0;
    } else if (what == 5) {
        plhs[0] = mxCreateDoubleMatrix(1, 1, mxREAL);
        mexErrMsgIdAndTxt("hostProbe:value", "stored, then failed");
    } else if (what == 6) {
        plhs[0] = mxCreateDoubleMatrix(1, 1, mxREAL);
        mxGetPr(plhs[0])[0] = mxGetPr(prhs[0])[mxGetNumberOfElements(prhs[0])];
    } else if (what == 7) {
        for (volatile unsigned spin = 0;; spin = spin + 1) {
        }
    } else if (what == 8) {
        plhs[0] = (mxArray *)prhs[0];
    }
}
