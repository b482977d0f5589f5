/*
 * The module-facing side of the Octave-native host: the array and MEX
 * operations the modules call, for modules built as Octave functions (.oct)
 * rather than through Octave's mex interface.  Modules include zelganHost.h,
 * which picks this file from the include path.
 *
 * The types are Octave's own (mxtypes.h: the class numbering, 64-bit
 * sizes), so that a module reads its inputs exactly as in the .mex build;
 * mxArray stays an opaque handle.  Arrays are real and column-major; creation
 * fills them with zeros, but for the uninitialised kind, whose values are
 * whatever the memory held until the module writes them.
 */
#ifndef ZELGAN_OCT_MEX_H
#define ZELGAN_OCT_MEX_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include <octave/mxtypes.h>

class mxArray;

extern "C" {

double *mxGetPr(const mxArray *a);
void *mxGetData(const mxArray *a);
size_t mxGetM(const mxArray *a);
size_t mxGetN(const mxArray *a);
size_t mxGetNumberOfElements(const mxArray *a);
mwSize mxGetNumberOfDimensions(const mxArray *a);
const mwSize *mxGetDimensions(const mxArray *a);
double mxGetScalar(const mxArray *a);
mxClassID mxGetClassID(const mxArray *a);
bool mxIsComplex(const mxArray *a);
bool mxIsSparse(const mxArray *a);
bool mxIsFinite(double value);

mxArray *mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity c);
mxArray *mxCreateNumericMatrix(mwSize m, mwSize n, mxClassID id, mxComplexity c);
mxArray *mxCreateNumericArray(mwSize ndim, const mwSize *dims, mxClassID id, mxComplexity c);
mxArray *mxCreateUninitNumericMatrix(size_t m, size_t n, mxClassID id, mxComplexity c);
int mxSetDimensions(mxArray *a, const mwSize *dims, mwSize ndim);
mxArray *mxCreateLogicalScalar(bool value);

void mexErrMsgIdAndTxt(const char *id, const char *format, ...)
    __attribute__((noreturn, format(printf, 2, 3)));
int mexAtExit(void (*hook)(void));

/* The module's entry, called by the Octave function of its name (octEntry.cpp). */
void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);
}

#endif
