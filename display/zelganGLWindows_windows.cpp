/*
 * The renderer's windows: opening them with the OpenGL state every window
 * starts with, and closing them.
 */
#include <math.h>
#include <stdio.h>

#include "zelganGLWindows.h"

/* Input positions of openWindows. */
enum { WINDOW_PARAMS = 1, SKIP_ICONIFY_CYCLE, OPEN_INPUTS };

/* Rows of windowParams. */
enum { PARAM_X, PARAM_Y, PARAM_WIDTH, PARAM_HEIGHT, PARAM_SAMPLES, PARAM_ROWS };

/* X11 sizes are 16-bit; larger windows cannot be created anywhere we run. */
#define MAX_WINDOW_SIZE 32767

static const char *const kOpenUsage = "zelganGLWindows(0, windowParams, skipIconifyCycle)";

GLFWwindow *windows[MAX_WINDOWS];
int32_t numWindows = 0;

/* Whether the windowing library runs.  Terminating it (closeWindows, or a
 * monitor query in the same process) destroys every window, so the table's
 * handles are valid only while it runs. */
static bool glfwRunning(void) {
    glfwGetError(NULL);
    glfwGetCurrentContext();
    return glfwGetError(NULL) != GLFW_NOT_INITIALIZED;
}

void requireOpenWindows(void) {
    if (numWindows == 0 || !glfwRunning())
        zelganFail(kModule, REASON_CLOSED,
                   "no window is open: open the windows first with %s", kOpenUsage);
}

/* Every value becomes a 32-bit integer by truncation, so each must fit one,
 * and a window needs a size GLFW can create. */
static void checkWindowParams(const double *params, size_t count) {
    static const char *const rowNames[PARAM_ROWS] = {"x", "y", "width", "height", "samples"};
    for (size_t j = 0; j < count; ++j)
        for (int row = 0; row < PARAM_ROWS; ++row) {
            const double value = params[PARAM_ROWS * j + row];
            double low = -2147483648.0, high = 2147483647.0;
            if (row == PARAM_WIDTH || row == PARAM_HEIGHT) low = 1.0, high = MAX_WINDOW_SIZE;
            if (row == PARAM_SAMPLES) low = 0.0;
            const double whole = trunc(value);
            if (!(whole >= low && whole <= high))
                zelganFail(kModule, ZELGAN_VALUE,
                           "windowParams(%d, %zu), the %s of window %zu, must be from %.0f to "
                           "%.0f, not %g",
                           row + 1, j + 1, rowNames[row], j + 1, low, high, value);
        }
}

/* One window with the OpenGL state every window starts with; null if it
 * cannot be created.  Its context stays current. */
static GLFWwindow *openWindow(const double *param, bool iconifyCycle) {
    glfwWindowHint(GLFW_SAMPLES, (int)param[PARAM_SAMPLES]);
    glfwWindowHint(GLFW_DECORATED, 0);
    GLFWwindow *window = glfwCreateWindow((int)param[PARAM_WIDTH], (int)param[PARAM_HEIGHT],
                                          "Zelgan", NULL, NULL);
    if (window == NULL) return NULL;
    glfwMakeContextCurrent(window);
    int fbWidth, fbHeight;
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    glfwSwapInterval(1);
    glViewport(0, 0, fbWidth, fbHeight);
    glfwSetWindowPos(window, (int)param[PARAM_X], (int)param[PARAM_Y]);
    glfwSetKeyCallback(window, key_callback);
    glfwSetMouseButtonCallback(window, mouse_callback);

    /* x from -aspect to aspect and y from -1 to 1 fill the window; z from 0 to
     * 1000 gets window depth 1 - z/1000, so with the depth test below and the
     * buffer cleared to 0 the smallest z wins, and of equal z the later. */
    const double aspect = (double)fbWidth / (double)fbHeight;
    glOrtho(-aspect, aspect, -1.0, 1.0, -1000.0, 0.0);
    glEnable(GL_DEPTH_TEST);
    glClearDepth(-1.0); /* clamped to 0 */
    glDepthFunc(GL_GEQUAL);
    glShadeModel(GL_FLAT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (iconifyCycle) {
        glfwIconifyWindow(window);
        glfwRestoreWindow(window);
    }
    return window;
}

/* The windows are made before the table changes: if one cannot be created,
 * those made so far are closed and the windows already open stay as they were. */
void openWindows(int nrhs, const mxArray *prhs[]) {
    zelganCheckMinInputs(kModule, nrhs, OPEN_INPUTS, kOpenUsage);
    const mxArray *params = prhs[WINDOW_PARAMS];
    zelganCheckClass(kModule, params, WINDOW_PARAMS + 1, "windowParams", mxDOUBLE_CLASS);
    zelganCheckRows(kModule, params, WINDOW_PARAMS + 1, "windowParams", PARAM_ROWS);
    const size_t count = mxGetN(params);
    if (count > MAX_WINDOWS)
        zelganFail(kModule, ZELGAN_COUNT,
                   "input %d (windowParams) has %zu columns: at most %d windows can be open",
                   WINDOW_PARAMS + 1, count, MAX_WINDOWS);
    checkWindowParams(mxGetPr(params), count);
    const mxArray *skip = prhs[SKIP_ICONIFY_CYCLE];
    zelganCheckClass(kModule, skip, SKIP_ICONIFY_CYCLE + 1, "skipIconifyCycle", mxDOUBLE_CLASS);
    zelganCheckMinElements(kModule, skip, SKIP_ICONIFY_CYCLE + 1, "skipIconifyCycle", 1);
    const bool iconifyCycle = mxGetPr(skip)[0] == 0.0;

    mexAtExit(glfwTerminate);
    if (!glfwRunning()) numWindows = 0; /* the table's windows went with the library */
    startWindowing(kModule);

    GLFWwindow *previous = glfwGetCurrentContext();
    GLFWwindow *opened[MAX_WINDOWS];
    const double *param = mxGetPr(params);
    for (size_t j = 0; j < count; ++j) {
        opened[j] = openWindow(param + PARAM_ROWS * j, iconifyCycle);
        if (opened[j] == NULL) {
            /* the library's reason, kept before closing the others may replace it */
            const char *description = NULL;
            glfwGetError(&description);
            char reason[512];
            snprintf(reason, sizeof reason, "%s", description != NULL ? description : "no reason given");
            for (size_t k = 0; k < j; ++k) glfwDestroyWindow(opened[k]);
            glfwMakeContextCurrent(previous);
            zelganFail(kModule, REASON_WINDOW, "cannot create window %zu (%s)", j + 1, reason);
        }
    }
    for (size_t j = 0; j < count; ++j) windows[j] = opened[j];
    numWindows = (int32_t)count;
    resetInputState();
}

/* The table's windows go first; terminating the library closes any left from
 * earlier openWindows calls.  Commands other than openWindows then report that
 * no window is open. */
void closeWindows(void) {
    if (glfwRunning())
        for (int32_t slot = 0; slot < numWindows; ++slot) glfwDestroyWindow(windows[slot]);
    glfwTerminate();
    numWindows = 0;
}

