/*
 * The Octave function of one module, compiled into each .oct: named after
 * the module (ZELGAN_MODULE_NAME), with the module's help text as its
 * documentation (moduleHelp.h, made from the help file at build time).
 */
#include "moduleHelp.h"
#include "octHost.h"

#define ZELGAN_STRING(x) #x
#define ZELGAN_NAME(x) ZELGAN_STRING(x)

DEFUN_DLD(ZELGAN_MODULE_NAME, args, nargout, zelganModuleHelp) {
    return zelganoct::call(mexFunction, ZELGAN_NAME(ZELGAN_MODULE_NAME), args, nargout);
}
