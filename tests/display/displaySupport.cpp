/*
 * Drives the renderer module for the display tests and plays the part of a user at its windows. A
 * Scene collects vertices, triangles and lines in flat arrays, which Renderer::draw turns into the
 * inputs of one module call; a window must have been opened first. What the call returns is
 * unpacked into Events, a FullFrame or, for pixels read back, a Frame. Input comes from outside
 * the module, through xdotool or events sent over a separate X connection, and reaches a test
 * through its later draw calls. Since it may take several draws to arrive, mergeEvents and
 * waitedTooLong serve loops that draw until it does.
 */
#include "displaySupport.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

using harness::Array;

namespace display {

// Returns the zero-based index of the new vertex: the third one makes xyz 9 long, and 9 / 3 - 1 =
// 2. Only the first colorRows components are stored, and draw sizes the colour matrix by the same
// number, so colorRows must not change once a vertex has been added.
int32_t Scene::vertex(double x, double y, double z, const Color &color) {
    xyz.insert(xyz.end(), {x, y, z});
    colors.insert(colors.end(), color.begin(), color.begin() + colorRows);
    return static_cast<int32_t>(xyz.size() / 3 - 1);
}

void Scene::triangle(int32_t a, int32_t b, int32_t c) { triangles.insert(triangles.end(), {a, b, c}); }

// The two bottom corners get `other` and the apex gets `color`.
void Scene::centreTriangle(double z, const Color &color, const Color &other) {
    int32_t a = vertex(-1, -0.8, z, other);
    int32_t b = vertex(1, -0.8, z, other);
    triangle(a, b, vertex(0, 0.8, z, color));
}

// Line points are numbered apart from the triangles' vertices, two coordinates each, so a second
// line gets the indices 2 and 3. Their colours have three components whatever colorRows is. The
// start gets `other`, the end `color`.
void Scene::line(double x0, double y0, double x1, double y1, const Color &color,
                 const Color &other) {
    int32_t first = static_cast<int32_t>(lineXY.size() / 2);
    lineXY.insert(lineXY.end(), {x0, y0, x1, y1});
    lineColors.insert(lineColors.end(), other.begin(), other.begin() + 3);
    lineColors.insert(lineColors.end(), color.begin(), color.begin() + 3);
    lines.insert(lines.end(), {first, first + 1});
}

// Pixels lie row by row, three floats each: in a frame 100 wide, (2, 1) starts at 3 * (2 + 100) =
// 306. Nothing checks the range, so x and y must lie inside the frame, and the empty Frame of a
// failed read has no pixel to ask for.
std::array<float, 3> Frame::at(int x, int y) const {
    const float *p = values.data() + 3 * (x + width * y);
    return {p[0], p[1], p[2]};
}

// Each window fills one column of a 5-row matrix, so two windows give 5 x 2. A failure ends this
// function only; the caller runs on unless it checks for it.
void Renderer::open(const std::vector<std::array<double, 5>> &windows, double skipIconifyCycle) {
    std::vector<double> params;
    for (const auto &w : windows) params.insert(params.end(), w.begin(), w.end());
    Array p = harness::doubles({5, static_cast<int>(windows.size())}, params);
    Array skip = harness::scalar(skipIconifyCycle);
    auto r = command(0, {p.get(), skip.get()});
    ASSERT_FALSE(r.raised) << r.id << ": " << r.message;
}

// Puts the command code before the other inputs. The arrays stay with their owners, which must
// keep them until the call returns.
ownhost::CallResult Renderer::command(double code, const std::vector<const mxArray *> &inputs,
                                      int nlhs) {
    Array c = harness::scalar(code);
    std::vector<const mxArray *> all{c.get()};
    all.insert(all.end(), inputs.begin(), inputs.end());
    return module_.call(nlhs, all);
}

// The counts follow from the lengths of the flat arrays: a scene of one centreTriangle has n = 3,
// t = 1 and m = 0. An empty Scene gives matrices without columns and a count of 0, which
// drawEvents uses to collect events without drawing anything.
ownhost::CallResult Renderer::draw(const Scene &scene, int window, int nlhs) {
    const int n = static_cast<int>(scene.xyz.size() / 3);
    const int t = static_cast<int>(scene.triangles.size() / 3);
    const int m = static_cast<int>(scene.lineXY.size() / 2);
    Array depth = harness::doubles({3, n}, scene.xyz);
    // Sends the same indices as int32 or uint32, as the scene asks. A negative index would wrap in
    // the unsigned case, -1 becoming 4294967295.
    auto indices = [&](const std::vector<int> &dims, const std::vector<int32_t> &values) {
        if (!scene.unsignedIndices) return harness::int32s(dims, values);
        return uint32s(dims, std::vector<uint32_t>(values.begin(), values.end()));
    };
    Array triangles = indices({3, t}, scene.triangles);
    Array colors = harness::doubles({scene.colorRows, n}, scene.colors);
    Array lineXY = harness::doubles({2, m}, scene.lineXY);
    Array lines = indices({1, static_cast<int>(scene.lines.size())}, scene.lines);
    // Without line colours a 0 x 0 matrix is passed, even if there are line points. Otherwise
    // there must be one colour for each of the m points.
    Array lineColors = scene.lineColors.empty() ? harness::doubles({0, 0})
                                                : harness::doubles({3, m}, scene.lineColors);
    // length counts values, not vertices, hence 3 * n.
    Array w = harness::scalar(window), slice = harness::scalar(1), length = harness::scalar(3 * n);
    // A negative indexCount stands for all 3 * t indices; zero or more is passed as it is, so a
    // test can ask for a count that differs from the indices given.
    Array count = harness::scalar(scene.indexCount >= 0 ? scene.indexCount : 3 * t);
    return command(1,
                   {depth.get(), triangles.get(), colors.get(), lineXY.get(), lines.get(),
                    lineColors.get(), w.get(), slice.get(), length.get(), count.get()},
                   nlhs);
}

// Takes the first element of each of the first six outputs. An output that was not asked for or is
// empty leaves -1, the value mergeEvents takes as "nothing happened".
Events eventsOf(const ownhost::CallResult &r) {
    EXPECT_FALSE(r.raised) << r.id << ": " << r.message;
    double v[6] = {-1, -1, -1, -1, -1, -1};
    for (size_t k = 0; k < 6 && k < r.outputs.size(); ++k)
        if (r.outputs[k]) v[k] = mxGetPr(r.outputs[k].get())[0];
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

Events Renderer::drawEvents(int window) { return eventsOf(draw(Scene{}, window)); }

// Asks for all nine outputs: the first six become Events, index 7 the timing row and index 8 the
// event table. If the call raised, timing and events stay empty.
FullFrame Renderer::drawAll(int window, const Scene &scene) {
    auto r = draw(scene, window, 9);
    FullFrame f{eventsOf(r), {}, {}};
    if (r.raised) return f;
    EXPECT_EQ(harness::dims(r.outputs[7].get()), (std::vector<int>{1, TIMING_COLUMNS}));
    f.timing = harness::doubleValues(r.outputs[7].get());
    const mxArray *events = r.outputs[8].get();
    EXPECT_EQ(mxGetN(events), static_cast<size_t>(EVENT_COLUMNS));
    const size_t rows = mxGetM(events);
    // Turns the column-major table into rows: with 2 rows, row 1 of column 3 is element 2 * 3 + 1
    // = 7.
    for (size_t k = 0; k < rows; ++k) {
        std::vector<double> row;
        for (size_t c = 0; c < EVENT_COLUMNS; ++c) row.push_back(mxGetPr(events)[rows * c + k]);
        f.events.push_back(row);
    }
    return f;
}

// The clock module is loaded at the first call and kept for later ones. NAN after a failure makes
// every ordering comparison with the result false.
double clockNow() {
    static harness::ModuleUnderTest clock("zelganClock");
    auto r = clock.call(1, {});
    EXPECT_FALSE(r.raised) << r.message;
    return r.raised ? NAN : mxGetPr(r.outputs[0].get())[0];
}

// Keeps the last real value of each field over several draws: a key pressed in one draw survives
// the -1 of the next. Of two presses only the later remains.
void mergeEvents(Events &into, const Events &from) {
    auto latest = [](double &a, double b) {
        if (b != -1) a = b;
    };
    latest(into.keyPressed, from.keyPressed);
    latest(into.keyReleased, from.keyReleased);
    latest(into.buttonPressed, from.buttonPressed);
    latest(into.buttonReleased, from.buttonReleased);
    latest(into.modifiers, from.modifiers);
    latest(into.activeWindow, from.activeWindow);
}

// Sleeps on every call, so a loop counting rounds from 0 waits about 2 s before this turns true.
bool waitedTooLong(int round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return round >= 200;
}

Frame Renderer::read(int window) {
    Array w = harness::scalar(window);
    auto r = command(5, {w.get()}, 1);
    Frame f;
    EXPECT_FALSE(r.raised) << r.id << ": " << r.message;
    if (r.raised) return f;
    const mxArray *pixels = r.outputs[0].get();
    EXPECT_EQ(mxGetClassID(pixels), mxSINGLE_CLASS);
    std::vector<int> d = harness::dims(pixels);
    EXPECT_EQ(d.size(), 3u);
    // The sizes below are read from the second and third dimensions, so a matrix with fewer must
    // not get that far.
    if (d.size() != 3) return f;
    f.width = d[1];
    f.height = d[2];
    const float *p = static_cast<const float *>(mxGetData(pixels));
    // The pixels are copied because the module's array goes away with r.
    f.values.assign(p, p + mxGetNumberOfElements(pixels));
    return f;
}

// The shell splits the arguments, so callers quote what needs it. The call returns once xdotool
// has ended, which does not mean that the module has read the events yet.
void xdotool(const std::string &arguments) {
    std::string command = "xdotool " + arguments;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

/* Connects to the test's X server and hands `send` the connection, the
 * top-level window at screen position (x, y) and a cleared event; returns
 * when the server has taken what it sent. */
static void sendToWindowAt(int x, int y, const std::function<void(Display *, Window, XEvent &)> &send) {
    Display *d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    Window root = DefaultRootWindow(d), window = None;
    int wx, wy;
    // Translating from the root to itself leaves the position alone; the call is made for its last
    // result, the root's child at that point, or None.
    XTranslateCoordinates(d, root, root, x, y, &wx, &wy, &window);
    ASSERT_NE(window, static_cast<Window>(None)) << "no window at " << x << ", " << y;
    XEvent e;
    std::memset(&e, 0, sizeof e);
    send(d, window, e);
    // Waits until the server has handled the requests, so the events are on their way before the
    // connection closes.
    XSync(d, False);
    XCloseDisplay(d);
}

// Presses and releases button 1 in turn, beginning with a press, so an odd count leaves it
// pressed. X defines state as the buttons held just before the event, hence 0 for a press and
// Button1Mask for a release. With an empty event mask the event goes to the client that created
// the window, whatever it selected.
void sendButtonEvents(int x, int y, int count) {
    sendToWindowAt(x, y, [count](Display *d, Window window, XEvent &e) {
        e.xbutton.window = window;
        e.xbutton.root = DefaultRootWindow(d);
        e.xbutton.button = Button1;
        e.xbutton.same_screen = True;
        for (int k = 0; k < count; ++k) {
            e.type = k % 2 == 0 ? ButtonPress : ButtonRelease;
            e.xbutton.state = k % 2 == 0 ? 0 : Button1Mask;
            XSendEvent(d, window, False, NoEventMask, &e);
        }
    });
}

// Sends the message a window manager sends when the user clicks the close button. It only asks:
// the window stays until its owner acts on it.
void sendCloseRequest(int x, int y) {
    sendToWindowAt(x, y, [](Display *d, Window window, XEvent &e) {
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, window, False, NoEventMask, &e);
    });
}

// dims must multiply to at least the number of values, as the copy goes by values alone.
Array uint32s(const std::vector<int> &dims, const std::vector<uint32_t> &values) {
    Array a = ownhost::create(mxUINT32_CLASS, dims);
    std::memcpy(mxGetData(a.get()), values.data(), values.size() * sizeof(uint32_t));
    return a;
}

}  // namespace display
