/*
 * Answers the GLFW monitor calls from a desktop decoded out of fuzz bytes, then judges what the
 * module made of it. setUp fills `desktop`, the module's call reads it through the glfw functions,
 * and check compares the result with `desktop` itself, not with the handles given out. Each setUp
 * serves one call and one check: check ends the library, so a second check would find a library
 * that ran beforehand gone.
 */
#include "fakeDesktop.h"
#include "fuzzFail.h"

#include <GLFW/glfw3.h>

#include <cstring>
#include <vector>

/* The library's monitor handle, opaque to the module. */
struct GLFWmonitor {
    int x, y;
    bool hasMode;
    GLFWvidmode mode;
};

namespace {

struct Desktop {
    bool starts = true;
    bool runsAlready = false;
    bool hasPrimary = true;
    // Index into monitors, and equally into handles, which copies them in the same order; it stays
    // 0 when there are none, so test for empty before using it.
    size_t primary = 0;
    std::vector<GLFWmonitor> monitors;
};

Desktop desktop;

/* While the library runs, the handles it gave out; they are freed when it
 * ends, so a monitor read after that is a heap-use-after-free report. */
bool running = false;
std::vector<GLFWmonitor *> handles;
const char *lastError = nullptr;
int lastErrorCode = GLFW_NO_ERROR;

void setError(int code, const char *description) {
    lastErrorCode = code;
    lastError = description;
}

void requireRunning(const char *what) {
    if (!running) fuzzFail("called %s while the windowing library was not running", what);
}

/* Bytes past the end read as zero, as in the call codec. */
struct Reader {
    const uint8_t *data;
    size_t size, used = 0;
    // `used` also counts reads past the end, so it can exceed size.
    uint8_t byte() { return used < size ? data[used++] : (used++, 0); }
    // Low byte first: FE FF FF FF gives -2. The bits are gathered unsigned, so that a high byte
    // can be shifted into the sign bit.
    int32_t int32() {
        uint32_t bits = 0;
        for (int k = 0; k < 4; ++k) bits |= uint32_t(byte()) << (8 * k);
        int32_t value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
};

}  // namespace

extern "C" {

int glfwInit(void) {
    // Tested before `running`, so with flags 240 (240 % 16 == 0, 240 / 16 == 15) glfwInit fails
    // although the library runs.
    if (!desktop.starts) {
        setError(GLFW_PLATFORM_ERROR, "X11: Failed to open display");
        return GLFW_FALSE;
    }
    // A repeated start succeeds without adding a second set of handles.
    if (running) return GLFW_TRUE;
    for (const GLFWmonitor &m : desktop.monitors) handles.push_back(new GLFWmonitor(m));
    running = true;
    return GLFW_TRUE;
}

void glfwTerminate(void) {
    for (GLFWmonitor *m : handles) delete m;
    handles.clear();
    running = false;
}

int glfwGetError(const char **description) {
    if (description != nullptr) *description = lastError;
    const int code = lastErrorCode;
    setError(GLFW_NO_ERROR, nullptr);
    return code;
}

/* No window is ever current here; the call tells whether the library runs. */
GLFWwindow *glfwGetCurrentContext(void) {
    if (!running) setError(GLFW_NOT_INITIALIZED, "The GLFW library is not initialized");
    return nullptr;
}

GLFWmonitor **glfwGetMonitors(int *count) {
    requireRunning("glfwGetMonitors");
    *count = static_cast<int>(handles.size());
    return handles.empty() ? nullptr : handles.data();
}

GLFWmonitor *glfwGetPrimaryMonitor(void) {
    requireRunning("glfwGetPrimaryMonitor");
    return desktop.hasPrimary && !handles.empty() ? handles[desktop.primary] : nullptr;
}

void glfwGetMonitorPos(GLFWmonitor *monitor, int *x, int *y) {
    requireRunning("glfwGetMonitorPos");
    *x = monitor->x;
    *y = monitor->y;
}

const GLFWvidmode *glfwGetVideoMode(GLFWmonitor *monitor) {
    requireRunning("glfwGetVideoMode");
    // Points into the handle, so a mode read after glfwTerminate touches freed memory.
    return monitor->hasMode ? &monitor->mode : nullptr;
}

/* A made-up desktop has no X connection to lose. */
struct _XDisplay *glfwGetX11Display(void) { return nullptr; }

}  // extern "C"

namespace fakedesktop {

const size_t kMaxMonitors = 32;

size_t setUp(const uint8_t *data, size_t size) {
    Reader in{data, size};
    const uint8_t flags = in.byte();
    desktop = Desktop();
    desktop.starts = flags % 16 != 0;
    desktop.hasPrimary = flags / 16 != 0;
    desktop.runsAlready = flags / 16 == 15;
    const size_t count = in.byte() % (kMaxMonitors + 1);
    const uint8_t primary = in.byte();
    // Without monitors the modulo would divide by zero.
    desktop.primary = count > 0 ? primary % count : 0;
    // Each monitor takes 17 bytes. One wholly past the end of the input sits at (0, 0) and has no
    // video mode, since its last byte reads as 0.
    for (size_t j = 0; j < count; ++j) {
        GLFWmonitor m{};
        m.x = in.int32();
        m.y = in.int32();
        m.mode.width = in.int32();
        m.mode.height = in.int32();
        m.hasMode = in.byte() % 8 != 0;
        desktop.monitors.push_back(m);
    }
    // glfwInit obeys desktop.starts, so it is raised for this one start and then put back for the
    // module's own attempts.
    if (desktop.runsAlready) {
        const bool starts = desktop.starts;
        desktop.starts = true;
        glfwInit();
        desktop.starts = starts;
    }
    // Capped because the caller subtracts it from size: a 2-byte input still has three bytes read,
    // and an uncapped 3 would wrap its remaining size around.
    return in.used < size ? in.used : size;
}

void check(int nlhs, const ownhost::CallResult &r) {
    // Must come before glfwTerminate, which clears `running`.
    if (running != desktop.runsAlready)
        fuzzFail(running ? "returned with the windowing library still running"
                         : "ended the windowing library, which ran before the call");
    glfwTerminate(); /* the next input starts afresh */
    // A library that ran before the call counts as started, even where glfwInit would refuse.
    const bool starts = desktop.starts || desktop.runsAlready;
    if (!starts || desktop.monitors.empty() || !desktop.hasPrimary) {
        if (!r.raised || r.id != "zelganScreenLayout:display")
            fuzzFail("a desktop %s, but the call %s", !starts ? "that does not start"
                                                   : desktop.monitors.empty() ? "without monitors"
                                                                              : "without a primary monitor",
                  r.raised ? "raised another error" : "returned");
        return;
    }
    if (r.raised) fuzzFail("raised \"%s\" (%s) on a desktop it can read", r.id.c_str(), r.message.c_str());
    const mxArray *rects = r.outputs[0].get();
    const size_t count = desktop.monitors.size();
    if (rects == nullptr || mxGetClassID(rects) != mxINT32_CLASS || mxGetM(rects) != 4 ||
        mxGetN(rects) != count + 1)
        fuzzFail("did not return a 4 x %zu int32 array for %zu monitors (%d outputs)", count + 1,
              count, nlhs);
    const int32_t *rect = static_cast<const int32_t *>(mxGetData(rects));
    for (size_t j = 0; j <= count; ++j) {
        // Column 0 is the primary monitor, which appears again in its own place: three monitors
        // with primary 2 give columns for 2, 0, 1, 2, hence count + 1.
        const GLFWmonitor &m = desktop.monitors[j == 0 ? desktop.primary : j - 1];
        const int32_t expected[4] = {m.x, m.y, m.hasMode ? m.mode.width : 0,
                                     m.hasMode ? m.mode.height : 0};
        if (std::memcmp(rect + 4 * j, expected, sizeof expected) != 0)
            fuzzFail("column %zu is [%d %d %d %d], the monitor is at (%d, %d), %d x %d", j + 1,
                  rect[4 * j], rect[4 * j + 1], rect[4 * j + 2], rect[4 * j + 3], expected[0],
                  expected[1], expected[2], expected[3]);
    }
}

}  // namespace fakedesktop
