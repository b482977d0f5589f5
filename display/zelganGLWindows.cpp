/*
 * zelganGLWindows: the renderer.  It keeps up to 100 borderless OpenGL
 * windows, one per screen, from call to call, draws frames of coloured
 * triangles into them and hands the keyboard and mouse events that arrived in
 * any of them back to the caller.  The first input selects the command:
 *
 *   zelganGLWindows(0, windowParams, skipIconifyCycle)              openWindows
 *   [keyPressed, keyReleased, buttonPressed, buttonReleased, modifiers, activeWindow, cursorPos] =
 *       zelganGLWindows(1, depthCoords, orderedTriangles, vertexColors, lineVertices,
 *                       lineIndices, lineColors, windowNumber, sliceNumber, sliceLength,
 *                       indexCount)                                 drawFrame
 *   zelganGLWindows(2)                                              closeWindows
 *   zelganGLWindows(3, blendMode)                                   setBlending
 *   zelganGLWindows(4, backgroundColor)                             setBackground
 *   framePixels = zelganGLWindows(5, windowNumber)                  readFrame
 *
 * Any other command does nothing.  Events reach the callbacks only inside
 * glfwPollEvents, which this module calls itself on the host's thread, so the
 * state below needs no locking.
 */
#include <math.h>
#include <stdio.h>

#include "display.h"

static const char *const kModule = "zelganGLWindows";

/* Reasons of this module's own errors (the shared ones are in zelganHost.h). */
#define REASON_CLOSED "closed" /* a command that needs open windows, with none open */
#define REASON_WINDOW "window" /* a window or its OpenGL context cannot be created */

enum Command { OPEN_WINDOWS, DRAW_FRAME, CLOSE_WINDOWS, SET_BLENDING, SET_BACKGROUND, READ_FRAME };

/* Input positions (zero-based) of each command; position 0 is the command. */
enum { COMMAND };
enum { WINDOW_PARAMS = 1, SKIP_ICONIFY_CYCLE, OPEN_INPUTS };
enum {
    DEPTH_COORDS = 1,
    ORDERED_TRIANGLES,
    VERTEX_COLORS,
    LINE_VERTICES,
    LINE_INDICES,
    LINE_COLORS,
    WINDOW_NUMBER,
    SLICE_NUMBER,
    SLICE_LENGTH,
    INDEX_COUNT,
    DRAW_INPUTS
};
enum { SETTING = 1, SETTING_INPUTS }; /* blendMode, backgroundColor or windowNumber */

/* drawFrame's outputs. */
enum {
    KEY_PRESSED_OUT,
    KEY_RELEASED_OUT,
    BUTTON_PRESSED_OUT,
    BUTTON_RELEASED_OUT,
    MODIFIERS_OUT,
    ACTIVE_WINDOW_OUT,
    CURSOR_POS_OUT,
    DRAW_OUTPUTS
};

/* Rows of windowParams. */
enum { PARAM_X, PARAM_Y, PARAM_WIDTH, PARAM_HEIGHT, PARAM_SAMPLES, PARAM_ROWS };

#define MAX_WINDOWS 100
/* X11 sizes are 16-bit; larger windows cannot be created anywhere we run. */
#define MAX_WINDOW_SIZE 32767
/* Output 1 of drawFrame while any window has a close request: the Escape key. */
#define CLOSE_REQUEST_KEY 256

static const char *const kOpenUsage = "zelganGLWindows(0, windowParams, skipIconifyCycle)";
static const char *const kDrawUsage =
    "[keyPressed, keyReleased, buttonPressed, buttonReleased, modifiers, activeWindow, "
    "cursorPos] = zelganGLWindows(1, depthCoords, orderedTriangles, vertexColors, lineVertices, "
    "lineIndices, lineColors, windowNumber, sliceNumber, sliceLength, indexCount)";
static const char *const kBlendUsage = "zelganGLWindows(3, blendMode)";
static const char *const kBackgroundUsage = "zelganGLWindows(4, backgroundColor)";
static const char *const kReadUsage = "framePixels = zelganGLWindows(5, windowNumber)";

