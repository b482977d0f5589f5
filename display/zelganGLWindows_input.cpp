/*
 * The keyboard and mouse events of the renderer's windows, gathered by the
 * callbacks while the library polls and reported by drawFrame: the latest
 * event of each kind, and every event in the order of delivery.
 */
#include "zelganGLWindows.h"

/* Output 1 of drawFrame while any window has a close request: the Escape key. */
#define CLOSE_REQUEST_KEY 256

/* The latest event of each kind since the last drawFrame, -1 for none. */
static int32_t keyPressed = -1;
static int32_t keyReleased = -1;
static int32_t modifiers = -1;
static int32_t buttonPressed = -1;
static int32_t buttonReleased = -1;
static int32_t activeWindow = -1;

/* Every press and release since the last drawFrame, in the order of delivery:
 * the columns of the events output. */
enum { EVENT_WINDOW, EVENT_KIND, EVENT_CODE, EVENT_ACTION, EVENT_MODIFIERS, EVENT_TIME, EVENT_COLUMNS };
/* Focus is 8, not 3: the frame log's event table carries these rows as they
 * are, beside its own kinds 3 to 7. */
enum { KEY_EVENT = 1, BUTTON_EVENT = 2, FOCUS_EVENT = 8 };
struct Event {
    double time;
    int32_t window; /* one-based; 0 for a window of an earlier openWindows */
    int32_t code, modifiers;
    int8_t kind, action;
};
/* Far more than arrive between two frames even when the caller stops drawing
 * for minutes; beyond it events are counted, not kept, and reported as one
 * row of kind 0 (see DROPPED_KIND). */
#define MAX_EVENTS 100000
static struct Event events[MAX_EVENTS];
static int32_t eventCount = 0;
static double droppedEvents = 0;
static double firstDropTime = 0;
/* The row that reports dropped events: [0, 0, their count, 0, 0, time of the first]. */
#define DROPPED_KIND 0

void resetInputState(void) {
    keyPressed = keyReleased = modifiers = -1;
    buttonPressed = buttonReleased = activeWindow = -1;
    eventCount = 0;
    droppedEvents = 0;
}

/* The zero-based table slot of a window; -1 for one of an earlier openWindows. */
static int32_t slotOf(GLFWwindow *window) {
    for (int32_t slot = 0; slot < numWindows; ++slot)
        if (windows[slot] == window) return slot;
    return -1;
}

static void keepEvent(GLFWwindow *window, int kind, int code, int action, int mods) {
    const double time = monotonicSeconds();
    if (eventCount == MAX_EVENTS) {
        if (droppedEvents == 0) firstDropTime = time;
        droppedEvents += 1;
        return;
    }
    struct Event *e = &events[eventCount++];
    e->time = time;
    e->window = slotOf(window) + 1;
    e->kind = (int8_t)kind;
    e->code = code;
    e->action = action == GLFW_PRESS;
    e->modifiers = mods;
}

/* Key repeats change nothing: a held key counts once. */
void key_callback(GLFWwindow *window, int key, int, int action, int mods) {
    if (action == GLFW_RELEASE) {
        keyReleased = key;
        modifiers = mods;
    } else if (action == GLFW_PRESS) {
        keyPressed = key;
        modifiers = mods;
    } else {
        return;
    }
    keepEvent(window, KEY_EVENT, key, action, mods);
}

void mouse_callback(GLFWwindow *window, int button, int action, int mods) {
    if (action == GLFW_RELEASE) {
        buttonReleased = button;
        modifiers = mods;
    } else if (action == GLFW_PRESS) {
        buttonPressed = button;
        modifiers = mods;
    }
    const int32_t slot = slotOf(window);
    if (slot >= 0) activeWindow = slot;
    keepEvent(window, BUTTON_EVENT, button, action, mods);
}

/* A window gaining (action 1) or losing (0) the input focus: a window that
 * reads the keys or a ball loses them with it. */
void focus_callback(GLFWwindow *window, int focused) {
    keepEvent(window, FOCUS_EVENT, 0, focused ? GLFW_PRESS : GLFW_RELEASE, 0);
}

/* The events as rows of a new E x 6 double array. */
static mxArray *eventRows(void) {
    const size_t rows = (size_t)eventCount + (droppedEvents > 0);
    mxArray *out = mxCreateDoubleMatrix(rows, EVENT_COLUMNS, mxREAL);
    double *column = mxGetPr(out);
    for (int32_t k = 0; k < eventCount; ++k) {
        const struct Event *e = &events[k];
        column[rows * EVENT_WINDOW + k] = e->window;
        column[rows * EVENT_KIND + k] = e->kind;
        column[rows * EVENT_CODE + k] = e->code;
        column[rows * EVENT_ACTION + k] = e->action;
        column[rows * EVENT_MODIFIERS + k] = e->modifiers;
        column[rows * EVENT_TIME + k] = e->time;
    }
    if (droppedEvents > 0) { /* the array starts zero-filled */
        column[rows * EVENT_CODE + eventCount] = droppedEvents;
        column[rows * EVENT_TIME + eventCount] = firstDropTime;
    }
    return out;
}

void reportInput(int nlhs, mxArray *plhs[], const double cursor[2]) {
    double values[ACTIVE_WINDOW_OUT + 1] = {(double)keyPressed,    (double)keyReleased,
                                            (double)buttonPressed, (double)buttonReleased,
                                            (double)modifiers,     (double)activeWindow};
    for (int32_t slot = 0; slot < numWindows; ++slot)
        if (glfwWindowShouldClose(windows[slot])) values[KEY_PRESSED_OUT] = CLOSE_REQUEST_KEY;

    const int slots = nlhs > 1 ? nlhs : 1;
    for (int k = 0; k < slots && k <= ACTIVE_WINDOW_OUT; ++k) {
        plhs[k] = mxCreateDoubleMatrix(1, 1, mxREAL);
        mxGetPr(plhs[k])[0] = values[k];
    }
    if (slots > CURSOR_POS_OUT) {
        plhs[CURSOR_POS_OUT] = mxCreateDoubleMatrix(1, 2, mxREAL);
        mxGetPr(plhs[CURSOR_POS_OUT])[0] = cursor[0];
        mxGetPr(plhs[CURSOR_POS_OUT])[1] = cursor[1];
    }
    if (slots > EVENTS_OUT) plhs[EVENTS_OUT] = eventRows();
    resetInputState();
}
