/*
 * zelganScreenLayout: where the attached monitors lie on the desktop and the
 * size of their current video modes, primary monitor first.
 *
 * The query starts the windowing library and ends it again within the call,
 * unless it runs already: then the renderer's windows (or another user's)
 * live in it, and the query only reads.  So it never leaves running a
 * library it started, and has nothing to end when the host unloads it: it
 * registers no exit hook, which would end the library under the renderer's
 * windows.
 */
#include <string.h>

#include <vector>

#include "display.h"

static const char *const kModule = "zelganScreenLayout";

/* Rows of monitorRects: the first four rows of the renderer's window parameters. */
enum { RECT_X, RECT_Y, RECT_WIDTH, RECT_HEIGHT, RECT_ROWS };

/* A monitor's position and current mode; a mode GLFW cannot read gives size 0 x 0. */
static void writeRect(GLFWmonitor *monitor, int32_t *rect) {
    int x, y;
    glfwGetMonitorPos(monitor, &x, &y);
    const GLFWvidmode *mode = glfwGetVideoMode(monitor);
    rect[RECT_X] = x;
    rect[RECT_Y] = y;
    rect[RECT_WIDTH] = mode != NULL ? mode->width : 0;
    rect[RECT_HEIGHT] = mode != NULL ? mode->height : 0;
}

/* The monitors' rectangles, primary first, read where the window system may
 * be called; none when the display reports no monitor. */
static std::vector<int32_t> monitorRects(bool startedHere) {
    std::vector<int32_t> rects;
    onMainThread([&] {
        int count = 0;
        GLFWmonitor **monitors = glfwGetMonitors(&count);
        GLFWmonitor *primary = glfwGetPrimaryMonitor();
        if (count > 0 && primary != NULL) {
            rects.resize((size_t)RECT_ROWS * (count + 1));
            writeRect(primary, rects.data());
            for (int j = 0; j < count; ++j) writeRect(monitors[j], rects.data() + RECT_ROWS * (j + 1));
        }
        if (startedHere) glfwTerminate();
    });
    return rects;
}

void mexFunction(int, mxArray *plhs[], int, const mxArray *[]) {
    requireWindowThread(kModule);
    const bool startedHere = !windowingRunning();
    if (windowingDisplayLost())
        zelganFail(kModule, ZELGAN_DISPLAY,
                   "the display the renderer's windows were on was lost (its X server ended): "
                   "clear zelganGLWindows and zelganScreenLayout (or restart) to work on a "
                   "display again");
    if (startedHere) startWindowing(kModule);
    const std::vector<int32_t> rects = monitorRects(startedHere);
    if (rects.empty()) zelganFail(kModule, ZELGAN_DISPLAY, "the display reports no monitor");
    mxArray *out = mxCreateNumericMatrix(RECT_ROWS, rects.size() / RECT_ROWS, mxINT32_CLASS, mxREAL);
    memcpy(mxGetData(out), rects.data(), rects.size() * sizeof rects[0]);
    plhs[0] = out;
}
