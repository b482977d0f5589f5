/*
 * The renderer's windows: opening them with the OpenGL state every window
 * starts with, and closing them.
 */
#include <float.h>
#include <math.h>
#include <stdio.h>

#include "zelganGLWindows.h"
#include "moduleUsage.h"

#ifdef __APPLE__
#include <CoreGraphics/CoreGraphics.h>
#include <objc/message.h>
#include <objc/runtime.h>
#endif

/* Input positions of openWindows. */
enum { WINDOW_PARAMS = COMMAND + 1, SKIP_ICONIFY_CYCLE, OPEN_INPUTS };

static constexpr ZelganInput kOpenInputs[] = {
    kCommandInput,
    {WINDOW_PARAMS, "windowParams", mxDOUBLE_CLASS},
    {SKIP_ICONIFY_CYCLE, "skipIconifyCycle", mxDOUBLE_CLASS},
};
static_assert(zelganTableInOrder(kOpenInputs, OPEN_INPUTS), "one entry per input, in order");

/* Rows of windowParams: five required, the others optional (absent rows
 * take the defaults below). */
enum {
    PARAM_X,
    PARAM_Y,
    PARAM_WIDTH,
    PARAM_HEIGHT,
    PARAM_SAMPLES,
    PARAM_SWAP_INTERVAL,
    PARAM_REFRESH_RATE,
    PARAM_FAR_DISTANCE,
    PARAM_CURSOR_MODE,
    PARAM_MAX_ROWS
};
#define PARAM_MIN_ROWS PARAM_SWAP_INTERVAL
static const double kParamDefaults[PARAM_MAX_ROWS] = {0, 0, 0, 0, 0, 1, 0, 1000, 0};

/* How a row's value is read before its range is checked. */
enum Reading {
    TRUNCATED, /* toward zero */
    WHOLE,     /* must be a whole number */
    AS_GIVEN
};

struct ParamRule {
    const char *name;
    enum Reading reading;
    double low, high;
    const char *range; /* the range in words, for the message */
};

/* The first five rows become 32-bit integers by truncation, so each must fit
 * one, and a window needs a size GLFW can create (X11 sizes are 16-bit); the
 * optional rows need values that make sense. */
static const struct ParamRule kParamRules[PARAM_MAX_ROWS] = {
    {"x", TRUNCATED, -2147483648.0, 2147483647.0, "must be from -2147483648 to 2147483647"},
    {"y", TRUNCATED, -2147483648.0, 2147483647.0, "must be from -2147483648 to 2147483647"},
    {"width", TRUNCATED, 1.0, 32767.0, "must be from 1 to 32767"},
    {"height", TRUNCATED, 1.0, 32767.0, "must be from 1 to 32767"},
    {"samples", TRUNCATED, 0.0, 2147483647.0, "must be from 0 to 2147483647"},
    {"swap interval", WHOLE, 0.0, 2147483647.0, "must be a whole number from 0 to 2147483647"},
    {"refresh rate", AS_GIVEN, 0.0, DBL_MAX, "must be 0 (the monitor's) or a finite rate in Hz"},
    {"farthest distance drawn", AS_GIVEN, DBL_MIN, DBL_MAX, "must be positive and finite"},
    {"cursor mode", WHOLE, 0.0, 1.0, "must be 0 (normal) or 1 (disabled)"},
};

static const char *const kOpenUsage = kCallForms[0];

GLFWwindow *windows[MAX_WINDOWS];
struct WindowClock clocks[MAX_WINDOWS];
int32_t numWindows = 0;

void requireOpenWindows(void) {
    if (numWindows == 0 || !windowingRunning())
        zelganFail(kModule, REASON_CLOSED,
                   "no window is open: open the windows first with %s", kOpenUsage);
    checkDisplay();
}

