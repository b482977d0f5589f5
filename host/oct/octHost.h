/*
 * The Octave-native host's side towards the module's Octave function
 * (octEntry.cpp): one call of the module's mexFunction with Octave's
 * arguments, returning its outputs as Octave values.
 */
#ifndef ZELGAN_OCT_HOST_H
#define ZELGAN_OCT_HOST_H

#include <octave/oct.h>

#include "mex.h"

namespace zelganoct {

typedef void (*Entry)(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

/* Calls `entry` of the module `name`: at most max(nargout, 1) outputs, and
 * only when it returns; an error it raises reaches the caller as an Octave
 * error, after everything the call created is freed. */
octave_value_list call(Entry entry, const char *name, const octave_value_list &args, int nargout);

}  // namespace zelganoct

#endif
