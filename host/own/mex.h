/*
 * The module-facing side of Zelgan's own host: the array and MEX operations
 * the modules call, declared the way a module sees them.  Modules never
 * include this file directly; they include zelganHost.h, which picks this
 * file or the real host's mex.h from the include path.
 *
 * Arrays are real and column-major; creation fills them with zeros, but for
 * the uninitialised kind, which this host fills with a byte pattern (0xA5)
 * so that a value the module forgot to write shows.  Dimensions handed to
 * the create operations are 32-bit signed integers.
 */
#ifndef ZELGAN_OWN_MEX_H
#define ZELGAN_OWN_MEX_H

#include <stddef.h>
#include <stdbool.h>
#include <stdio.h> /* on MinGW, __MINGW_PRINTF_FORMAT */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct mxArray_tag mxArray;
typedef int mwSize;
typedef unsigned char mxLogical;

/* Every class a host can pass; the own host makes arrays of the logical,
 * double, single, int32 and uint32 classes. */
typedef enum {
    mxUNKNOWN_CLASS = 0,
    mxCELL_CLASS = 1,
    mxSTRUCT_CLASS = 2,
    mxLOGICAL_CLASS = 3,
    mxCHAR_CLASS = 4,
    mxVOID_CLASS = 5,
    mxDOUBLE_CLASS = 6,
    mxSINGLE_CLASS = 7,
    mxINT8_CLASS = 8,
    mxUINT8_CLASS = 9,
    mxINT16_CLASS = 10,
    mxUINT16_CLASS = 11,
    mxINT32_CLASS = 12,
    mxUINT32_CLASS = 13,
    mxINT64_CLASS = 14,
    mxUINT64_CLASS = 15,
    mxFUNCTION_CLASS = 16
} mxClassID;

typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

/* On Windows the own host is a DLL exporting the operations, and a module
 * exports its entry alone; elsewhere both are visible by default. */
#if defined(_WIN32)
#ifdef ZELGAN_OWN_HOST_BUILD
#define ZELGAN_HOST_API __declspec(dllexport)
#else
#define ZELGAN_HOST_API
#endif
#define ZELGAN_ENTRY_API __declspec(dllexport)
#else
#define ZELGAN_HOST_API __attribute__((visibility("default")))
#define ZELGAN_ENTRY_API ZELGAN_HOST_API
#endif

/* MinGW's printf archetype is the printf in use: its C99 one with
 * __USE_MINGW_ANSI_STDIO, else the C runtime's. */
#ifdef __MINGW_PRINTF_FORMAT
#define ZELGAN_PRINTF(string, first) __attribute__((format(__MINGW_PRINTF_FORMAT, string, first)))
#else
#define ZELGAN_PRINTF(string, first) __attribute__((format(printf, string, first)))
#endif

ZELGAN_HOST_API double *mxGetPr(const mxArray *a);
ZELGAN_HOST_API void *mxGetData(const mxArray *a);
ZELGAN_HOST_API size_t mxGetM(const mxArray *a);
ZELGAN_HOST_API size_t mxGetN(const mxArray *a);
ZELGAN_HOST_API size_t mxGetNumberOfElements(const mxArray *a);
ZELGAN_HOST_API mwSize mxGetNumberOfDimensions(const mxArray *a);
ZELGAN_HOST_API const mwSize *mxGetDimensions(const mxArray *a);
ZELGAN_HOST_API double mxGetScalar(const mxArray *a);
ZELGAN_HOST_API mxClassID mxGetClassID(const mxArray *a);
ZELGAN_HOST_API bool mxIsComplex(const mxArray *a);
ZELGAN_HOST_API bool mxIsSparse(const mxArray *a);
ZELGAN_HOST_API bool mxIsFinite(double value);

ZELGAN_HOST_API mxArray *mxCreateDoubleMatrix_700(mwSize m, mwSize n, mxComplexity c);
ZELGAN_HOST_API mxArray *mxCreateNumericMatrix_700(mwSize m, mwSize n, mxClassID id, mxComplexity c);
ZELGAN_HOST_API mxArray *mxCreateNumericArray_700(mwSize ndim, const mwSize *dims, mxClassID id,
                                                  mxComplexity c);
ZELGAN_HOST_API mxArray *mxCreateUninitNumericMatrix(size_t m, size_t n, mxClassID id,
                                                     mxComplexity c);
ZELGAN_HOST_API int mxSetDimensions(mxArray *a, const mwSize *dims, mwSize ndim);
ZELGAN_HOST_API mxArray *mxCreateLogicalScalar(bool value);

ZELGAN_HOST_API void mexErrMsgIdAndTxt(const char *id, const char *format, ...)
    __attribute__((noreturn)) ZELGAN_PRINTF(2, 3);
ZELGAN_HOST_API int mexAtExit(void (*hook)(void));

/* The one entry every module exports. */
ZELGAN_ENTRY_API void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

#ifdef __cplusplus
}
#endif

/* Modules call the plain names; the create operations take 32-bit sizes. */
#define mxCreateDoubleMatrix mxCreateDoubleMatrix_700
#define mxCreateNumericMatrix mxCreateNumericMatrix_700
#define mxCreateNumericArray mxCreateNumericArray_700

#endif
