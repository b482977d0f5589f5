/*
 * Display tests: the renderer under test with scenes to draw, frames read
 * back, and real input injected through the X server of the test (each test
 * runs under its own X server, see support/withDisplay.sh).
 */
#ifndef ZELGAN_DISPLAY_SUPPORT_H
#define ZELGAN_DISPLAY_SUPPORT_H

#include <array>
#include <string>
#include <vector>

#include "harness.h"

namespace display {

/* Windows of 160 x 120 pixels: x spans -4/3 ... 4/3, y -1 ... 1. */
constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr double kAspect = 4.0 / 3.0;

using Color = std::vector<double>; /* 3 or 4 components */

/* A frame's geometry, built vertex by vertex; no overlay while lineColors is empty. */
struct Scene {
    int colorRows = 3;
    bool unsignedIndices = false; /* uint32 index arrays instead of int32 */
    int indexCount = -1;          /* all the triangles' indices unless set */
    std::vector<double> xyz, colors;
    std::vector<int32_t> triangles;
    std::vector<double> lineXY, lineColors;
    std::vector<int32_t> lines;

    int32_t vertex(double x, double y, double z, const Color &color);
    void triangle(int32_t a, int32_t b, int32_t c);
    /* A triangle around the window centre at depth z, its third vertex coloured
     * `color`, the other two `other`. */
    void centreTriangle(double z, const Color &color, const Color &other = {0.3, 0.3, 0.3, 1});
    /* An overlay line, its second end coloured `color`, the first `other`. */
    void line(double x0, double y0, double x1, double y1, const Color &color, const Color &other);
};

/* One read-back frame, pixel (x, y) counted from the left and from the bottom. */
struct Frame {
    int width = 0, height = 0;
    std::vector<float> values;
    std::array<float, 3> at(int x, int y) const;
    std::array<float, 3> centre() const { return at(width / 2, height / 2); }
};

/* Outputs 1 to 6 of drawFrame. */
struct Events {
    double keyPressed, keyReleased, buttonPressed, buttonReleased, modifiers, activeWindow;
};

/* Columns of drawFrame's frameTiming (output 8) and events (output 9). */
enum { FRAME_NUMBER, SWAP_TIME, FRAME_INTERVAL, MISSED_FRAMES, REFRESH_PERIOD, SWAP_INTERVAL,
       CALL_TIME, SWAP_START_TIME, TIMING_COLUMNS };
enum { EVENT_WINDOW, EVENT_KIND, EVENT_CODE, EVENT_ACTION, EVENT_MODIFIERS, EVENT_TIME,
       EVENT_COLUMNS };

/* All nine outputs of drawFrame: the first six, the timing row, and the
 * events, a vector per row. */
struct FullFrame {
    Events latest;
    std::vector<double> timing;
    std::vector<std::vector<double>> events;
};

class Renderer {
public:
    Renderer() : module_("zelganGLWindows") {}

    /* Opens one window per {x, y, width, height, samples}; fails the test if it raised. */
    void open(const std::vector<std::array<double, 5>> &windows, double skipIconifyCycle = 1);
    /* Any command with further inputs. */
    ownhost::CallResult command(double code, const std::vector<const mxArray *> &inputs = {},
                                int nlhs = 0);
    /* drawFrame of the scene's slice 1 with all seven outputs. */
    ownhost::CallResult draw(const Scene &scene, int window = 1, int nlhs = 7);
    Events drawEvents(int window = 1);
    FullFrame drawAll(int window = 1, const Scene &scene = Scene{});
    Frame read(int window = 1);
    /* Draws empty frames until `done` holds for the events gathered (each the
     * latest one reported), at most two seconds: X events reach the windows
     * a moment after the X server took them. */
    template <typename Done>
    Events waitFor(Done done, int window = 1);
    harness::ModuleUnderTest &module() { return module_; }

private:
    harness::ModuleUnderTest module_;
};

Events eventsOf(const ownhost::CallResult &r);
void mergeEvents(Events &into, const Events &from);
bool waitedTooLong(int round);

template <typename Done>
Events Renderer::waitFor(Done done, int window) {
    Events seen{-1, -1, -1, -1, -1, -1};
    for (int round = 0; !done(seen) && !waitedTooLong(round); ++round)
        mergeEvents(seen, drawEvents(window));
    return seen;
}

/* zelganClock's reading. */
double clockNow();

/* Runs xdotool with these arguments against the test's X server. */
void xdotool(const std::string &arguments);

/* Asks the window at screen position (x, y) to close, as a window manager would. */
void sendCloseRequest(int x, int y);

/* Sends `count` alternate presses and releases of the left button to the
 * window at screen position (x, y), as the X server would deliver them, and
 * waits until the server has taken them. */
void sendButtonEvents(int x, int y, int count);

/* A uint32 array, for index inputs. */
ownhost::Array uint32s(const std::vector<int> &dims, const std::vector<uint32_t> &values);

}  // namespace display

#endif