/* Module-wide state, from load to unload.  The six input-state variables hold
 * the latest event of each kind since the last drawFrame, -1 for none. */
static GLFWwindow *windows[MAX_WINDOWS];
static int32_t numWindows = 0;
static int32_t keyPressed = -1;
static int32_t keyReleased = -1;
static int32_t modifiers = -1;
static int32_t buttonPressed = -1;
static int32_t buttonReleased = -1;
static int32_t activeWindow = -1;

static void resetInputState(void) {
    keyPressed = keyReleased = modifiers = -1;
    buttonPressed = buttonReleased = activeWindow = -1;
}

/* Key repeats change nothing: a held key counts once. */
static void key_callback(GLFWwindow *, int key, int, int action, int mods) {
    if (action == GLFW_RELEASE) {
        keyReleased = key;
        modifiers = mods;
    } else if (action == GLFW_PRESS) {
        keyPressed = key;
        modifiers = mods;
    }
}

static void mouse_callback(GLFWwindow *window, int button, int action, int mods) {
    if (action == GLFW_RELEASE) {
        buttonReleased = button;
        modifiers = mods;
    } else if (action == GLFW_PRESS) {
        buttonPressed = button;
        modifiers = mods;
    }
    for (int32_t slot = 0; slot < numWindows; ++slot)
        if (windows[slot] == window) activeWindow = slot;
}

/* Whether the windowing library runs.  Terminating it (closeWindows, or a
 * monitor query in the same process) destroys every window, so the table's
 * handles are valid only while it runs. */
static bool glfwRunning(void) {
    glfwGetError(NULL);
    glfwGetCurrentContext();
    return glfwGetError(NULL) != GLFW_NOT_INITIALIZED;
}

static void requireOpenWindows(void) {
    if (numWindows == 0 || !glfwRunning())
        zelganFail(kModule, REASON_CLOSED,
                   "no window is open: open the windows first with %s", kOpenUsage);
}

/* The command's double truncated toward zero; -1 (no command) for NaN and for
 * values beyond the 32-bit range. */
