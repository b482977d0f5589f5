/*
 * What the display modules share: the windowing library and the thread it
 * is called on.  The clock (monotonicClock.h) is included by the modules
 * that read it, which brings its source into them alone.
 */
#ifndef ZELGAN_DISPLAY_H
#define ZELGAN_DISPLAY_H

#include <GLFW/glfw3.h>

#include "mainThread.h"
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


#if defined(__unix__) && !defined(__APPLE__)
#include <dlfcn.h>

/* GLFW's X11 display (glfw3native.h, whose X11 part needs further X headers). */
extern "C" struct _XDisplay *glfwGetX11Display(void);

/* A function of a library already loaded in the process; null if none is. */
static inline void *loadedFunction(const char *library, const char *name) {
    void *handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == NULL) return NULL;
    void *function = dlsym(handle, name);
    dlclose(handle); /* whoever loaded it keeps it loaded */
    return function;
}

/* Whether the windowing library runs on a display whose connection is gone
 * (its X server ended or cut it).  The library then stays as it was, and
 * nothing may ask it about the display: Xlib, XRandR and Mesa read replies
 * that never came and damage the process's memory.  The connection's state
 * comes from XCB, under Xlib (both loaded with GLFW). */
static inline bool windowingDisplayLost(void) {
    if (!windowingRunning()) return false;
    typedef void *(*ConnectionOf)(struct _XDisplay *);
    typedef int (*HasError)(void *);
    const ConnectionOf connectionOf = (ConnectionOf)loadedFunction("libX11-xcb.so.1", "XGetXCBConnection");
    const HasError hasError = (HasError)loadedFunction("libxcb.so.1", "xcb_connection_has_error");
    struct _XDisplay *display = glfwGetX11Display();
    return connectionOf != NULL && hasError != NULL && display != NULL &&
           hasError(connectionOf(display)) != 0;
}
#else
/* Elsewhere the windowing system keeps no connection that can be lost. */
static inline bool windowingDisplayLost(void) { return false; }
#endif

#endif