static void checkWindowParams(const double *params, size_t rows, size_t count) {
    for (size_t j = 0; j < count; ++j)
        for (size_t row = 0; row < rows; ++row) {
            const struct ParamRule *rule = &kParamRules[row];
            const double value = params[rows * j + row];
            const double read = rule->reading == TRUNCATED ? trunc(value) : value;
            if (!(read >= rule->low && read <= rule->high) ||
                (rule->reading == WHOLE && read != trunc(read)))
                zelganFail(kModule, ZELGAN_VALUE,
                           "windowParams(%zu, %zu), the %s of window %zu, %s, not %g", row + 1,
                           j + 1, rule->name, j + 1, rule->range, value);
        }
}

/* Row `row` of a window's column of `rows` values, or its default. */
static double paramOf(const double *param, size_t rows, int row) {
    return (size_t)row < rows ? param[row] : kParamDefaults[row];
}

/* The refresh period of the monitor whose area holds the point (x, y) of the
 * desktop, in seconds; NaN where no monitor does or its rate is unknown (0). */
static double monitorPeriodAt(double x, double y) {
    double period = NAN;
    onMainThread([&] {
        int count = 0;
        GLFWmonitor **monitors = glfwGetMonitors(&count);
        for (int k = 0; k < count; ++k) {
            int left, top;
            glfwGetMonitorPos(monitors[k], &left, &top);
            const GLFWvidmode *mode = glfwGetVideoMode(monitors[k]);
            if (mode != NULL && x >= left && x < (double)left + mode->width && y >= top &&
                y < (double)top + mode->height) {
                if (mode->refreshRate > 0) period = 1.0 / mode->refreshRate;
                return;
            }
        }
    });
    return period;
}

#ifdef __APPLE__
/* Swaps timed to measure the refresh period: half a second at 60 Hz. */
static const int kTimedSwaps = 31;

/* The refresh period the new window's swaps show, each waiting for one
 * refresh; NaN where they did not wait.  Its context is left current. */
static double measuredPeriod(GLFWwindow *window, int swapInterval) {
    double times[kTimedSwaps];
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    for (int k = 0; k < kTimedSwaps; ++k) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwSwapBuffers(window);
        glFinish();
        times[k] = monotonicSeconds();
    }
    glfwSwapInterval(swapInterval);
    return refreshPeriodOf(times, kTimedSwaps);
}
#endif

/* The frame clock of a window opened from `param`: its swap interval, and
 * the refresh rate asked for or else that of the monitor under the window's
 * centre (a window has no monitor of its own unless full-screen).  macOS may
 * report a guessed rate (60 Hz for Apple silicon's displays of variable
 * rate): there the window's own swaps tell, where they wait for refreshes. */
static struct WindowClock clockOf(const double *param, size_t rows, GLFWwindow *window) {
    struct WindowClock clock;
    clock.swapInterval = paramOf(param, rows, PARAM_SWAP_INTERVAL);
    clock.frameCount = 0;
    clock.lastSwapTime = NAN;
    clock.missedFrames = 0;
    const double rate = paramOf(param, rows, PARAM_REFRESH_RATE);
    const double x = trunc(param[PARAM_X]) + trunc(param[PARAM_WIDTH]) / 2;
    const double y = trunc(param[PARAM_Y]) + trunc(param[PARAM_HEIGHT]) / 2;
    clock.refreshPeriod = rate > 0 ? 1.0 / rate : monitorPeriodAt(x, y);
#ifdef __APPLE__
    const double measured = rate > 0 ? NAN : measuredPeriod(window, (int)clock.swapInterval);
    if (!isnan(measured)) clock.refreshPeriod = measured;
#else
    (void)window;
#endif
    return clock;
}

#ifdef __APPLE__
/* GLFW's own (glfw3native.h, whose Cocoa part clashes with the Objective-C
 * runtime's header in C++). */
extern "C" void *glfwGetCocoaWindow(GLFWwindow *window);

/* A stimulus window lies above the menu bar and the Dock, at the level Cocoa
 * gives full-screen windows; at the normal level they cover its top and
 * bottom. */
