/* Opening and closing, commands outside the six, and misuse: every misuse
 * raises a named error, and the windows already open keep drawing.  A window
 * destroyed by another program and a display lost under the windows are
 * named errors too, and leave the process running. */
#include <signal.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "displaySupport.h"
/* after GoogleTest, some of whose names are macros of Xlib's */
#include <X11/Xlib.h>

using namespace display;
using harness::Array;
using harness::doubles;
using harness::int32s;
using harness::raised;
using harness::scalar;

namespace {

// Red is either 1 or 0 in these tests, so draws() can compare the pixels it reads back exactly,
// without a tolerance.
const Color kRed{1, 0, 0, 1};

// The scene draws() relies on: the triangle covers the centre pixel and leaves pixel (0, 0) to the
// background.
Scene redTriangle() {
    Scene s;
    s.centreTriangle(1, kRed);
    return s;
}

/* The window draws and reads back as it should. */
::testing::AssertionResult draws(Renderer &renderer, int window) {
    // Drawing comes before reading, so a raised error is reported with its id and message instead
    // of showing up as a wrong picture. The result is an AssertionResult, which lets callers
    // choose EXPECT or ASSERT and add their own context.
    auto r = renderer.draw(redTriangle(), window);
    if (r.raised) return ::testing::AssertionFailure() << "drawFrame raised " << r.id << ": " << r.message;
    Frame f = renderer.read(window);
    if (f.width != kWidth || f.height != kHeight)
        return ::testing::AssertionFailure() << "frame " << f.width << " x " << f.height;
    // The corner must have no red, so this also fails when a background colour with red in it has
    // been left set.
    if (f.centre()[0] != 1.0f || f.at(0, 0)[0] != 0.0f)
        return ::testing::AssertionFailure() << "the triangle is not where it was drawn";
    return ::testing::AssertionSuccess();
}

// One column of five values for each window: x, y, width, height, samples. Ten values make a 5 x 2
// matrix, which asks for two windows.
Array params(const std::vector<double> &values) {
    return doubles({5, static_cast<int>(values.size() / 5)}, values);
}

// Tells none from some and does not count further: 0 when no window has exactly the title Zelgan,
// 1 for one or more. Two open windows therefore give 1 as well.
int zelganWindowCount() {
    return std::system("test $(xdotool search --name '^Zelgan$' | wc -l) -eq 0") == 0 ? 0 : 1;
}

TEST(Lifecycle, CommandsAreTruncatedAndOthersDoNothing) {
    Renderer renderer;
    // 0.9 must be cut to command 0, which opens windows; rounding would make it command 1, a
    // frame.
    Array p = params({0, 0, kWidth, kHeight, 0}), skip = scalar(0);
    auto opened = renderer.command(0.9, {p.get(), skip.get()});
    ASSERT_FALSE(opened.raised) << opened.message;
    EXPECT_TRUE(draws(renderer, 1)) << "after 0.9 with the iconify cycle";

    // NaN, the infinities and 3e9 (an int ends at 2147483647) have no int value, and converting
    // them directly is undefined in C++, so the command has to be checked as a double first. One
    // output is asked for, so that an empty slot shows nothing was created.
    for (double code : {6.0, -1.0, double(NAN), double(INFINITY), 3e9, -3e9}) {
        auto r = renderer.command(code, {p.get(), skip.get()}, 1);
        EXPECT_FALSE(r.raised) << code;
        EXPECT_FALSE(r.outputs[0]) << "command " << code << " created an output";
    }
    // 5.99 is cut to 5, the read command; rounded to 6 it would do nothing and leave the output
    // empty. The colour channel is the first dimension, so the values of one pixel lie next to
    // each other.
    Array window = scalar(1);
    auto read = renderer.command(5.99, {window.get()}, 1);
    ASSERT_FALSE(read.raised);
    EXPECT_EQ(harness::dims(read.outputs[0].get()), (std::vector<int>{3, kWidth, kHeight}));
    EXPECT_TRUE(draws(renderer, 1));
}

TEST(Lifecycle, CloseThenOpenAgain) {
    Renderer renderer;
    renderer.open({{{0, 0, kWidth, kHeight, 0}}, {{200, 0, kWidth, kHeight, 0}}});
    EXPECT_TRUE(draws(renderer, 2));
    ASSERT_FALSE(renderer.command(2).raised);
    EXPECT_EQ(zelganWindowCount(), 0);
    // Window 1 was valid a moment ago. With nothing open the error must be "closed", not an index
    // error with an empty range.
    EXPECT_TRUE(raised(renderer.draw(redTriangle(), 1), "zelganGLWindows:closed", "no window is open"));
    ASSERT_FALSE(renderer.command(2).raised) << "closing twice";
    // The new window asks for 4 samples where the earlier ones asked for 0, so drawing and reading
    // back are also checked on a multisampled window.
    renderer.open({{{0, 0, kWidth, kHeight, 4}}});
    EXPECT_TRUE(draws(renderer, 1));
    EXPECT_TRUE(raised(renderer.draw(redTriangle(), 2), "zelganGLWindows:index", "from 1 to 1"));
}

TEST(Lifecycle, OpeningAgainReplacesTheTable) {
    Renderer renderer;
    renderer.open({{{0, 0, kWidth, kHeight, 0}}, {{200, 0, kWidth, kHeight, 0}}});
    // There is no close command in between: the second opening alone makes window 1 the new window
    // and number 2 invalid.
    renderer.open({{{400, 0, kWidth, kHeight, 0}}});
    EXPECT_TRUE(draws(renderer, 1));
    EXPECT_TRUE(raised(renderer.draw(redTriangle(), 2), "zelganGLWindows:index"));
    // Opening an empty list is no error; it leaves an empty table, and drawing then reports
    // "closed" just as it does after command 2.
    renderer.open({});
    EXPECT_TRUE(raised(renderer.draw(redTriangle(), 1), "zelganGLWindows:closed"));
    ASSERT_FALSE(renderer.command(2).raised);
    EXPECT_EQ(zelganWindowCount(), 0) << "closing ends the windows of earlier calls too";
}

TEST(Lifecycle, EveryWindowCommandNeedsOpenWindows) {
    // Ten inputs in the order of a frame: empty geometry, window 1, slice 1, and zero for length
    // and count. Nothing in them refers to data that is missing, so the closed state is what has
    // to raise the error.
    Renderer renderer;
    Array frameInputs[10] = {doubles({3, 0}), int32s({3, 0}), doubles({3, 0}), doubles({2, 0}),
                             int32s({0, 0}), doubles({0, 0}), scalar(1), scalar(1), scalar(0),
                             scalar(0)};
    std::vector<const mxArray *> frame;
    for (Array &a : frameInputs) frame.push_back(a.get());
    Array one = scalar(1), color = doubles({1, 3}, {1, 0, 0}), mode = scalar(4);
    // Covers commands 1, 3, 4 and 5, the ones that act on open windows. Opening (0) and closing
    // (2) are left out because they are allowed with none open. It runs twice, since never having
    // opened and having closed again are different states to get right.
    auto expectClosed = [&](const char *when) {
        EXPECT_TRUE(raised(renderer.command(1, frame, 7), "zelganGLWindows:closed")) << when;
        EXPECT_TRUE(raised(renderer.command(3, {mode.get()}), "zelganGLWindows:closed")) << when;
        EXPECT_TRUE(raised(renderer.command(4, {color.get()}), "zelganGLWindows:closed")) << when;
        EXPECT_TRUE(raised(renderer.command(5, {one.get()}, 1), "zelganGLWindows:closed")) << when;
    };
    expectClosed("before opening");
    renderer.open({{{0, 0, kWidth, kHeight, 0}}});
    ASSERT_FALSE(renderer.command(2).raised);
    expectClosed("after closing");
}

/* The query runs in the library the windows live in: neither the call nor
 * its module's unloading may end it. */
TEST(Lifecycle, MonitorQueryLeavesTheWindowsDrawing) {
    Renderer renderer;
    harness::ModuleUnderTest layout("zelganScreenLayout");
    renderer.open({{{0, 0, kWidth, kHeight, 0}}, {{200, 0, kWidth, kHeight, 0}}});
    // Drawn once before the query, so that a later failure can be put down to the query and not to
    // the opening.
    EXPECT_TRUE(draws(renderer, 1));
    auto r = layout.call(1, {});
    ASSERT_FALSE(r.raised) << r.message;
    EXPECT_EQ(harness::dims(r.outputs[0].get()), (std::vector<int>{4, 2}));
    EXPECT_TRUE(draws(renderer, 1)) << "after the query";
    EXPECT_TRUE(draws(renderer, 2)) << "after the query";
    // Unloading runs the module's exit hook while both windows are still open. If the hook ended
    // the shared library, the next draw would fail.
    layout.unload();
    EXPECT_TRUE(draws(renderer, 2)) << "after the query's exit hook";
    EXPECT_EQ(zelganWindowCount(), 1);

    /* with the library ended, the query starts its own; windows open afterwards */
    ASSERT_FALSE(renderer.command(2).raised);
    harness::ModuleUnderTest again("zelganScreenLayout");
    ASSERT_FALSE(again.call(1, {}).raised);
    // The query has just started the library again. A running library must not be taken for open
    // windows.
    EXPECT_TRUE(raised(renderer.draw(redTriangle(), 1), "zelganGLWindows:closed"));
    renderer.open({{{0, 0, kWidth, kHeight, 0}}});
    EXPECT_TRUE(draws(renderer, 1));
}

/* MATLAB calls modules on a thread of its own, not the process's main one.
 * Only macOS's window system refuses that; here the renderer and the monitor
 * query work from any one thread, the window-system calls going straight
 * through. */
TEST(Lifecycle, CommandsWorkOffTheMainThread) {
    // Both objects are made and destroyed on the test's own thread, while every command runs on
    // the second one, from opening to closing.
    Renderer renderer;
    harness::ModuleUnderTest layout("zelganScreenLayout");
    std::thread host([&] {
        EXPECT_FALSE(layout.call(1, {}).raised);
        renderer.open({{{0, 0, kWidth, kHeight, 0}}}, 0);
        EXPECT_TRUE(draws(renderer, 1));
        EXPECT_FALSE(renderer.command(2).raised);
    });
    // Joined before the scope ends, because the thread uses renderer and layout by reference.
    host.join();
}

TEST(Lifecycle, NoDisplayIsANamedError) {
    Renderer renderer;
    // Copied into a string, because the pointer from getenv may no longer be valid after the
    // setenv below.
    std::string display = std::getenv("DISPLAY");
    setenv("DISPLAY", ":65000", 1);
    Array p = params({0, 0, kWidth, kHeight, 0}), skip = scalar(1);
    EXPECT_TRUE(raised(renderer.command(0, {p.get(), skip.get()}), "zelganGLWindows:display",
                       "Failed to open display :65000"));
    // Restored before the second attempt, which must succeed in the same process: a failed start
    // may not leave the renderer unable to open later.
    setenv("DISPLAY", display.c_str(), 1);
    renderer.open({{{0, 0, kWidth, kHeight, 0}}});
    EXPECT_TRUE(draws(renderer, 1));
}

TEST(Lifecycle, WindowWithoutAContextIsANamedErrorAndLeavesNoWindow) {
    setenv("LIBGL_DRIVERS_PATH", "/nonexistent", 1); /* Mesa finds no renderer */
    Renderer renderer;
    // Two windows are asked for and the first already fails, so the message names window 1. The
    // checks after it show that no window and no partly filled table remain.
    Array p = params({0, 0, kWidth, kHeight, 0, 200, 0, kWidth, kHeight, 0}), skip = scalar(1);
    EXPECT_TRUE(raised(renderer.command(0, {p.get(), skip.get()}), "zelganGLWindows:window",
                       "cannot create window 1"));
    EXPECT_EQ(zelganWindowCount(), 0);
    EXPECT_TRUE(raised(renderer.draw(redTriangle(), 1), "zelganGLWindows:closed"));
}

/* The X id of the renderer's window whose left edge is at x, found by a
 * client of its own; 0 for none. */
Window zelganWindowAt(Display *display, int x) {
    Window root, parent, *children = nullptr, found = 0;
    unsigned count = 0;
    // Only direct children of the root are listed. That finds the renderer's windows because no
    // window manager puts them inside frames, and it makes attributes.x a position on the screen.
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned k = 0; k < count && found == 0; ++k) {
        char *name = nullptr;
        XWindowAttributes attributes;
        // The order matters: XFetchName returns 0 for a window without a name and leaves the
        // pointer null, and the string may only be built from it after that check.
        if (XFetchName(display, children[k], &name) && std::string(name) == "Zelgan" &&
            XGetWindowAttributes(display, children[k], &attributes) && attributes.x == x &&
            attributes.map_state == IsViewable)
            found = children[k];
        XFree(name);
    }
    XFree(children);
    return found;
}

