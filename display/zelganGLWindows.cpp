/*
 * zelganGLWindows: the renderer.  It keeps up to 100 borderless OpenGL
 * windows, one per screen, from call to call, draws frames of coloured
 * triangles into them and hands the keyboard and mouse events that arrived in
 * any of them back to the caller.  The first input selects the command:
 * open, draw a frame, close, blending, background, read a frame back.
 *
 * Any other command does nothing.  The commands live in the source files
 * named in zelganGLWindows.h.
 */
#include "zelganGLWindows.h"

const char *const kModule = "zelganGLWindows";

enum Command { OPEN_WINDOWS, DRAW_FRAME, CLOSE_WINDOWS, SET_BLENDING, SET_BACKGROUND, READ_FRAME };

static constexpr ZelganInput kInputs[] = {kCommandInput};
static_assert(zelganTableInOrder(kInputs, COMMAND + 1), "the command alone");

/* The command's double truncated toward zero; -1 (no command) for NaN and for
 * values beyond the 32-bit range. */
static int commandOf(const ZelganCall &call) {
    zelganCheckMinInputs(call, COMMAND + 1);
    zelganCheckClass(call, COMMAND);
    zelganCheckMinElements(call, COMMAND, 1);
    const double value = mxGetPr(call.prhs[COMMAND])[0];
    if (!(value > -2147483649.0 && value < 2147483648.0)) return -1;
    return (int)value;
}

/* A command's watch of the display ends with it, however it ends; a host
 * that leaves a module without unwinding (a longjmp) leaves it to the next
 * command (see zelganGLWindows_connection.cpp). */
struct DisplayWatch {
    DisplayWatch() { watchDisplay(); }
    ~DisplayWatch() { unwatchDisplay(); }
};

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const int command = commandOf({kModule, "zelganGLWindows(command, ...)", kInputs, nrhs, prhs});
    if (command < OPEN_WINDOWS || command > READ_FRAME) return; /* not a command: nothing happens */
    requireWindowThread(kModule);
    const DisplayWatch watch;
    /* a lost display is never touched again: only closing, which forgets
     * the windows, still works */
    if (command != CLOSE_WINDOWS) failIfDisplayLost();
    switch (command) {
        case OPEN_WINDOWS: openWindows(nrhs, prhs); break;
        case DRAW_FRAME: drawFrame(nlhs, plhs, nrhs, prhs); break;
        case CLOSE_WINDOWS: closeWindows(); break;
        case SET_BLENDING: setBlending(nrhs, prhs); break;
        case SET_BACKGROUND: setBackground(nrhs, prhs); break;
        case READ_FRAME: readFrame(plhs, nrhs, prhs); break;
    }
}
