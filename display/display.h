/*
 * What the display modules share: the windowing library, the thread it is
 * called on, and the clock.
 */
#ifndef ZELGAN_DISPLAY_H
#define ZELGAN_DISPLAY_H

#include <GLFW/glfw3.h>

#include "mainThread.h"
#include "monotonicClock.h"
#include "zelganHost.h"

/* Reason of the error raised when there is no display to work on. */
#define ZELGAN_DISPLAY "display"

/* Starts the windowing library (nothing happens when it runs already), or
 * raises "module:display" with the library's own reason, such as a display
 * that cannot be opened. */
static inline void startWindowing(const char *module) {
    int started = GLFW_FALSE;
    const char *reason = NULL; /* GLFW keeps the error of each thread apart */
    onMainThread([&] {
        started = glfwInit();
        if (!started) glfwGetError(&reason);
    });
    if (started) return;
    zelganFail(module, ZELGAN_DISPLAY,
               "cannot start the windowing library (%s): is there a display?",
               reason != NULL ? reason : "no reason given");
}

/* Whether the windowing library runs in this process.  It is one library
 * for the whole process, shared by every module that links it: the renderer
 * keeps its windows in it from call to call, and ending it (glfwTerminate)
 * destroys them.  The library cannot be asked whether it runs, but any
 * function but a few reports GLFW_NOT_INITIALIZED when it does not; asking
 * for the current context does nothing else. */
static inline bool windowingRunning(void) {
    glfwGetError(NULL);
    glfwGetCurrentContext();
    return glfwGetError(NULL) != GLFW_NOT_INITIALIZED;
}

#endif