TEST(Lifecycle, WindowDestroyedByAnotherProgramIsANamedError) {
    Renderer renderer;
    renderer.open({{{0, 0, kWidth, kHeight, 0}}, {{200, 0, kWidth, kHeight, 0}}});
    ASSERT_TRUE(draws(renderer, 2));
    // A second connection makes the test a separate client to the X server, so the renderer has no
    // part in destroying its window.
    Display *other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const Window second = zelganWindowAt(other, 200);
    ASSERT_NE(second, 0u);
    XDestroyWindow(other, second);
    // XDestroyWindow only queues the request. Waiting for the server here makes sure the window is
    // gone before the renderer draws again.
    XSync(other, False);
    XCloseDisplay(other);

    EXPECT_TRUE(raised(renderer.draw(redTriangle(), 2), "zelganGLWindows:window",
                       "window 2 was destroyed by another program"));
    /* until the windows are closed, every command on them says so */
    EXPECT_TRUE(raised(renderer.draw(redTriangle(), 1), "zelganGLWindows:window", "window 2"));
    Array one = scalar(1);
    EXPECT_TRUE(raised(renderer.command(5, {one.get()}, 1), "zelganGLWindows:window", "window 2"));
    // Closing is the way out of this state, so it has to succeed even though one of its windows no
    // longer exists.
    auto closed = renderer.command(2);
    EXPECT_FALSE(closed.raised) << closed.message;
    EXPECT_EQ(zelganWindowCount(), 0);
    renderer.open({{{0, 0, kWidth, kHeight, 0}}, {{200, 0, kWidth, kHeight, 0}}});
    EXPECT_TRUE(draws(renderer, 2));
}

