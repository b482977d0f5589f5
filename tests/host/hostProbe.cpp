/*
 * A module that exercises the own host itself.  Input 1 picks what it does:
 *   0  store a 2 x 3 x 4 double array and a logical scalar, as the slots allow
 *   1  raise "hostProbe:asked" after creating an array
 *   2  store one output more than the caller asked for
 *   3  register an exit hook that sets ZELGAN_PROBE_EXIT in the environment
 */
#include <stdlib.h>

#include "zelganHost.h"

static void atExit(void) { setenv("ZELGAN_PROBE_EXIT", "ran", 1); }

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
    }
}