static void raiseAboveMenuBar(GLFWwindow *window) {
    typedef void (*SetLevel)(void *, SEL, long);
    ((SetLevel)objc_msgSend)(glfwGetCocoaWindow(window), sel_registerName("setLevel:"),
                             (long)CGWindowLevelForKey(kCGMainMenuWindowLevelKey) + 1);
}

/* Iconifying a new window and restoring it only animates it into the Dock
 * and back on macOS. */
static const bool kIconifyCycleUsed = false;
#else
static const bool kIconifyCycleUsed = true;
#endif

/* Window `number` (one-based) of the next openWindows is told apart by tools
 * through its class "Zelgan" and instance "zelgan-window-<number>" (X11's
 * WM_CLASS; other systems ignore these hints), while every title stays "Zelgan". */
static void nameWindow(size_t number) {
    char instance[32];
    snprintf(instance, sizeof instance, "zelgan-window-%zu", number);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "Zelgan");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, instance);
}

/* One window with the OpenGL state every window starts with; null if it
 * cannot be created.  Its context stays current.  The viewport is the
 * framebuffer's, in pixels, read once the window lies where it stays: on a
 * high-resolution display it is larger than the window's size. */
static GLFWwindow *openWindow(const double *param, size_t rows, bool iconifyCycle) {
    GLFWwindow *window = NULL;
    int fbWidth = 0, fbHeight = 0;
    onMainThread([&] {
        glfwWindowHint(GLFW_SAMPLES, (int)param[PARAM_SAMPLES]);
        glfwWindowHint(GLFW_DECORATED, 0);
        window = glfwCreateWindow((int)param[PARAM_WIDTH], (int)param[PARAM_HEIGHT], "Zelgan", NULL,
                                  NULL);
        if (window == NULL) return;
        glfwSetWindowPos(window, (int)param[PARAM_X], (int)param[PARAM_Y]);
#ifdef __APPLE__
        raiseAboveMenuBar(window);
#endif
        glfwSetKeyCallback(window, key_callback);
        glfwSetMouseButtonCallback(window, mouse_callback);
        glfwSetWindowFocusCallback(window, focus_callback);
        if (paramOf(param, rows, PARAM_CURSOR_MODE) == 1.0) {
            /* hidden and held in the window: GLFW then reports the position as
             * the sum of the motions, unbounded; raw motion, where the system
             * has it, leaves out the pointer's acceleration */
            glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
            if (glfwRawMouseMotionSupported())
                glfwSetInputMode(window, GLFW_RAW_MOUSE_MOTION, GLFW_TRUE);
        }
        glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    });
    if (window == NULL) return NULL;
    glfwMakeContextCurrent(window);
    glfwSwapInterval((int)paramOf(param, rows, PARAM_SWAP_INTERVAL));
    glViewport(0, 0, fbWidth, fbHeight);

    /* x from -aspect to aspect and y from -1 to 1 fill the window; z from 0 to
     * the farthest distance drawn, far, gets window depth 1 - z/far, so with
     * the depth test below and the buffer cleared to 0 the smallest z wins,
     * and of equal z the later. */
    const double aspect = (double)fbWidth / (double)fbHeight;
    glOrtho(-aspect, aspect, -1.0, 1.0, -paramOf(param, rows, PARAM_FAR_DISTANCE), 0.0);
    glEnable(GL_DEPTH_TEST);
    glClearDepth(-1.0); /* clamped to 0 */
    glDepthFunc(GL_GEQUAL);
    glShadeModel(GL_FLAT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (iconifyCycle && kIconifyCycleUsed)
        onMainThread([&] {
            glfwIconifyWindow(window);
            glfwRestoreWindow(window);
        });
    return window;
}

/* The windows are made before the table changes: if one cannot be created,
 * those made so far are closed and the windows already open stay as they were. */
void openWindows(int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kOpenUsage, kOpenInputs, nrhs, prhs};
    zelganCheckMinInputs(call, OPEN_INPUTS);
    const mxArray *params = prhs[WINDOW_PARAMS];
    zelganCheckClass(call, WINDOW_PARAMS);
    const size_t rows = mxGetM(params);
    if (rows < PARAM_MIN_ROWS || rows > PARAM_MAX_ROWS)
        zelganFailInput(call, WINDOW_PARAMS, ZELGAN_SHAPE,
                        "must have %d rows, or up to %d with the optional ones, not %zu",
                        PARAM_MIN_ROWS, PARAM_MAX_ROWS, rows);
    const size_t count = mxGetN(params);
    if (count > MAX_WINDOWS)
        zelganFailInput(call, WINDOW_PARAMS, ZELGAN_COUNT,
                        "has %zu columns: at most %d windows can be open", count, MAX_WINDOWS);
    checkWindowParams(mxGetPr(params), rows, count);
    zelganCheckClass(call, SKIP_ICONIFY_CYCLE);
    zelganCheckMinElements(call, SKIP_ICONIFY_CYCLE, 1);
    const bool iconifyCycle = mxGetPr(prhs[SKIP_ICONIFY_CYCLE])[0] == 0.0;

    mexAtExit(endWindowing);
    if (!windowingRunning()) numWindows = 0; /* the table's windows went with the library */
    startWindowing(kModule);
    watchDisplay();

    GLFWwindow *previous = glfwGetCurrentContext();
    GLFWwindow *opened[MAX_WINDOWS];
    const double *param = mxGetPr(params);
    for (size_t j = 0; j < count; ++j) {
        onMainThread([&] { nameWindow(j + 1); });
        opened[j] = openWindow(param + rows * j, rows, iconifyCycle);
        rewatchDisplay();
        if (opened[j] == NULL || displayTroubled()) {
            /* the library's reason, kept before closing the others may replace it */
            const char *description = NULL;
            glfwGetError(&description);
            char reason[512];
            snprintf(reason, sizeof reason, "%s", description != NULL ? description : "no reason given");
            if (!displayLost()) {
                onMainThread([&] {
                    for (size_t k = 0; k < j + (opened[j] != NULL); ++k) glfwDestroyWindow(opened[k]);
                });
                glfwMakeContextCurrent(previous);
            }
            failOnDisplayTrouble();
            zelganFail(kModule, REASON_WINDOW, "cannot create window %zu (%s)", j + 1, reason);
        }
    }
    for (size_t j = 0; j < count; ++j) {
        windows[j] = opened[j];
        clocks[j] = clockOf(param + rows * j, rows, opened[j]);
    }
    numWindows = (int32_t)count;
    forgetGoneWindow();
    resetInputState();
}

/* The table's windows go first; terminating the library closes any left from
 * earlier openWindows calls.  Commands other than openWindows then report that
 * no window is open.  Windows the display lost, or another program
 * destroyed, are only forgotten: closing never fails over the display. */
void closeWindows(void) {
    if (!displayLost()) {
        const bool running = windowingRunning();
        onMainThread([&] {
            if (running)
                for (int32_t slot = 0; slot < numWindows; ++slot) glfwDestroyWindow(windows[slot]);
            if (!displayLost()) glfwTerminate();
        });
    }
    forgetDisplayErrors();
    forgetGoneWindow();
    numWindows = 0;
}

/* At unloading the library ends, but not over a lost display: Mesa then
 * frees what is not its own (seen with Mesa 22 under Octave), so the
 * library and its windows are left as they are, never touched again.  The
 * library is unloaded with the last module that uses it, and the next load
 * starts afresh; while it stays loaded, adoptDisplay finds its display lost. */
void endWindowing(void) {
    if (displayLost()) return;
    watchDisplay();
    onMainThread([] { glfwTerminate(); });
    unwatchDisplay();
}