// This handler and the next serve as markers: the test compares their addresses to see whose
// handlers are installed.
int ignoreError(Display *, XErrorEvent *) { return 0; }
int ignoreIOError(Display *) { return 0; }

/* The renderer's X error handlers are its own only while its commands run:
 * after each, raising or not, the process has its own handlers again (GLFW
 * 3.3 resets the error handler to Xlib's default while opening a window). */
TEST(Lifecycle, TheProcessKeepsItsXErrorHandlers) {
    const XErrorHandler outer = XSetErrorHandler(ignoreError);
    const XIOErrorHandler outerIO = XSetIOErrorHandler(ignoreIOError);
    // Xlib tells the current handler only as the return value of setting one, so the check sets
    // the markers again and looks at what they replaced. When they were in place already, this
    // changes nothing.
    auto handlersAreTheProcesss = [](const char *after) {
        const XErrorHandler error = XSetErrorHandler(ignoreError);
        const XIOErrorHandler ioError = XSetIOErrorHandler(ignoreIOError);
        EXPECT_TRUE(error == ignoreError && ioError == ignoreIOError) << after;
    };
    Renderer renderer;
    renderer.open({{{0, 0, kWidth, kHeight, 0}}});
    handlersAreTheProcesss("opening");
    EXPECT_TRUE(draws(renderer, 1));
    handlersAreTheProcesss("drawing and reading");
    // The error path is checked separately, because leaving a command by raising must restore the
    // handlers too.
    EXPECT_TRUE(raised(renderer.draw(redTriangle(), 2), "zelganGLWindows:index"));
    handlersAreTheProcesss("a command that raised");
    ASSERT_FALSE(renderer.command(2).raised);
    handlersAreTheProcesss("closing");
    XSetErrorHandler(outer);
    XSetIOErrorHandler(outerIO);
}