static int commandOf(const mxArray *a) {
    zelganCheckClass(kModule, a, COMMAND + 1, "command", mxDOUBLE_CLASS);
    zelganCheckMinElements(kModule, a, COMMAND + 1, "command", 1);
    const double value = mxGetPr(a)[0];
    if (!(value > -2147483649.0 && value < 2147483648.0)) return -1;
    return (int)value;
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
static void openWindows(int nrhs, const mxArray *prhs[]) {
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
static void closeWindows(void) {
    if (glfwRunning())
        for (int32_t slot = 0; slot < numWindows; ++slot) glfwDestroyWindow(windows[slot]);
    glfwTerminate();
    numWindows = 0;
}

/* Index arrays are handed to OpenGL as unsigned 32-bit integers. */
static void checkIndexClass(const mxArray *a, int position, const char *name) {
    if (mxGetClassID(a) == mxUINT32_CLASS && !mxIsComplex(a)) return;
    zelganCheckClass(kModule, a, position, name, mxINT32_CLASS);
}

/* Whether every one of `count` indices, read as unsigned, lies below `limit`.
 * An index at or beyond the limit, or from 2^31 on, sets the top bit of
 * index | (limit - 1 - index); four running ORs fill one vector register, so
 * the scan runs at memory speed at every frame. */
static bool indicesBelow(const uint32_t *indices, int64_t count, size_t limit) {
    if (count == 0) return true;
    if (limit == 0) return false;
    const uint32_t last = (uint32_t)((limit < 0x80000000u ? limit : 0x80000000u) - 1);
    uint32_t lanes[4] = {0, 0, 0, 0};
    int64_t k = 0;
    for (; k + 4 <= count; k += 4)
        for (int lane = 0; lane < 4; ++lane)
            lanes[lane] |= indices[k + lane] | (last - indices[k + lane]);
    uint32_t bits = lanes[0] | lanes[1] | lanes[2] | lanes[3];
    for (; k < count; ++k) bits |= indices[k] | (last - indices[k]);
    return (bits >> 31) == 0;
}

/* The largest of `count` indices read as unsigned, for the message of a
 * failed scan. */
static uint32_t largestIndex(const uint32_t *indices, int64_t count) {
    uint32_t largest = 0;
    for (int64_t k = 0; k < count; ++k) largest = indices[k] > largest ? indices[k] : largest;
    return largest;
}

/* Slice s (zero-based) of `length` values must lie inside the array. */
static void checkSlice(const mxArray *a, int position, const char *name, int64_t s, int64_t length) {
    const int64_t end = length * (s + 1);
    if (end > (int64_t)mxGetNumberOfElements(a))
        zelganFail(kModule, ZELGAN_INDEX,
                   "slice %lld of input %d (%s) ends at value %lld, beyond its %zu values",
                   (long long)(s + 1), position, name, (long long)end, mxGetNumberOfElements(a));
}

/* The overlay's three arrays, when lineColors has rows: every line end must
 * be a point that has both coordinates and a colour. */
static void checkOverlay(const mxArray *prhs[]) {
    const mxArray *points = prhs[LINE_VERTICES], *indices = prhs[LINE_INDICES],
                  *colors = prhs[LINE_COLORS];
    zelganCheckClass(kModule, points, LINE_VERTICES + 1, "lineVertices", mxDOUBLE_CLASS);
    zelganCheckRows(kModule, points, LINE_VERTICES + 1, "lineVertices", 2);
    checkIndexClass(indices, LINE_INDICES + 1, "lineIndices");
    zelganCheckClass(kModule, colors, LINE_COLORS + 1, "lineColors", mxDOUBLE_CLASS);
    zelganCheckRows(kModule, colors, LINE_COLORS + 1, "lineColors", 3);
    const int64_t count = (int64_t)mxGetNumberOfElements(indices);
    if (count > ZELGAN_MAX_COUNT)
        zelganFail(kModule, ZELGAN_COUNT, "input %d (lineIndices) holds more than %lld values",
                   LINE_INDICES + 1, (long long)ZELGAN_MAX_COUNT);
    const uint32_t *ends = (const uint32_t *)mxGetData(indices);
    const size_t pointCount = mxGetN(points) < mxGetN(colors) ? mxGetN(points) : mxGetN(colors);
    if (!indicesBelow(ends, count, pointCount))
        zelganFail(kModule, ZELGAN_INDEX,
                   "lineIndices holds point %u, but lineVertices has %zu and lineColors %zu "
                   "columns (points are numbered from 0)",
                   largestIndex(ends, count), mxGetN(points), mxGetN(colors));
}

/* drawFrame's geometry, checked: where the slice starts in each array. */
struct FrameSlices {
    int64_t vertexStart;
    int64_t indexStart;
    int32_t indexCount;
};

static struct FrameSlices checkFrame(const mxArray *prhs[]) {
    const mxArray *depth = prhs[DEPTH_COORDS], *triangles = prhs[ORDERED_TRIANGLES],
                  *colors = prhs[VERTEX_COLORS];
    zelganCheckClass(kModule, depth, DEPTH_COORDS + 1, "depthCoords", mxDOUBLE_CLASS);
    checkIndexClass(triangles, ORDERED_TRIANGLES + 1, "orderedTriangles");
    zelganCheckClass(kModule, colors, VERTEX_COLORS + 1, "vertexColors", mxDOUBLE_CLASS);
    if (mxGetM(colors) != 3 && mxGetM(colors) != 4)
        zelganFail(kModule, ZELGAN_SHAPE, "input %d (vertexColors) must have 3 or 4 rows, not %zu",
                   VERTEX_COLORS + 1, mxGetM(colors));
    const int64_t s =
        zelganIndexArg(kModule, prhs[SLICE_NUMBER], SLICE_NUMBER + 1, "sliceNumber", 1,
                       ZELGAN_MAX_COUNT) - 1;
    const int64_t sliceLength = zelganCountArg(kModule, prhs[SLICE_LENGTH], SLICE_LENGTH + 1,
                                               "sliceLength", ZELGAN_MAX_COUNT);
    const int64_t indexCount = zelganCountArg(kModule, prhs[INDEX_COUNT], INDEX_COUNT + 1,
                                              "indexCount", ZELGAN_MAX_COUNT);
    checkSlice(depth, DEPTH_COORDS + 1, "depthCoords", s, sliceLength);
    checkSlice(triangles, ORDERED_TRIANGLES + 1, "orderedTriangles", s, indexCount);

    struct FrameSlices slices = {sliceLength * s, indexCount * s, (int32_t)indexCount};
    const uint32_t *indices = (const uint32_t *)mxGetData(triangles) + slices.indexStart;
    const size_t vertexCount = (size_t)(sliceLength / 3);
    const size_t colorCount = mxGetN(colors);
    if (!indicesBelow(indices, indexCount, vertexCount < colorCount ? vertexCount : colorCount)) {
        const uint32_t largest = largestIndex(indices, indexCount);
        if (largest >= vertexCount)
            zelganFail(kModule, ZELGAN_INDEX,
                       "orderedTriangles holds vertex %u, but slice %lld of depthCoords has %zu "
                       "vertices (numbered from 0)",
                       largest, (long long)(s + 1), vertexCount);
        zelganFail(kModule, ZELGAN_SHAPE,
                   "input %d (vertexColors) has %zu columns, but the triangles use vertex %u "
                   "(numbered from 0)",
                   VERTEX_COLORS + 1, colorCount, largest);
    }
    if (mxGetM(prhs[LINE_COLORS]) > 0) checkOverlay(prhs);
    return slices;
}

/* Outputs go only into the slots the caller has; the input state is reported
 * and reset whatever the number of outputs. */
static void reportInput(int nlhs, mxArray *plhs[], GLFWwindow *window) {
    double values[ACTIVE_WINDOW_OUT + 1] = {(double)keyPressed,    (double)keyReleased,
                                            (double)buttonPressed, (double)buttonReleased,
                                            (double)modifiers,     (double)activeWindow};
    for (int32_t slot = 0; slot < numWindows; ++slot)
        if (glfwWindowShouldClose(windows[slot])) values[KEY_PRESSED_OUT] = CLOSE_REQUEST_KEY;
    resetInputState();

    const int slots = nlhs > DRAW_OUTPUTS ? DRAW_OUTPUTS : (nlhs > 1 ? nlhs : 1);
    for (int k = 0; k < slots && k <= ACTIVE_WINDOW_OUT; ++k) {
        plhs[k] = mxCreateDoubleMatrix(1, 1, mxREAL);
        mxGetPr(plhs[k])[0] = values[k];
    }
    if (slots > CURSOR_POS_OUT) {
        plhs[CURSOR_POS_OUT] = mxCreateDoubleMatrix(1, 2, mxREAL);
        double *cursor = mxGetPr(plhs[CURSOR_POS_OUT]);
        glfwGetCursorPos(window, &cursor[0], &cursor[1]);
    }
}

static void drawFrame(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    zelganCheckMinInputs(kModule, nrhs, DRAW_INPUTS, kDrawUsage);
    requireOpenWindows();
    const int64_t w = zelganIndexArg(kModule, prhs[WINDOW_NUMBER], WINDOW_NUMBER + 1,
                                     "windowNumber", 1, numWindows) - 1;
    const struct FrameSlices slices = checkFrame(prhs);

    GLFWwindow *window = windows[w];
    glfwMakeContextCurrent(window);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const mxArray *colors = prhs[VERTEX_COLORS];
    glColorPointer((GLint)mxGetM(colors), GL_DOUBLE, 0, mxGetPr(colors));
    glVertexPointer(3, GL_DOUBLE, 0, mxGetPr(prhs[DEPTH_COORDS]) + slices.vertexStart);
    glDrawElements(GL_TRIANGLES, slices.indexCount, GL_UNSIGNED_INT,
                   (const uint32_t *)mxGetData(prhs[ORDERED_TRIANGLES]) + slices.indexStart);
    if (mxGetM(prhs[LINE_COLORS]) > 0) {
        glColorPointer(3, GL_DOUBLE, 0, mxGetPr(prhs[LINE_COLORS]));
        glVertexPointer(2, GL_DOUBLE, 0, mxGetPr(prhs[LINE_VERTICES]));
        glDrawElements(GL_LINES, (GLsizei)mxGetNumberOfElements(prhs[LINE_INDICES]),
                       GL_UNSIGNED_INT, mxGetData(prhs[LINE_INDICES]));
    }
    glFlush();
    glfwSwapBuffers(window);
    glfwPollEvents();
    reportInput(nlhs, plhs, window);
}

/* 3 switches blending off, 4 on; any other value leaves it. */
static void setBlending(int nrhs, const mxArray *prhs[]) {
    zelganCheckMinInputs(kModule, nrhs, SETTING_INPUTS, kBlendUsage);
    requireOpenWindows();
    zelganCheckClass(kModule, prhs[SETTING], SETTING + 1, "blendMode", mxDOUBLE_CLASS);
    zelganCheckMinElements(kModule, prhs[SETTING], SETTING + 1, "blendMode", 1);
    const double mode = mxGetPr(prhs[SETTING])[0];
    for (int32_t slot = 0; slot < numWindows; ++slot) {
        glfwMakeContextCurrent(windows[slot]);
        if (mode == 3.0) glDisable(GL_BLEND);
        if (mode == 4.0) glEnable(GL_BLEND);
    }
    glFlush();
    glfwPollEvents();
}

/* The clear colour of every window, from its next drawFrame on. */
static void setBackground(int nrhs, const mxArray *prhs[]) {
    zelganCheckMinInputs(kModule, nrhs, SETTING_INPUTS, kBackgroundUsage);
    requireOpenWindows();
    zelganCheckClass(kModule, prhs[SETTING], SETTING + 1, "backgroundColor", mxDOUBLE_CLASS);
    zelganCheckMinElements(kModule, prhs[SETTING], SETTING + 1, "backgroundColor", 3);
    const double *rgb = mxGetPr(prhs[SETTING]);
    for (int32_t slot = 0; slot < numWindows; ++slot) {
        glfwMakeContextCurrent(windows[slot]);
        glClearColor((float)rgb[0], (float)rgb[1], (float)rgb[2], 0.0f);
    }
    glFlush();
    glfwPollEvents();
}

/* The pixels of the window's default read buffer, bottom row first; rows of
 * 3 floats per pixel need no padding at the default pack alignment of 4. */
static void readFrame(mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    zelganCheckMinInputs(kModule, nrhs, SETTING_INPUTS, kReadUsage);
    requireOpenWindows();
    const int64_t w =
        zelganIndexArg(kModule, prhs[SETTING], SETTING + 1, "windowNumber", 1, numWindows) - 1;
    glfwMakeContextCurrent(windows[w]);
    int width, height;
    glfwGetFramebufferSize(windows[w], &width, &height);
    const mwSize dims[3] = {3, width, height};
    plhs[0] = mxCreateNumericArray(3, dims, mxSINGLE_CLASS, mxREAL);
    glReadPixels(0, 0, width, height, GL_RGB, GL_FLOAT, mxGetData(plhs[0]));
}

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    zelganCheckMinInputs(kModule, nrhs, COMMAND + 1, "zelganGLWindows(command, ...)");
    switch (commandOf(prhs[COMMAND])) {
        case OPEN_WINDOWS: openWindows(nrhs, prhs); break;
        case DRAW_FRAME: drawFrame(nlhs, plhs, nrhs, prhs); break;
        case CLOSE_WINDOWS: closeWindows(); break;
        case SET_BLENDING: setBlending(nrhs, prhs); break;
        case SET_BACKGROUND: setBackground(nrhs, prhs); break;
        case READ_FRAME: readFrame(plhs, nrhs, prhs); break;
        default: break; /* not a command: nothing happens */
    }
}
