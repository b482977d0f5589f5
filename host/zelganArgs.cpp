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

// Names the class that came, so it covers more classes than idClassName, which names the class a
// module expects.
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

// Builds the identifier as module:reason and ends the call through the host's error. The checks
// below rely on it never returning: they go on without a return after a failure. Longer texts are
// cut to the buffers.
void zelganFail(const char *module, const char *reason, const char *format, ...) {
    char id[128];
    char message[1024];
    snprintf(id, sizeof id, "%s:%s", module, reason);
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
    // The finished message goes through "%s", so a percent sign in it is not taken for a
    // conversion.
    mexErrMsgIdAndTxt(id, "%s", message);
    abort(); /* the host's error call never returns; not every host declares so */
}

namespace {

const mxArray *inputOf(const ZelganCall &call, int position) { return call.prhs[position]; }

}  // namespace

// Positions count from 0 in the code and from 1 in messages: position 0 gives "input 1 (...)". The
// label is returned by value with its own buffer, so no shared storage is involved.
ZelganLabel zelganInputLabel(const ZelganCall &call, int position) {
    ZelganLabel label;
    snprintf(label.text, sizeof label.text, "input %d (%s)", position + 1,
             call.inputs[position].name);
    return label;
}

void zelganFailInput(const ZelganCall &call, int position, const char *reason, const char *format,
                     ...) {
    char detail[768];
    va_list args;
    va_start(args, format);
    vsnprintf(detail, sizeof detail, format, args);
    va_end(args);
    // The temporary label lives until the end of this full expression, so its text stays valid
    // throughout the call. A detail "must have 3 rows, not 2" for position 1 comes out as "input 2
    // (...) must have 3 rows, not 2".
    zelganFail(call.module, reason, "%s %s", zelganInputLabel(call, position).text, detail);
}

// One of the count checks has to come before any check by position, because inputOf reads prhs
// without testing the bounds.
void zelganCheckInputCount(const ZelganCall &call, int expected) {
    if (call.nrhs != expected)
        zelganFail(call.module, ZELGAN_ARGUMENTS, "%d inputs given, %d expected: %s", call.nrhs,
                   expected, call.usage);
}

void zelganCheckMinInputs(const ZelganCall &call, int minimum) {
    if (call.nrhs < minimum)
        zelganFail(call.module, ZELGAN_ARGUMENTS, "%d inputs given, at least %d expected: %s",
                   call.nrhs, minimum, call.usage);
}

// Both bounds are allowed counts. Inputs beyond the minimum may be absent, so a module must look
// at nrhs before it checks them by position.
void zelganCheckInputRange(const ZelganCall &call, int minimum, int maximum) {
    if (call.nrhs < minimum || call.nrhs > maximum)
        zelganFail(call.module, ZELGAN_ARGUMENTS, "%d inputs given, %d to %d expected: %s",
                   call.nrhs, minimum, maximum, call.usage);
}

// The class alone is not enough: complex and sparse arrays can also report the class double, but
// their storage is not one plain real value per element. Both are therefore refused separately.
void zelganCheckClass(const ZelganCall &call, int position) {
    const mxArray *a = inputOf(call, position);
    const mxClassID id = call.inputs[position].id;
    if (mxGetClassID(a) != id)
        zelganFailInput(call, position, ZELGAN_CLASS, "must be a real %s array, not %s",
                        idClassName(id), className(a));
    if (mxIsComplex(a)) zelganFailInput(call, position, ZELGAN_CLASS, "must be real, not complex");
    if (mxIsSparse(a))
        zelganFailInput(call, position, ZELGAN_CLASS, "must be a full array, not sparse");
}

// Only the first dimension is tested; the number of columns is free and may be zero.
void zelganCheckRows(const ZelganCall &call, int position, size_t rows) {
    const mxArray *a = inputOf(call, position);
    if (mxGetM(a) != rows)
        zelganFailInput(call, position, ZELGAN_SHAPE, "must have %zu rows, not %zu", rows,
                        (size_t)mxGetM(a));
}

// Counts values over all dimensions, so a 2 x 3 array satisfies a minimum of 6 whatever its shape.
void zelganCheckMinElements(const ZelganCall &call, int position, size_t count) {
    const mxArray *a = inputOf(call, position);
    if (mxGetNumberOfElements(a) < count)
        zelganFailInput(call, position, ZELGAN_SHAPE, "must hold at least %zu values, not %zu",
                        count, (size_t)mxGetNumberOfElements(a));
}