/* An X server of the test's own, to kill under the renderer: its process id
 * (-1 where it did not start) and display.  It is killed at the latest when
 * the test ends. */
struct Server {
    // Stays -1 while there is no server. kill() signals only a positive id, as the system call
    // takes 0 for the caller's process group and -1 for every process it may signal.
    long pid = -1;
    std::string display;
    void kill() {
        if (pid > 0) ::kill((pid_t)pid, SIGKILL);
        // Forgotten once killed, so that the destructor does not signal a process that has been
        // given the same id since.
        pid = -1;
    }
    // Also covers a test that a failed ASSERT leaves early.
    ~Server() { kill(); }
};

void startServer(Server &server) {
    // -displayfd lets Xvfb pick a free display number and write it to descriptor 3, here a
    // temporary file. The loop waits up to 200 x 0.1 s = 20 s for it, then the shell prints the
    // process id and the display, for example "4242 :7". The server's own output goes to
    // /dev/null, so it does not hold the pipe open. -noreset keeps it from resetting when its last
    // client leaves.
    FILE *shell = popen("d=$(mktemp); Xvfb -noreset -nolisten tcp -screen 0 320x240x24 "
                        "-displayfd 3 3>$d >/dev/null 2>&1 & p=$!; "
                        "for t in $(seq 200); do grep -q . $d && break; sleep 0.1; done; "
                        "echo $p :$(cat $d); rm -f $d",
                        "r");
    char display[64] = "";
    if (shell != nullptr && fscanf(shell, "%ld %63s", &server.pid, display) == 2)
        server.display = display;
    if (shell != nullptr) pclose(shell);
    // A lone ":" means that no display number arrived in time. Killing the server sets pid back to
    // -1, which the caller checks.
    if (server.display == ":") server.kill();
}

