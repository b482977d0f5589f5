/*
 * swapValues: a copy of a matrix with listed values replaced.
 *
 * Every element equal to old value j becomes new value j.  Each test looks
 * at the source value, so substitutions never chain, and when an old value
 * is listed twice the later pair wins.  Plain double equality: -0 matches
 * +0 and a NaN matches nothing, so NaNs stay.
 */
#include "util.h"
#include "moduleUsage.h"

static const char *const kModule = "swapValues";

enum { SOURCE_VALUES, OLD_VALUES, NEW_VALUES, INPUT_COUNT };

static constexpr ZelganInput kInputs[] = {
    {SOURCE_VALUES, "sourceValues", mxDOUBLE_CLASS},
    {OLD_VALUES, "oldValues", mxDOUBLE_CLASS},
    {NEW_VALUES, "newValues", mxDOUBLE_CLASS},
};
static_assert(zelganTableInOrder(kInputs, INPUT_COUNT), "one entry per input, in order");

/* The pairs are searched from the last one back, so the first match is the
 * one that wins and the search stops there. */
static void swapEach(const double *source, size_t count, const double *oldValues,
                     const double *newValues, size_t pairs, double *result) {
    for (size_t i = 0; i < count; ++i) {
        const double s = source[i];
        double r = s;
        for (size_t j = pairs; j-- > 0;) {
            if (s == oldValues[j]) {
                r = newValues[j];
                break;
            }
        }
        result[i] = r;
    }
}

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kUsage, kInputs, nrhs, prhs};
    zelganCheckInputCount(call, INPUT_COUNT);
    const MatrixShape shape = checkMatrix(call, SOURCE_VALUES);
    zelganCheckClass(call, OLD_VALUES);
    zelganCheckClass(call, NEW_VALUES);
    /* One pair per row of oldValues; a K x 0 list names K values it does not hold. */
    const size_t pairs = mxGetM(prhs[OLD_VALUES]);
    zelganCheckMinElements(call, OLD_VALUES, pairs);
    zelganCheckMinElements(call, NEW_VALUES, pairs);

    mxArray *swapped = createMatrix(shape);
    swapEach(mxGetPr(prhs[SOURCE_VALUES]), shape.rows * shape.cols, mxGetPr(prhs[OLD_VALUES]),
             mxGetPr(prhs[NEW_VALUES]), pairs, mxGetPr(swapped));
    plhs[0] = swapped;
}
