/*
 * The renderer's connection to the display, watched: a display lost under
 * the renderer (its X server ended, or cut the connection) and the errors
 * the display reports (a window destroyed by another program) become the
 * renderer's own named errors instead of ending the process.
 *
 * Xlib's defaults end the process on both.  A lost connection goes to the
 * process's I/O error handler and then to the display's exit handler
 * (XSetIOErrorExitHandler, libX11 1.8 on): when both return, every Xlib
 * call on that connection returns at once without sending, Mesa and GLFW
 * return through their callers, and the command raises at its end.  Other
 * errors go to the process's error handler, which records them.  The two
 * process handlers are the renderer's only while one of its commands runs,
 * and they pass every other connection's events to the handlers they
 * replaced; the exit handler is the renderer's display's own.
 *
 * Xlib is reached through the copy GLFW loaded (the renderer links no X
 * library of its own, and needs none where GLFW runs on another system).
 */
#include <stdio.h>
#include <string.h>

#include "zelganGLWindows.h"

#if defined(__unix__) && !defined(__APPLE__)
#include <X11/Xlib.h>
#include <dlfcn.h>

/* GLFW's X11 functions (glfw3native.h, whose X11 part needs further X
 * headers for what the renderer does not use). */
extern "C" Display *glfwGetX11Display(void);
extern "C" Window glfwGetX11Window(GLFWwindow *window);

/* The Xlib functions used, from the library loaded in the process; null
 * where none is loaded.  setIOErrorExitHandler is null before libX11 1.8.
 * The connection's state comes from XCB, under Xlib: its Xlib half comes
 * with Mesa, which goes when the windowing library ends and may come back
 * elsewhere, so xcbConnection is looked up anew with each display. */
static struct {
    bool resolved;
    XErrorHandler (*setErrorHandler)(XErrorHandler);
    XIOErrorHandler (*setIOErrorHandler)(XIOErrorHandler);
    void (*setIOErrorExitHandler)(Display *, XIOErrorExitHandler, void *);
    int (*getErrorText)(Display *, int, char *, int);
    void *(*xcbConnection)(Display *);
    int (*xcbError)(void *);
    int (*eventsQueued)(Display *, int);
    Bool (*checkTypedWindowEvent)(Display *, Window, int, XEvent *);
} xlib;

/* A function of a library already loaded in the process; null if none is. */
static void *loadedFunction(const char *library, const char *name) {
    void *handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == NULL) return NULL;
    void *function = dlsym(handle, name);
    dlclose(handle); /* whoever loaded it keeps it loaded */
    return function;
}

/* Once GLFW runs: until then Xlib may not be loaded. */
static void resolveXlib(void) {
    if (xlib.resolved || !windowingRunning()) return;
    xlib.resolved = true;
    xlib.setErrorHandler =
        (XErrorHandler(*)(XErrorHandler))loadedFunction("libX11.so.6", "XSetErrorHandler");
    xlib.setIOErrorHandler =
        (XIOErrorHandler(*)(XIOErrorHandler))loadedFunction("libX11.so.6", "XSetIOErrorHandler");
    xlib.setIOErrorExitHandler = (void (*)(Display *, XIOErrorExitHandler, void *))loadedFunction(
        "libX11.so.6", "XSetIOErrorExitHandler");
    xlib.getErrorText =
        (int (*)(Display *, int, char *, int))loadedFunction("libX11.so.6", "XGetErrorText");
    xlib.eventsQueued = (int (*)(Display *, int))loadedFunction("libX11.so.6", "XEventsQueued");
    xlib.checkTypedWindowEvent = (Bool(*)(Display *, Window, int, XEvent *))loadedFunction(
        "libX11.so.6", "XCheckTypedWindowEvent");
    xlib.xcbError = (int (*)(void *))loadedFunction("libxcb.so.1", "xcb_connection_has_error");
    if (xlib.setErrorHandler == NULL || xlib.setIOErrorHandler == NULL) xlib.setErrorHandler = NULL;
}

/* The display the windows are on, and its name for messages. */
static Display *watched = NULL;
static char displayName[256] = "";
static bool lost = false;
/* The first error the display reported in the running command, and their count. */
static XErrorEvent firstError;
static int errorCount = 0;
/* The window (1-based table slot) the display reported destroyed; 0 for none. */
static int32_t goneWindow = 0;

/* The process's handlers while no command runs. */
static XErrorHandler outerErrorHandler = NULL;
static XIOErrorHandler outerIOErrorHandler = NULL;
static bool handlersInstalled = false;

static int onError(Display *display, XErrorEvent *error) {
    if (display != watched) return outerErrorHandler != NULL ? outerErrorHandler(display, error) : 0;
    if (errorCount++ == 0) firstError = *error;
    return 0;
}

static int onIOError(Display *display) {
    if (display != watched) return outerIOErrorHandler != NULL ? outerIOErrorHandler(display) : 0;
    lost = true;
    if (xlib.setIOErrorExitHandler == NULL)
        fprintf(stderr,
                "%s: the connection to the display %s was lost; this X library (before "
                "libX11 1.8) ends the process now.  The frames logged so far are on disk.\n",
                kModule, displayName);
    return 0;
}

/* Returning tells Xlib to go on: the connection stays marked dead. */
static void onIOErrorExit(Display *, void *) { lost = true; }

