/*
 * The keyboard and mouse events of the renderer's windows, gathered by the
 * callbacks while the library polls and reported by drawFrame.
 */
#include "zelganGLWindows.h"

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

/* Output 1 of drawFrame while any window has a close request: the Escape key. */
#define CLOSE_REQUEST_KEY 256

/* The latest event of each kind since the last drawFrame, -1 for none. */
static int32_t keyPressed = -1;
static int32_t keyReleased = -1;
static int32_t modifiers = -1;
static int32_t buttonPressed = -1;
static int32_t buttonReleased = -1;
static int32_t activeWindow = -1;

void resetInputState(void) {
    keyPressed = keyReleased = modifiers = -1;
    buttonPressed = buttonReleased = activeWindow = -1;
}

/* Key repeats change nothing: a held key counts once. */
void key_callback(GLFWwindow *, int key, int, int action, int mods) {
    if (action == GLFW_RELEASE) {
        keyReleased = key;
        modifiers = mods;
    } else if (action == GLFW_PRESS) {
        keyPressed = key;
        modifiers = mods;
    }
}

void mouse_callback(GLFWwindow *window, int button, int action, int mods) {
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

void reportInput(int nlhs, mxArray *plhs[], GLFWwindow *window) {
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

