/*
 * What the renderer's source files share: its name and errors, the window
 * table, and the commands and helpers each file gives the others.
 *
 *   zelganGLWindows.cpp          the entry and its commands
 *   zelganGLWindows_windows.cpp  opening and closing the windows
 *   zelganGLWindows_input.cpp    the keyboard and mouse events of the windows
 *   zelganGLWindows_drawing.cpp  drawing, blending, background, read-back
 *   zelganGLWindows_connection.cpp  the display lost or refusing a request,
 *                                as the renderer's errors
 *
 * Events reach the callbacks only inside glfwPollEvents, which the renderer
 * calls itself on the host's thread, so its state needs no locking.
 */
#ifndef ZELGAN_GL_WINDOWS_H
#define ZELGAN_GL_WINDOWS_H

#include "display.h"
#include "missedFrames.h"
#include "monotonicClock.h"

extern const char *const kModule;

/* Reasons of this module's own errors (the shared ones are in zelganHost.h). */
#define REASON_CLOSED "closed" /* a command that needs open windows, with none open */
#define REASON_WINDOW "window" /* a window or its OpenGL context cannot be created */

/* Input position of the command; each command's other inputs follow it, and
 * each command has its own argument table and call form, the command first. */
enum { COMMAND };
static constexpr ZelganInput kCommandInput = {COMMAND, "command", mxDOUBLE_CLASS};

#define MAX_WINDOWS 100

/* drawFrame's outputs. */
enum {
    KEY_PRESSED_OUT,
    KEY_RELEASED_OUT,
    BUTTON_PRESSED_OUT,
    BUTTON_RELEASED_OUT,
    MODIFIERS_OUT,
    ACTIVE_WINDOW_OUT,
    CURSOR_POS_OUT,
    FRAME_TIMING_OUT,
    EVENTS_OUT
};

/* A window's frame clock: what drawFrame's frameTiming output reports. */
struct WindowClock {
    double swapInterval;
    double refreshPeriod; /* seconds, of the display the window is on; NaN when unknown */
    double frameCount;    /* frames shown since the window was opened */
    double lastSwapTime;  /* monotonicSeconds after the last swap; NaN before the first */
    double missedFrames;  /* so far, by missedFramesBetween */
};

/* The windows of the last openWindows, from load to unload: slot i holds the
 * window of column i + 1 of its windowParams, and its frame clock. */
extern GLFWwindow *windows[MAX_WINDOWS];
extern struct WindowClock clocks[MAX_WINDOWS];
extern int32_t numWindows;

/* zelganGLWindows_windows.cpp */
void openWindows(int nrhs, const mxArray *prhs[]);
void closeWindows(void);
/* Ends the windowing library when the module is unloaded. */
void endWindowing(void);
/* Raises "closed" unless the table's windows are open. */
void requireOpenWindows(void);

/* zelganGLWindows_input.cpp */
/* Forgets every event gathered so far. */
void resetInputState(void);
void key_callback(GLFWwindow *window, int key, int scancode, int action, int mods);
void mouse_callback(GLFWwindow *window, int button, int action, int mods);
void focus_callback(GLFWwindow *window, int focused);
/* drawFrame's outputs of the input state (the first seven, with the cursor
 * position read by the caller, and the events) into the slots the caller
 * has; the state is reset whatever the number of outputs. */
void reportInput(int nlhs, mxArray *plhs[], const double cursor[2]);

/* zelganGLWindows_connection.cpp.  Every command runs watched: from
 * watchDisplay to unwatchDisplay, what the display reports is recorded
 * instead of ending the process, and checked where the command's work on the
 * display is done.  watchDisplay again, once openWindows started the
 * windowing library, watches the display it runs on. */
void watchDisplay(void);
void unwatchDisplay(void);
/* Puts the watch back after a GLFW call that may have replaced it (GLFW 3.3
 * resets the error handler after catching errors of its own). */
void rewatchDisplay(void);
bool displayLost(void);
/* Whether the display was lost or reported an error in this command. */
bool displayTroubled(void);
void forgetDisplayErrors(void);
void forgetGoneWindow(void);
/* Raises "display" once the display was lost, in this command or before. */
void failIfDisplayLost(void);
/* Raises "window" once the display reported a window of the table destroyed. */
void failIfWindowGone(void);
/* Raises "display" or "window" for what the display reported in this
 * command, if anything. */
void failOnDisplayTrouble(void);
/* Reads what the display sent, and raises "display" for a lost connection
 * and "window" for a window of the table destroyed: before Mesa touches
 * the windows, and before GLFW takes the events. */
void checkDisplay(void);

/* zelganGLWindows_drawing.cpp */
void drawFrame(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);
void setBlending(int nrhs, const mxArray *prhs[]);
void setBackground(int nrhs, const mxArray *prhs[]);
void readFrame(mxArray *plhs[], int nrhs, const mxArray *prhs[]);

#endif