/* The library's display changes when it ends and starts again (a new one
 * may even take the old one's address): it is taken anew at every command.
 * A library left running on a lost display (the renderer never ends it then,
 * see endWindowing) is lost to this load of the module too. */
static void adoptDisplay(void) {
    resolveXlib();
    watched = windowingRunning() ? glfwGetX11Display() : NULL;
    if (watched == NULL) return;
    xlib.xcbConnection = (void *(*)(Display *))loadedFunction("libX11-xcb.so.1", "XGetXCBConnection");
    snprintf(displayName, sizeof displayName, "%s", DisplayString(watched));
    if (xlib.setIOErrorExitHandler != NULL) xlib.setIOErrorExitHandler(watched, onIOErrorExit, NULL);
    if (xlib.xcbConnection != NULL && xlib.xcbError != NULL &&
        xlib.xcbError(xlib.xcbConnection(watched)) != 0)
        lost = true;
}

void watchDisplay(void) {
    if (!lost) adoptDisplay();
    if (xlib.setErrorHandler == NULL) return;
    const XErrorHandler error = xlib.setErrorHandler(onError);
    const XIOErrorHandler ioError = xlib.setIOErrorHandler(onIOError);
    /* a command that raised through a host that does not unwind leaves
     * ours in place: the outer ones are still those saved before it */
    if (error != onError) outerErrorHandler = error;
    if (ioError != onIOError) outerIOErrorHandler = ioError;
    handlersInstalled = true;
    errorCount = 0;
}

void rewatchDisplay(void) {
    if (handlersInstalled) xlib.setErrorHandler(onError);
}

void unwatchDisplay(void) {
    if (!handlersInstalled) return;
    xlib.setErrorHandler(outerErrorHandler);
    xlib.setIOErrorHandler(outerIOErrorHandler);
    handlersInstalled = false;
}

bool displayLost(void) { return lost; }

bool displayTroubled(void) { return lost || errorCount > 0; }

void forgetDisplayErrors(void) { errorCount = 0; }

void forgetGoneWindow(void) { goneWindow = 0; }

void failIfDisplayLost(void) {
    if (lost)
        zelganFail(kModule, ZELGAN_DISPLAY,
                   "the connection to the display %s was lost (its X server ended or cut the "
                   "connection): the windows are gone and cannot be drawn, read or closed "
                   "(zelganGLWindows(2) only forgets them); what was logged stays on disk.  To "
                   "draw again, clear zelganGLWindows and zelganScreenLayout (or restart) and "
                   "open windows on a working display",
                   displayName);
}

static void failWindowGone(const char *reported) {
    zelganFail(kModule, REASON_WINDOW,
               "window %d was destroyed by another program%s: close the windows with "
               "zelganGLWindows(2) and open them again",
               (int)goneWindow, reported);
}

void failIfWindowGone(void) {
    if (goneWindow > 0) failWindowGone("");
}

/* Mesa must not meet a lost display or a destroyed window: asking it for
 * their size, it goes on with sizes it never received and damages the
 * process's memory (Mesa 22).  So the renderer reads what the display sent
 * before its windows are drawn or read (a lost connection shows as its end,
 * a window destroyed by another program as the notice GLFW asked for and
 * ignores) and refuses to go on. */
void checkDisplay(void) {
    if (watched == NULL || lost || xlib.eventsQueued == NULL || xlib.checkTypedWindowEvent == NULL)
        return;
    xlib.eventsQueued(watched, QueuedAfterReading);
    XEvent event;
    for (int32_t slot = 0; slot < numWindows && !lost; ++slot)
        if (xlib.checkTypedWindowEvent(watched, glfwGetX11Window(windows[slot]), DestroyNotify, &event))
            goneWindow = slot + 1;
    failIfDisplayLost();
    failIfWindowGone();
}

/* The table slot of the window with this X id; -1 for none. */
static int32_t slotOfX11Window(unsigned long id) {
    for (int32_t slot = 0; slot < numWindows; ++slot)
        if (glfwGetX11Window(windows[slot]) == id) return slot;
    return -1;
}

void failOnDisplayTrouble(void) {
    failIfDisplayLost();
    if (errorCount == 0) return;
    errorCount = 0;
    char text[200] = "an error";
    if (xlib.getErrorText != NULL) xlib.getErrorText(watched, firstError.error_code, text, sizeof text);
    const int32_t slot = slotOfX11Window(firstError.resourceid);
    if (slot >= 0 && (firstError.error_code == BadWindow || firstError.error_code == BadDrawable)) {
        goneWindow = slot + 1;
        char reported[256];
        snprintf(reported, sizeof reported, " (the display reports %s for it)", text);
        failWindowGone(reported);
    }
    zelganFail(kModule, REASON_WINDOW,
               "the display %s refused a request of the renderer (%s, request %d, resource "
               "0x%lx)",
               displayName, text, (int)firstError.request_code, firstError.resourceid);
}

#else
/* Elsewhere the windowing system ends no process over its connection:
 * nothing to watch. */
void watchDisplay(void) {}
void rewatchDisplay(void) {}
void unwatchDisplay(void) {}
bool displayLost(void) { return false; }
bool displayTroubled(void) { return false; }
void forgetDisplayErrors(void) {}
void forgetGoneWindow(void) {}
void failIfDisplayLost(void) {}
void failIfWindowGone(void) {}
void checkDisplay(void) {}
void failOnDisplayTrouble(void) {}
#endif