TEST(Lifecycle, DisplayLostUnderTheWindowsIsANamedErrorUntilTheModuleIsUnloaded) {
    const std::string testDisplay = std::getenv("DISPLAY");
    Server server;
    startServer(server);
    ASSERT_GT(server.pid, 0) << "no X server of the test's own";
    // Set before the first window opens, since the connection is made to the display named at that
    // moment.
    setenv("DISPLAY", server.display.c_str(), 1);
    Renderer renderer;
    renderer.open({{{0, 0, kWidth, kHeight, 0}}});
    ASSERT_TRUE(draws(renderer, 1));
    server.kill();
    // DISPLAY names a working server again from here on. The errors below therefore come from the
    // lost connection and not from the environment, and the message must still name the server
    // that was killed.
    setenv("DISPLAY", testDisplay.c_str(), 1);

    Array p = params({0, 0, kWidth, kHeight, 0}), skip = scalar(1), one = scalar(1),
          mode = scalar(4), color = doubles({1, 3}, {1, 0, 0});
    EXPECT_TRUE(raised(renderer.draw(redTriangle(), 1), "zelganGLWindows:display",
                       "the connection to the display " + server.display + " was lost"));
    /* the lost display is never used again: every command but closing says so */
    for (int nlhs : {0, 9})
        EXPECT_TRUE(raised(renderer.draw(redTriangle(), 1, nlhs), "zelganGLWindows:display"));
    EXPECT_TRUE(raised(renderer.command(3, {mode.get()}), "zelganGLWindows:display"));
    EXPECT_TRUE(raised(renderer.command(4, {color.get()}), "zelganGLWindows:display"));
    EXPECT_TRUE(raised(renderer.command(5, {one.get()}, 1), "zelganGLWindows:display"));
    EXPECT_TRUE(raised(renderer.command(0, {p.get(), skip.get()}), "zelganGLWindows:display",
                       "clear zelganGLWindows"));
    // Closing twice succeeds both times, but it does not clear the lost state: the draw after it
    // still raises "display" where an ordinary close would give "closed".
    for (int round = 0; round < 2; ++round) {
        auto closed = renderer.command(2);
        EXPECT_FALSE(closed.raised) << closed.message;
    }
    EXPECT_TRUE(raised(renderer.draw(redTriangle(), 1), "zelganGLWindows:display"));

    /* the windowing library is left on the lost display while a module
     * that links it stays loaded; unloaded, the module starts afresh on a
     * working display */
    harness::ModuleUnderTest layout("zelganScreenLayout");
    // The layout module, loaded just before, keeps the windowing library in memory. A freshly
    // loaded renderer therefore still meets the lost display.
    renderer.module().unload();
    {
        Renderer reloaded;
        EXPECT_TRUE(raised(reloaded.command(0, {p.get(), skip.get()}), "zelganGLWindows:display",
                           "was lost"));
        reloaded.module().unload();
    }
    // With the last module that links it gone, the library is unloaded too, and the next renderer
    // starts it anew on the test's display.
    layout.unload();
    Renderer again;
    again.open({{{0, 0, kWidth, kHeight, 0}}});
    EXPECT_TRUE(draws(again, 1));
}

