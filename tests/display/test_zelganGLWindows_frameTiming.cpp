/* Frame timing, every event in order, and the optional rows of windowParams,
 * in real windows under the test's X server (Xvfb: a swap does not wait for
 * a refresh, and the monitor reports no refresh rate). */
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "displaySupport.h"
#include "missedFrames.h"

using namespace display;
using harness::Array;
using harness::doubles;
using harness::raised;
using harness::scalar;

namespace {

// Passed to the renderer as a rate and expected back as a period. The comparison is exact, so the
// renderer has to arrive at the same double as this division.
const double kRate = 60, kPeriod = 1 / kRate;
const Color kRed{1, 0, 0, 1};

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

/* Opens one window per column of `rows` values. */
::testing::AssertionResult openWith(Renderer &renderer, int rows, const std::vector<double> &values) {
    // One column per window: 9 values with 9 rows open one window, 16 values with 8 rows open two.
    // A length that is no multiple of the rows would not fit the shape.
    Array p = doubles({rows, static_cast<int>(values.size()) / rows}, values), skip = scalar(1);
    auto r = renderer.command(0, {p.get(), skip.get()});
    if (r.raised) return ::testing::AssertionFailure() << r.id << ": " << r.message;
    return ::testing::AssertionSuccess();
}

TEST(FrameTiming, EveryFrameOnItsWindowsOwnCountAndClock) {
    Renderer renderer;
    /* swap interval 1 on the first window, 0 on the second, both at 60 Hz */
    ASSERT_TRUE(openWith(renderer, 7, {0, 0, kWidth, kHeight, 0, 1, kRate,  //
                                       200, 0, kWidth, kHeight, 0, 0, kRate}));
    // Mixes single and repeated turns of the windows. The frame after the pause belongs to window
    // 1, and window 2 follows at k = 6 with its last swap at k = 4, so its interval contains the
    // pause too and is checked by the last branch below.
    const int order[] = {1, 2, 1, 1, 2, 1, 2, 2, 1};
    const int pausedFrame = 5; /* the 0.1 s pause comes before it */
    // Windows count from 1, so element 0 goes unused.
    double frames[3] = {0, 0, 0}, lastSwap[3] = {NAN, NAN, NAN}, missed[3] = {0, 0, 0};
    for (int k = 0; k < 9; ++k) {
        const int w = order[k];
        if (k == pausedFrame) pause(0.1);
        const double before = clockNow();
        FullFrame f = renderer.drawAll(w);
        const double after = clockNow();
        ASSERT_EQ(f.timing.size(), static_cast<size_t>(TIMING_COLUMNS));
        const std::vector<double> &t = f.timing;
        SCOPED_TRACE("frame " + std::to_string(k + 1) + ", window " + std::to_string(w));
        EXPECT_EQ(t[FRAME_NUMBER], ++frames[w]);
        EXPECT_LE(before, t[CALL_TIME]);
        EXPECT_LE(t[CALL_TIME], t[SWAP_START_TIME]);
        EXPECT_LE(t[SWAP_START_TIME], t[SWAP_TIME]);
        EXPECT_LE(t[SWAP_TIME], after);
        const double interval = t[SWAP_TIME] - lastSwap[w];
        // NaN minus anything is NaN, so the first frame of a window expects NaN here, and only a
        // comparison of bits can accept that.
        EXPECT_SAME_BITS({t[FRAME_INTERVAL]}, {interval});
        // Missed frames are reported as a total since opening; the previous total of this window
        // is subtracted to get this frame's share.
        const double added = t[MISSED_FRAMES] - missed[w];
        if (k == pausedFrame) {
            EXPECT_GE(interval, 0.1);
            // For a measured 0.11 s the quotient is 6.6, rounded to 7 periods, so 6 refreshes
            // passed without a new frame.
            EXPECT_EQ(added, std::round(interval / kPeriod) - 1) << "interval " << interval;
        } else if (interval <= 1.5 * kPeriod || std::isnan(interval)) {
            // Up to one and a half periods, 25 ms at 60 Hz, an interval counts as jitter. The
            // separate NaN test is needed because a NaN interval fails the comparison and would
            // end up in the branch for late frames.
            EXPECT_EQ(added, 0) << "interval " << interval;
        } else { /* a frame late on a loaded machine, or one whose interval spans the pause */
            EXPECT_EQ(added, std::round(interval / kPeriod) - 1) << "interval " << interval;
        }
        EXPECT_EQ(t[REFRESH_PERIOD], kPeriod);
        EXPECT_EQ(t[SWAP_INTERVAL], w == 1 ? 1 : 0);
        // An event list without rows passes as well; the loop rejects every kind but this one.
        for (const std::vector<double> &e : f.events)
            EXPECT_EQ(e[EVENT_KIND], 8) << "only the focus the windows took as they opened";
        // Updated after the checks, which still need the values of the window's previous frame.
        lastSwap[w] = t[SWAP_TIME];
        missed[w] = t[MISSED_FRAMES];
    }
}

TEST(FrameTiming, FiveRowsUnderXvfbKnowNoPeriodAndCountNothing) {
    Renderer renderer;
    renderer.open({{{0, 0, kWidth, kHeight, 0}}});
    for (int k = 1; k <= 3; ++k) {
        // Each wait spans several refreshes of a usual display, so a missed count that stays 0
        // shows that nothing is counted while the period is unknown.
        pause(0.1);
        FullFrame f = renderer.drawAll(1);
        ASSERT_EQ(f.timing.size(), static_cast<size_t>(TIMING_COLUMNS));
        EXPECT_EQ(f.timing[FRAME_NUMBER], k);
        // Skips the check for the first frame, whose interval is NaN and would fail it.
        EXPECT_GE(k == 1 ? 1.0 : f.timing[FRAME_INTERVAL], 0.1);
        EXPECT_TRUE(std::isnan(f.timing[REFRESH_PERIOD]));
        EXPECT_EQ(f.timing[MISSED_FRAMES], 0);
        EXPECT_EQ(f.timing[SWAP_INTERVAL], 1);
    }
    /* opening again starts every count afresh */
    renderer.open({{{0, 0, kWidth, kHeight, 0}}});
    FullFrame f = renderer.drawAll(1);
    EXPECT_EQ(f.timing[FRAME_NUMBER], 1);
    EXPECT_TRUE(std::isnan(f.timing[FRAME_INTERVAL]));
}

int zelganWindowCount() {
    // The shell pipeline yields a single number, 0 when no window matches.
    FILE *p = popen("xdotool search --name '^Zelgan$' | wc -l", "r");
    int count = -1;
    // Covers both failures, no pipe and no number, with a count that cannot pass for a result.
    if (p == nullptr || std::fscanf(p, "%d", &count) != 1) count = -1;
    if (p != nullptr) pclose(p);
    return count;
}

/* Each bad value in the second window's column: the first, good, must not
 * open either. */
TEST(WindowParams, OptionalRowsAreCheckedBeforeAnythingOpens) {
    Renderer renderer;
    renderer.open({{{0, 0, kWidth, kHeight, 0}}});
    const std::vector<double> good{0, 0, 10, 10, 0, 1, 60, 1000, 0, 0};
    struct Case {
        int rows;
        std::vector<double> optional; /* the second window's values after the first five */
        const char *id, *fragment;
    } cases[] = {
        {4, {}, "shape", "5 rows"},
        {10, {1, 0, 1000, 0, 0}, "shape", "not 10"},
        {6, {-1}, "value", "swap interval of window 2"},
        {6, {0.5}, "value", "whole number"},
        {6, {NAN}, "value", "swap interval"},
        {6, {3e9}, "value", "swap interval"},
        {7, {1, -60}, "value", "refresh rate of window 2"},
        {7, {1, NAN}, "value", "refresh rate"},
        {7, {1, INFINITY}, "value", "refresh rate"},
        {8, {1, 60, 0}, "value", "farthest distance drawn of window 2"},
        {8, {1, 60, -5}, "value", "farthest distance drawn"},
        {8, {1, 60, INFINITY}, "value", "farthest distance drawn"},
        {8, {1, 60, NAN}, "value", "farthest distance drawn"},
        {9, {1, 60, 1000, 2}, "value", "cursor mode of window 2"},
        {9, {1, 60, 1000, 0.5}, "value", "cursor mode"},
        {9, {1, 60, 1000, -1}, "value", "cursor mode"},
    };
    for (const Case &c : cases) {
        std::vector<double> values(good.begin(), good.begin() + c.rows);
        // The second column repeats at most five good values before the optional ones are added.
        // For 8 rows and {1, 60, 0} it becomes 0, 0, 10, 10, 0, 1, 60, 0, so only the farthest
        // distance is bad.
        values.insert(values.end(), good.begin(), good.begin() + (c.rows < 5 ? c.rows : 5));
        values.insert(values.end(), c.optional.begin(), c.optional.end());
        Array p = doubles({c.rows, 2}, values), skip = scalar(1);
        EXPECT_TRUE(raised(renderer.command(0, {p.get(), skip.get()}),
                           std::string("zelganGLWindows:") + c.id, c.fragment))
            << c.rows << " rows, " << c.fragment;
    }
    // The window opened first must still be the only one after all the refused calls.
    EXPECT_EQ(zelganWindowCount(), 1) << "a refused call opened a window";
    auto r = renderer.draw(Scene{}, 1);
    EXPECT_FALSE(r.raised) << "the open window no longer draws: " << r.message;
}

/* Depth is drawn from 0 to the farthest distance drawn; 1000 where absent,
 * with the bits of before. */
TEST(WindowParams, FarthestDistanceDrawnBoundsTheDepthDrawn) {
    Renderer renderer;
    Scene tilted; /* z from -100 to 1100 across: clipped at both ends */
    // Depth is 500 + 600 x, so it leaves the range 0 to 1000 at x = -5/6 and x = 5/6. The blue
    // triangle at 400 cuts through it at x = -1/6, so the picture depends on the depth comparison
    // as well as on both clip limits.
    tilted.triangle(tilted.vertex(-1, -0.8, -100, kRed), tilted.vertex(1, -0.8, 1100, kRed),
                    tilted.vertex(0, 0.8, 500, {0, 1, 0, 1}));
    tilted.centreTriangle(400, {0, 0, 1, 1});
    renderer.open({{{0, 0, kWidth, kHeight, 0}}});
    ASSERT_FALSE(renderer.draw(tilted, 1).raised);
    // Kept as a copy of the pixels, because the next call opens the windows anew.
    const Frame fiveRows = renderer.read(1);
    ASSERT_TRUE(openWith(renderer, 8, {0, 0, kWidth, kHeight, 0, 1, 0, 1000,  //
                                       200, 0, kWidth, kHeight, 0, 1, 0, 10}));
    ASSERT_FALSE(renderer.draw(tilted, 1).raised);
    // Compares every value exactly: leaving out the row and giving 1000 must draw the same
    // picture.
    EXPECT_TRUE(renderer.read(1).values == fiveRows.values) << "1000 given differs from absent";
    // One depth on each side of the second window's limit of 10. Both are well within the first
    // window's 1000, so that window must show red each time, while the second stays black at 10.5.
    for (double z : {9.5, 10.5}) {
        Scene s;
        s.centreTriangle(z, kRed);
        for (int w : {1, 2}) ASSERT_FALSE(renderer.draw(s, w).raised);
        EXPECT_EQ(renderer.read(1).centre()[0], 1.0f) << "z " << z << " within 1000";
        EXPECT_EQ(renderer.read(2).centre()[0], z < 10 ? 1.0f : 0.0f) << "z " << z << ", farthest 10";
    }
}

/* A treadmill read as a mouse: the position runs on past the window and the
 * screen. */
TEST(WindowParams, DisabledCursorReportsTheSumOfMotions) {
    Renderer renderer;
    ASSERT_TRUE(openWith(renderer, 9, {0, 0, kWidth, kHeight, 0, 1, 0, 1000, 1}));
    // Each call draws an empty frame and returns its seventh output, the cursor position as x and
    // y.
    auto cursor = [&]() {
        auto r = renderer.draw(Scene{}, 1, 7);
        return harness::doubleValues(r.outputs[6].get());
    };
    // Only differences from this position are checked, so it does not matter where the pointer
    // starts.
    std::vector<double> start = cursor();
    // Twenty steps of 100 add up to 2000, twice the width of the screen, which a position bound to
    // the screen could not reach.
    for (int k = 0; k < 20; ++k) xdotool("mousemove_relative 100 0");
    std::vector<double> now = cursor();
    // The motions arrive some time after xdotool returns, so frames are drawn until the sum is
    // there or the time is up. The exact comparison afterwards catches both a shortfall and an
    // excess.
    for (int round = 0; now[0] - start[0] < 2000 && !waitedTooLong(round); ++round) now = cursor();
    EXPECT_EQ(now[0] - start[0], 2000) << "the pointer stops at the screen's edge, 1000 pixels";
    EXPECT_EQ(now[1], start[1]);
}

}  // namespace
