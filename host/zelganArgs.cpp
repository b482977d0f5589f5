/*
 * Argument checks and array creation shared by every module (see
 * zelganHost.h).  Messages speak of the input by its position and name, say
 * what was expected and what came.
 */
#include "zelganHost.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

const char *className(const mxArray *a) {
    switch (mxGetClassID(a)) {
        case mxCELL_CLASS: return "cell";
        case mxSTRUCT_CLASS: return "struct";
        case mxLOGICAL_CLASS: return "logical";
        case mxCHAR_CLASS: return "char";
        case mxDOUBLE_CLASS: return "double";
        case mxSINGLE_CLASS: return "single";
        case mxINT8_CLASS: return "int8";
        case mxUINT8_CLASS: return "uint8";
        case mxINT16_CLASS: return "int16";
        case mxUINT16_CLASS: return "uint16";
        case mxINT32_CLASS: return "int32";
        case mxUINT32_CLASS: return "uint32";
        case mxINT64_CLASS: return "int64";
        case mxUINT64_CLASS: return "uint64";
        default: return "unsupported";
    }
}

const char *idClassName(mxClassID id) {
    switch (id) {
        case mxLOGICAL_CLASS: return "logical";
        case mxDOUBLE_CLASS: return "double";
        case mxSINGLE_CLASS: return "single";
        case mxINT32_CLASS: return "int32";
        case mxUINT32_CLASS: return "uint32";
        default: return "numeric";
    }
}

}  // namespace

void zelganFail(const char *module, const char *reason, const char *format, ...) {
    char id[128];
    char message[1024];
    snprintf(id, sizeof id, "%s:%s", module, reason);
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
    mexErrMsgIdAndTxt(id, "%s", message);
    abort(); /* the host's error call never returns; not every host declares so */
}

void zelganCheckInputCount(const char *module, int nrhs, int expected, const char *usage) {
    if (nrhs != expected)
        zelganFail(module, ZELGAN_ARGUMENTS, "%d inputs given, %d expected: %s", nrhs, expected,
                   usage);
}

void zelganCheckMinInputs(const char *module, int nrhs, int minimum, const char *usage) {
    if (nrhs < minimum)
        zelganFail(module, ZELGAN_ARGUMENTS, "%d inputs given, at least %d expected: %s", nrhs,
                   minimum, usage);
}

void zelganCheckInputRange(const char *module, int nrhs, int minimum, int maximum,
                           const char *usage) {
    if (nrhs < minimum || nrhs > maximum)
        zelganFail(module, ZELGAN_ARGUMENTS, "%d inputs given, %d to %d expected: %s", nrhs,
                   minimum, maximum, usage);
}

void zelganCheckClass(const char *module, const mxArray *a, int position, const char *name,
                      mxClassID id) {
    if (mxGetClassID(a) != id)
        zelganFail(module, ZELGAN_CLASS, "input %d (%s) must be a real %s array, not %s", position,
                   name, idClassName(id), className(a));
    if (mxIsComplex(a))
        zelganFail(module, ZELGAN_CLASS, "input %d (%s) must be real, not complex", position, name);
    if (mxIsSparse(a))
        zelganFail(module, ZELGAN_CLASS, "input %d (%s) must be a full array, not sparse", position,
                   name);
}

void zelganCheckRows(const char *module, const mxArray *a, int position, const char *name,
                     size_t rows) {
    if (mxGetM(a) != rows)
        zelganFail(module, ZELGAN_SHAPE, "input %d (%s) must have %zu rows, not %zu", position, name,
                   rows, (size_t)mxGetM(a));
}

void zelganCheckMinElements(const char *module, const mxArray *a, int position, const char *name,
                            size_t count) {
    if (mxGetNumberOfElements(a) < count)
        zelganFail(module, ZELGAN_SHAPE, "input %d (%s) must hold at least %zu values, not %zu",
                   position, name, count, (size_t)mxGetNumberOfElements(a));
}

void zelganCheckElementCount(const char *module, const mxArray *a, int position, const char *name,
                             size_t count) {
    if (mxGetNumberOfElements(a) != count)
        zelganFail(module, ZELGAN_SHAPE, "input %d (%s) must hold exactly %zu value%s, not %zu",
                   position, name, count, count == 1 ? "" : "s", (size_t)mxGetNumberOfElements(a));
}

void zelganCheckFinite(const char *module, const mxArray *a, int position, const char *name,
                       bool positive) {
    const double *values = mxGetPr(a);
    for (size_t k = 0; k < mxGetNumberOfElements(a); ++k)
        if (!isfinite(values[k]) || (positive && !(values[k] > 0.0)))
            zelganFail(module, ZELGAN_VALUE, "input %d (%s) must hold %s values, not %g at %zu",
                       position, name, positive ? "positive finite" : "finite", values[k], k + 1);
}

namespace {

/* The first value of a real numeric or logical array, truncated toward zero. */
double truncatedNumber(const char *module, const mxArray *a, int position, const char *name) {
    const mxClassID id = mxGetClassID(a);
    /* logical, and every numeric class from double to uint64 */
    const bool numeric = id == mxLOGICAL_CLASS || (id >= mxDOUBLE_CLASS && id <= mxUINT64_CLASS);
    if (!numeric || mxIsComplex(a))
        zelganFail(module, ZELGAN_CLASS, "input %d (%s) must be a real number, not %s%s", position,
                   name, mxIsComplex(a) ? "complex " : "", className(a));
    if (mxGetNumberOfElements(a) < 1)
        zelganFail(module, ZELGAN_SHAPE, "input %d (%s) must be a number, not empty", position,
                   name);
    return trunc(mxGetScalar(a));
}

}  // namespace

int64_t zelganCountArg(const char *module, const mxArray *a, int position, const char *name,
                       int64_t limit) {
    double value = truncatedNumber(module, a, position, name);
    if (!(value >= 0.0 && value <= (double)limit))
        zelganFail(module, ZELGAN_COUNT, "input %d (%s) must be a count from 0 to %lld, not %g",
                   position, name, (long long)limit, mxGetScalar(a));
    return (int64_t)value;
}

int64_t zelganIndexArg(const char *module, const mxArray *a, int position, const char *name,
                       int64_t first, int64_t last) {
    double value = truncatedNumber(module, a, position, name);
    if (!(value >= (double)first && value <= (double)last))
        zelganFail(module, ZELGAN_INDEX, "input %d (%s) must be a number from %lld to %lld, not %g",
                   position, name, (long long)first, (long long)last, mxGetScalar(a));
    return (int64_t)value;
}

mxArray *zelganCreateUnfilled(mwSize ndim, const mwSize *dims, mxClassID id) {
    size_t count = 1;
    for (mwSize k = 0; k < ndim; ++k) count *= (size_t)dims[k];
    /* every host can skip the fill for a matrix; the shape is set afterwards */
    mxArray *a = mxCreateUninitNumericMatrix(1, count, id, mxREAL);
    mxSetDimensions(a, dims, ndim);
    return a;
}