/* Misuse, each with two windows open; both must still draw afterwards. */
class Misuse : public ::testing::Test {
protected:
    void SetUp() override {
        renderer.open({{{0, 0, kWidth, kHeight, 0}}, {{200, 0, kWidth, kHeight, 0}}});
    }
    // Runs after every test of this class. It catches misuse that raised the right error but had
    // already changed the windows, their table or the drawing state.
    void TearDown() override {
        EXPECT_TRUE(draws(renderer, 1));
        EXPECT_TRUE(draws(renderer, 2));
    }
    Renderer renderer;
};

// Positions of the frame's inputs, counted from 0 without the command. The error messages count
// from 1 with the command first, so position + 2 is the number they show: DEPTH is input 2 and
// TRIANGLES input 3.
enum { DEPTH, TRIANGLES, COLORS, POINTS, LINES, LINE_COLORS, WINDOW, SLICE, LENGTH, COUNT };

/* A valid frame of two slices of three vertices and one triangle, with an overlay line. */
std::vector<Array> validFrame() {
    // The entries are pushed in the order of the enum above, which the cases use to replace a
    // single one.
    std::vector<Array> in;
    in.push_back(doubles({3, 3, 2}, {-1, -0.8, 1, 1, -0.8, 1, 0, 0.8, 1, -1, -0.8, 1, 1, -0.8, 1, 0, 0.8, 1}));
    // Vertex numbers start at 0 within each slice. The second slice lists the same three in
    // reverse order.
    in.push_back(int32s({3, 1, 2}, {0, 1, 2, 2, 1, 0}));
    in.push_back(doubles({3, 3}, {1, 0, 0, 1, 0, 0, 1, 0, 0}));
    in.push_back(doubles({2, 2}, {-1, 0.5, 1, 0.5}));
    in.push_back(int32s({1, 2}, {0, 1}));
    in.push_back(doubles({3, 2}, {0, 1, 0, 0, 1, 0}));
    in.push_back(scalar(1));
    in.push_back(scalar(1));
    // The length counts coordinates, 3 vertices x 3 = 9, and the count after it counts indices, 3
    // for one triangle. Slice 1 thus takes the first 9 of 18 coordinates and the first 3 of 6
    // indices.
    in.push_back(scalar(9));
    in.push_back(scalar(3));
    return in;
}