void zelganCheckElementCount(const ZelganCall &call, int position, size_t count) {
    const mxArray *a = inputOf(call, position);
    if (mxGetNumberOfElements(a) != count)
        zelganFailInput(call, position, ZELGAN_SHAPE, "must hold exactly %zu value%s, not %zu",
                        count, count == 1 ? "" : "s", (size_t)mxGetNumberOfElements(a));
}

// Reads the values as doubles, so zelganCheckClass must have accepted the input as double first.
// An empty array passes.
void zelganCheckFinite(const ZelganCall &call, int position, bool positive) {
    const mxArray *a = inputOf(call, position);
    const double *values = mxGetPr(a);
    // NaN and both infinities fail, and with positive set so does 0. The reported place counts
    // from 1 in column-major order: in a 2 x 3 array the value in row 1, column 2 has k = 2 and is
    // reported at 3.
    for (size_t k = 0; k < mxGetNumberOfElements(a); ++k)
        if (!isfinite(values[k]) || (positive && !(values[k] > 0.0)))
            zelganFailInput(call, position, ZELGAN_VALUE, "must hold %s values, not %g at %zu",
                            positive ? "positive finite" : "finite", values[k], k + 1);
}

namespace {

/* The first value of a real, full numeric or logical array, truncated toward zero. */
double truncatedNumber(const ZelganCall &call, int position) {
    const mxArray *a = inputOf(call, position);
    const mxClassID id = mxGetClassID(a);
    /* logical, and every numeric class from double to uint64 */
    const bool numeric = id == mxLOGICAL_CLASS || (id >= mxDOUBLE_CLASS && id <= mxUINT64_CLASS);
    // Characters, cells and structs have class numbers outside the accepted ones and stop here.
    if (!numeric || mxIsComplex(a))
        zelganFailInput(call, position, ZELGAN_CLASS, "must be a real number, not %s%s",
                        mxIsComplex(a) ? "complex " : "", className(a));
    if (mxIsSparse(a))
        zelganFailInput(call, position, ZELGAN_CLASS, "must be a full array, not sparse");
    // Only the first value is used, so a longer array is accepted, but an empty one would read as
    // 0 and pass for a real argument.
    if (mxGetNumberOfElements(a) < 1)
        zelganFailInput(call, position, ZELGAN_SHAPE, "must be a number, not empty");
    // 3.9 becomes 3, and -0.5 becomes negative zero, which zelganCountArg accepts as 0.
    return trunc(mxGetScalar(a));
}

}  // namespace

int64_t zelganCountArg(const ZelganCall &call, int position, int64_t limit) {
    const double value = truncatedNumber(call, position);
    // Written as a negated range test so that NaN, for which every comparison is false, is refused
    // too. With limit 10, 10.9 has already become 10 and passes; 11.7 fails, and the message shows
    // 11.7, not the truncated 11.
    if (!(value >= 0.0 && value <= (double)limit))
        zelganFailInput(call, position, ZELGAN_COUNT, "must be a count from 0 to %lld, not %g",
                        (long long)limit, mxGetScalar(inputOf(call, position)));
    return (int64_t)value;
}

// Both ends are allowed, and the number is returned as given, not shifted to count from 0. With
// first 1 and last 5, 5.9 gives 5, while 0.9 becomes 0 and is refused.
int64_t zelganIndexArg(const ZelganCall &call, int position, int64_t first, int64_t last) {
    const double value = truncatedNumber(call, position);
    if (!(value >= (double)first && value <= (double)last))
        zelganFailInput(call, position, ZELGAN_INDEX, "must be a number from %lld to %lld, not %g",
                        (long long)first, (long long)last, mxGetScalar(inputOf(call, position)));
    return (int64_t)value;
}

// The values are unspecified until written, so the module has to fill every element. For {2, 3, 4}
// it makes a 1 x 24 matrix and then gives it the shape 2 x 3 x 4.
mxArray *zelganCreateUnfilled(mwSize ndim, const mwSize *dims, mxClassID id) {
    size_t count = 1;
    for (mwSize k = 0; k < ndim; ++k) count *= (size_t)dims[k];
    /* every host can skip the fill for a matrix; the shape is set afterwards */
    mxArray *a = mxCreateUninitNumericMatrix(1, count, id, mxREAL);
    // The count is the product of these same dimensions, so the reshape keeps the storage and only
    // replaces the shape.
    mxSetDimensions(a, dims, ndim);
    return a;
}
