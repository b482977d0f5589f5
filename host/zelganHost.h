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

/* The call must have exactly `expected` inputs; `usage` is the call form. */
void zelganCheckInputCount(const char *module, int nrhs, int expected, const char *usage);

/* The call must have at least `minimum` inputs. */
void zelganCheckMinInputs(const char *module, int nrhs, int minimum, const char *usage);

/* The call must have `minimum` to `maximum` inputs: a call form with optional trailing inputs. */
void zelganCheckInputRange(const char *module, int nrhs, int minimum, int maximum,
                           const char *usage);

/* Input `position` (one-based), called `name`, must be a real, full array of class `id`. */
void zelganCheckClass(const char *module, const mxArray *a, int position, const char *name,
                      mxClassID id);

/* ... and have exactly `rows` rows. */
void zelganCheckRows(const char *module, const mxArray *a, int position, const char *name,
                     size_t rows);

/* ... and hold at least `count` values. */
void zelganCheckMinElements(const char *module, const mxArray *a, int position, const char *name,
                            size_t count);

/* ... and hold exactly `count` values. */
void zelganCheckElementCount(const char *module, const mxArray *a, int position, const char *name,
                             size_t count);

/* A double array's values must all be finite, and above 0 where `positive` is set. */
void zelganCheckFinite(const char *module, const mxArray *a, int position, const char *name,
                       bool positive);

/* A real numeric or logical array holding at least one value, read as a count: its first value
 * truncated toward zero, which must lie in 0 ... `limit`. */
int64_t zelganCountArg(const char *module, const mxArray *a, int position, const char *name,
                       int64_t limit);

/* The same, read as a one-based number (a window, a slice): its first value truncated toward
 * zero, which must lie in `first` ... `last`. */
int64_t zelganIndexArg(const char *module, const mxArray *a, int position, const char *name,
                       int64_t first, int64_t last);

/* A new real array of class `id` and the given dimensions, not zero-filled:
 * for outputs whose every value the module writes before it stores them. */
mxArray *zelganCreateUnfilled(mwSize ndim, const mwSize *dims, mxClassID id);

/* The largest count of values an array may hold in any of our layouts. */
#define ZELGAN_MAX_COUNT ((int64_t)0x7fffffff)

#endif