TEST_F(Misuse, DrawFrameChecksEverythingItHandsToOpenGL) {
    struct Case {
        int position;
        Array replacement;
        const char *id, *fragment;
    };
    // Most numbers sit just outside what the valid frame holds. A length of 19 exceeds its 18
    // coordinates, and a count of 7 its 6 indices. A length of 6 leaves 6 / 3 = 2 vertices, so the
    // triangle's vertex 2 is out of range although its index did not change. Vertex -1 is reported
    // as 4294967295, its value as an unsigned 32-bit number.
    Case cases[] = {
        {WINDOW, scalar(0), "index", "windowNumber"},
        {WINDOW, scalar(3), "index", "from 1 to 2, not 3"},
        {WINDOW, scalar(NAN), "index", "windowNumber"},
        {SLICE, scalar(0), "index", "sliceNumber"},
        {SLICE, scalar(3), "index", "slice 3 of input 2"},
        {LENGTH, scalar(19), "index", "input 2 (depthCoords)"},
        {COUNT, scalar(7), "index", "input 3 (orderedTriangles)"},
        {TRIANGLES, int32s({3, 1, 2}, {0, 1, 3, 2, 1, 0}), "index", "vertex 3"},
        {TRIANGLES, int32s({3, 1, 2}, {0, -1, 2, 2, 1, 0}), "index", "vertex 4294967295"},
        {LENGTH, scalar(6), "index", "has 2 vertices"},
        {COLORS, doubles({2, 3}), "shape", "3 or 4 rows"},
        {COLORS, doubles({5, 3}), "shape", "3 or 4 rows"},
        {COLORS, doubles({4, 2}), "shape", "2 columns"},
        {DEPTH, int32s({3, 3, 2}), "class", "depthCoords"},
        {TRIANGLES, doubles({3, 1, 2}), "class", "orderedTriangles"},
        {COLORS, harness::singles({3, 3}), "class", "vertexColors"},
        {LINES, int32s({1, 2}, {0, 2}), "index", "point 2"},
        {LINES, doubles({1, 2}), "class", "lineIndices"},
        {POINTS, doubles({3, 2}), "shape", "lineVertices"},
        {LINE_COLORS, doubles({2, 2}), "shape", "lineColors"},
        {LINE_COLORS, doubles({3, 1}), "index", "lineColors 1 columns"},
        {COUNT, scalar(-3), "count", "indexCount"},
        {COUNT, scalar(NAN), "count", "indexCount"},
        {LENGTH, scalar(INFINITY), "count", "sliceLength"},
        {WINDOW, doubles({0, 0}), "shape", "windowNumber"},
    };
    for (Case &c : cases) {
        // Each case starts from a new valid frame and changes one input, so the error can only
        // concern that one. The replacement is moved out of the case, which is why the loop takes
        // cases by reference.
        std::vector<Array> frame = validFrame();
        frame[c.position] = std::move(c.replacement);
        std::vector<const mxArray *> inputs;
        for (Array &a : frame) inputs.push_back(a.get());
        EXPECT_TRUE(raised(renderer.command(1, inputs, 7), std::string("zelganGLWindows:") + c.id,
                           c.fragment))
            << "input " << c.position + 2;
    }
    std::vector<Array> frame = validFrame();
    std::vector<const mxArray *> tooFew;
    // Nine of the ten inputs, leaving out the last; with the command in front, the message counts
    // 10.
    for (int k = 0; k < 9; ++k) tooFew.push_back(frame[k].get());
    EXPECT_TRUE(raised(renderer.command(1, tooFew, 7), "zelganGLWindows:arguments", "10 inputs given"));
    std::vector<const mxArray *> valid;
    for (Array &a : frame) valid.push_back(a.get());
    // Without this check, a mistake in validFrame() itself could pass for the errors expected
    // above.
    EXPECT_FALSE(renderer.command(1, valid, 7).raised) << "the valid frame itself";
}

