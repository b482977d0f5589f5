/*
 * What the renderer and the monitor query share: starting the windowing
 * library.  It is one library for the whole process, started by whichever
 * module asks first and ended by whichever terminates it.
 */
#ifndef ZELGAN_DISPLAY_H
#define ZELGAN_DISPLAY_H

#include <GLFW/glfw3.h>

#include "zelganHost.h"

/* Reason of the error raised when there is no display to work on. */
#define ZELGAN_DISPLAY "display"

/* Starts the windowing library (nothing happens when it runs already), or
 * raises "module:display" with the library's own reason, such as a display
 * that cannot be opened. */
static inline void startWindowing(const char *module) {
    if (glfwInit()) return;
    const char *reason = NULL;
    glfwGetError(&reason);
    zelganFail(module, ZELGAN_DISPLAY,
               "cannot start the windowing library (%s): is there a display?",
               reason != NULL ? reason : "no reason given");
}

#endif
