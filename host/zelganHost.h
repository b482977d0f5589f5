/*
 * Host conventions shared by every Zelgan module.
 *
 * A module includes this header and nothing else of the host: it brings the
 * host's array and MEX operations (the real host's mex.h, or our own host's
 * when the module is built for the C++ tests) and the argument checks.
 *
 * The checks guard what could crash or corrupt the host: too few inputs,
 * arrays of another class, fewer values than the call reads, indices and
 * counts out of range.  A failed check raises "moduleName:reason" through
 * mexErrMsgIdAndTxt, which never returns, so a module runs every check
 * before it creates or writes anything.
 */
#ifndef ZELGAN_HOST_H
#define ZELGAN_HOST_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h> /* on MinGW, __MINGW_PRINTF_FORMAT */

#include "mex.h"

/* printf-style messages are checked where the compiler can.  MinGW checks
 * against the printf in use: its own C99 one with __USE_MINGW_ANSI_STDIO
 * (%zu and %lld as on other systems), else the C runtime's.  The own host's
 * mex.h defines it the same way. */
#ifndef ZELGAN_PRINTF
#if defined(__MINGW_PRINTF_FORMAT)
#define ZELGAN_PRINTF(string, first) __attribute__((format(__MINGW_PRINTF_FORMAT, string, first)))
#elif defined(__GNUC__)
#define ZELGAN_PRINTF(string, first) __attribute__((format(printf, string, first)))
#else
#define ZELGAN_PRINTF(string, first)
#endif
#endif

/* Reasons, the second half of every error identifier. */
#define ZELGAN_ARGUMENTS "arguments" /* wrong number of inputs */
#define ZELGAN_CLASS "class"         /* an input of another class, complex or sparse */
#define ZELGAN_SHAPE "shape"         /* wrong row count or fewer values than needed */
#define ZELGAN_COUNT "count"         /* a count that is negative, not finite or too large */
#define ZELGAN_INDEX "index"         /* an index outside the array it points into */
#define ZELGAN_VALUE "value"         /* a value outside the module's domain */

/* Raises "module:reason" with a printf-style message; never returns. */
[[noreturn]] void zelganFail(const char *module, const char *reason, const char *format, ...)
    ZELGAN_PRINTF(3, 4);

/* One input of a module's call form: its position (zero-based, the module's
 * named position), the name its messages give, and its class where the call
 * fixes one (mxUNKNOWN_CLASS where the input is a number of any class). */
struct ZelganInput {
    int position;
    const char *name;
    mxClassID id;
};

/* A module's argument table lists its inputs once each, in the order of
 * their positions; modules assert so where they define it. */
template <size_t N>
constexpr bool zelganTableInOrder(const ZelganInput (&table)[N], int inputCount) {
    if ((int)N != inputCount) return false;
    for (size_t k = 0; k < N; ++k)
        if (table[k].position != (int)k) return false;
    return true;
}

/* One call of a module: its name and call form, its argument table, and the
 * inputs given.  The checks below take the call and an input's position and
 * derive from the table the one-based number and the name their messages
 * give. */
struct ZelganCall {
    const char *module;
    const char *usage;
    const ZelganInput *inputs;
    int nrhs;
    const mxArray *const *prhs;
};

/* How messages name the input at `position`: "input k (name)". */
struct ZelganLabel {
    char text[96];
};
ZelganLabel zelganInputLabel(const ZelganCall &call, int position);

/* Raises "module:reason" for input `position`: the message after "input k (name) ". */
[[noreturn]] void zelganFailInput(const ZelganCall &call, int position, const char *reason,
                                  const char *format, ...) ZELGAN_PRINTF(4, 5);

/* The call must have exactly `expected` inputs. */
void zelganCheckInputCount(const ZelganCall &call, int expected);

/* The call must have at least `minimum` inputs. */
void zelganCheckMinInputs(const ZelganCall &call, int minimum);

/* The call must have `minimum` to `maximum` inputs: a call form with optional trailing inputs. */
void zelganCheckInputRange(const ZelganCall &call, int minimum, int maximum);

/* The input at `position` must be a real, full array of its table's class. */
void zelganCheckClass(const ZelganCall &call, int position);

/* ... and have exactly `rows` rows. */
void zelganCheckRows(const ZelganCall &call, int position, size_t rows);

/* ... and hold at least `count` values. */
void zelganCheckMinElements(const ZelganCall &call, int position, size_t count);

/* ... and hold exactly `count` values. */
void zelganCheckElementCount(const ZelganCall &call, int position, size_t count);

/* A double array's values must all be finite, and above 0 where `positive` is set. */
void zelganCheckFinite(const ZelganCall &call, int position, bool positive);

/* A real, full numeric or logical array holding at least one value, read as a count: its first
 * value truncated toward zero, which must lie in 0 ... `limit`. */
int64_t zelganCountArg(const ZelganCall &call, int position, int64_t limit);

/* The same, read as a one-based number (a window, a slice): its first value truncated toward
 * zero, which must lie in `first` ... `last`. */
int64_t zelganIndexArg(const ZelganCall &call, int position, int64_t first, int64_t last);

/* A new real array of class `id` and the given dimensions, not zero-filled:
 * for outputs whose every value the module writes before it stores them. */
mxArray *zelganCreateUnfilled(mwSize ndim, const mwSize *dims, mxClassID id);

/* The largest count of values an array may hold in any of our layouts. */
#define ZELGAN_MAX_COUNT ((int64_t)0x7fffffff)

#endif