TEST_F(Misuse, SettingsAndReadFrameCheckTheirInput) {
    Array empty = doubles({0, 0}), ints = int32s({1, 1}, {4}), two = doubles({1, 2}, {1, 0});
    Array three = scalar(3), zero = scalar(0);
    EXPECT_TRUE(raised(renderer.command(3, {empty.get()}), "zelganGLWindows:shape", "blendMode"));
    EXPECT_TRUE(raised(renderer.command(3, {ints.get()}), "zelganGLWindows:class", "blendMode"));
    EXPECT_TRUE(raised(renderer.command(3, {}), "zelganGLWindows:arguments"));
    // The rejected colour starts with red 1. Had it been applied in part, pixel (0, 0) would no
    // longer be without red and TearDown would fail.
    EXPECT_TRUE(raised(renderer.command(4, {two.get()}), "zelganGLWindows:shape", "at least 3"));
    EXPECT_TRUE(raised(renderer.command(4, {ints.get()}), "zelganGLWindows:class", "backgroundColor"));
    // 3 and 0 lie directly on either side of the valid window numbers 1 and 2.
    EXPECT_TRUE(raised(renderer.command(5, {three.get()}, 1), "zelganGLWindows:index", "from 1 to 2"));
    EXPECT_TRUE(raised(renderer.command(5, {zero.get()}, 1), "zelganGLWindows:index"));
    EXPECT_TRUE(raised(renderer.command(5, {}, 1), "zelganGLWindows:arguments"));
}

// A successful opening would replace the two windows of SetUp. That TearDown still finds both
// shows that the parameters were refused before anything was touched.
TEST_F(Misuse, OpenWindowsChecksItsParametersFirst) {
    Array skip = scalar(1);
    struct Case {
        Array windowParams;
        const char *id, *fragment;
    };
    std::vector<double> many;
    // 101 windows of 5 values each, 505 in all, which params() turns into 5 x 101.
    for (int j = 0; j < 101; ++j) many.insert(many.end(), {0, 0, 10, 10, 0});
    Case cases[] = {
        {doubles({4, 1}, {0, 0, 10, 10}), "shape", "5 rows"},
        {params(many), "count", "101 columns"},
        {params({0, 0, 0, 10, 0}), "value", "width of window 1"},
        {params({0, 0, 10, 10, 0, 0, 0, 10, 40000, 0}), "value", "height of window 2"},
        {params({NAN, 0, 10, 10, 0}), "value", "x of window 1"},
        {params({0, 3e9, 10, 10, 0}), "value", "y of window 1"},
        {params({0, 0, 10, 10, -1}), "value", "samples"},
        {int32s({5, 1}), "class", "windowParams"},
    };
    for (Case &c : cases)
        EXPECT_TRUE(raised(renderer.command(0, {c.windowParams.get(), skip.get()}),
                           std::string("zelganGLWindows:") + c.id, c.fragment))
            << c.fragment;
    // The window itself is valid from here on, so the errors come from the second input: missing,
    // empty, or a logical where a double is required.
    Array good = params({0, 0, 10, 10, 0}), empty = doubles({0, 0});
    EXPECT_TRUE(raised(renderer.command(0, {good.get()}), "zelganGLWindows:arguments"));
    EXPECT_TRUE(raised(renderer.command(0, {good.get(), empty.get()}), "zelganGLWindows:shape"));
    Array flag = harness::logicals({1, 1}, {1});
    EXPECT_TRUE(raised(renderer.command(0, {good.get(), flag.get()}), "zelganGLWindows:class",
                       "skipIconifyCycle"));
}

TEST_F(Misuse, TheCommandMustBeADouble) {
    // These calls go to the module directly, because renderer.command() takes the command as a
    // number and could not pass an integer array, an empty one or none at all.
    Array ints = int32s({1, 1}, {1}), empty = doubles({0, 0});
    EXPECT_TRUE(raised(renderer.module().call(0, {}), "zelganGLWindows:arguments"));
    EXPECT_TRUE(raised(renderer.module().call(0, {ints.get()}), "zelganGLWindows:class", "command"));
    EXPECT_TRUE(raised(renderer.module().call(0, {empty.get()}), "zelganGLWindows:shape", "command"));
}

}  // namespace
