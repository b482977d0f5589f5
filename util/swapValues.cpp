/*
 * swapValues: a copy of a matrix with listed values replaced.
 *
 *   swappedValues = swapValues(sourceValues, oldValues, newValues)
 *
 * Every element equal to old value j becomes new value j.  Each test looks
 * at the source value, so substitutions never chain, and when an old value
 * is listed twice the later pair wins.  Plain double equality: -0 matches
 * +0 and a NaN matches nothing, so NaNs stay.
 */
#include "util.h"

static const char *const kModule = "swapValues";
static const char *const kUsage = "swappedValues = swapValues(sourceValues, oldValues, newValues)";

enum { SOURCE_VALUES, OLD_VALUES, NEW_VALUES, INPUT_COUNT };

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
    zelganCheckInputCount(kModule, nrhs, INPUT_COUNT, kUsage);
    const MatrixShape shape = checkMatrix(kModule, prhs[SOURCE_VALUES], 1, "sourceValues");
    zelganCheckClass(kModule, prhs[OLD_VALUES], 2, "oldValues", mxDOUBLE_CLASS);
    zelganCheckClass(kModule, prhs[NEW_VALUES], 3, "newValues", mxDOUBLE_CLASS);
    /* One pair per row of oldValues; a K x 0 list names K values it does not hold. */
    const size_t pairs = mxGetM(prhs[OLD_VALUES]);
    zelganCheckMinElements(kModule, prhs[OLD_VALUES], 2, "oldValues", pairs);
    zelganCheckMinElements(kModule, prhs[NEW_VALUES], 3, "newValues", pairs);

    mxArray *swapped = createMatrix(shape);
    swapEach(mxGetPr(prhs[SOURCE_VALUES]), shape.rows * shape.cols, mxGetPr(prhs[OLD_VALUES]),
             mxGetPr(prhs[NEW_VALUES]), pairs, mxGetPr(swapped));
    plhs[0] = swapped;
}
