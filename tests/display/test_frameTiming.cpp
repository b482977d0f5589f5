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

/* Columns of frameTiming. */
enum { FRAME_NUMBER, SWAP_TIME, FRAME_INTERVAL, MISSED_FRAMES, REFRESH_PERIOD, SWAP_INTERVAL,
       CALL_TIME, SWAP_START_TIME, TIMING_COLUMNS };
/* Columns of events. */
enum { WINDOW, KIND, CODE, ACTION, MODIFIERS, TIME, EVENT_COLUMNS };

// The period comes from dividing in double arithmetic, about 0.01667 s. The timing test compares
// the reported period with this value exactly, with no tolerance.
const double kRate = 60, kPeriod = 1 / kRate;
const Color kRed{1, 0, 0, 1};

double clockNow() {
    // Static, so the module is set up once, at the first reading, and every later reading reuses
    // it.
    static harness::ModuleUnderTest clock("zelganClock");
    auto r = clock.call(1, {});
    EXPECT_FALSE(r.raised) << r.message;
    return mxGetPr(r.outputs[0].get())[0];
}

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

/* Opens one window per column of `rows` values. */
::testing::AssertionResult openWith(Renderer &renderer, int rows, const std::vector<double> &values) {
    // The values run window by window, so 14 values with 7 rows make a 7 x 2 array, two windows.
    // Their number has to be a multiple of the row count, because the integer division drops a
    // remainder. Both arrays are kept in locals since the command receives bare pointers to them.
    Array p = doubles({rows, static_cast<int>(values.size()) / rows}, values), skip = scalar(1);
    auto r = renderer.command(0, {p.get(), skip.get()});
    if (r.raised) return ::testing::AssertionFailure() << r.id << ": " << r.message;
    return ::testing::AssertionSuccess();
}

/* One drawFrame with all nine outputs: the seven of before, the timing row
 * and the events, one vector per event row. */
struct Frame9 {
    Events latest;
    std::vector<double> timing;
    std::vector<std::vector<double>> events;
};

// When the call raised, timing and events stay empty, so the size check the tests make on timing
// stops them before they index into it.
Frame9 drawAll(Renderer &renderer, int window, const Scene &scene = Scene{}) {
    auto r = renderer.draw(scene, window, 9);
    Frame9 f{eventsOf(r), {}, {}};
    if (r.raised) return f;
    EXPECT_EQ(harness::dims(r.outputs[7].get()), (std::vector<int>{1, TIMING_COLUMNS}));
    f.timing = harness::doubleValues(r.outputs[7].get());
    const mxArray *events = r.outputs[8].get();
    EXPECT_EQ(mxGetN(events), static_cast<size_t>(EVENT_COLUMNS));
    const size_t rows = mxGetM(events);
    for (size_t k = 0; k < rows; ++k) {
        std::vector<double> row;
        // The array is stored column by column, so row k of column c lies at rows * c + k: with 2
        // events, column 2 of the second one is element 2 * 2 + 1 = 5.
        for (size_t c = 0; c < EVENT_COLUMNS; ++c) row.push_back(mxGetPr(events)[rows * c + k]);
        f.events.push_back(row);
    }
    return f;
}

// Keeps its own frame count, last swap and missed total for each window and predicts every timing
// row from them. A count shared by both windows would already fail at the second frame, where
// window 2 must report frame 1.
TEST(FrameTiming, EveryFrameOnItsWindowsOwnCountAndClock) {
    Renderer renderer;
    /* swap interval 1 on the first window, 0 on the second, both at 60 Hz */
    ASSERT_TRUE(openWith(renderer, 7, {0, 0, kWidth, kHeight, 0, 1, kRate,  //
                                       200, 0, kWidth, kHeight, 0, 0, kRate}));
    // Window 1 draws frames k = 3 and 5, window 2 draws k = 4 and 6, so the pause before k = 5
    // falls into one interval of each window: at once on window 1, one frame later on window 2.
    const int order[] = {1, 2, 1, 1, 2, 1, 2, 2, 1};
    const int pausedFrame = 5; /* the 0.1 s pause comes before it */
    // Indexed by window number, so element 0 is unused. NAN as the last swap makes the first
    // expected interval NaN as well.
    double frames[3] = {0, 0, 0}, lastSwap[3] = {NAN, NAN, NAN}, missed[3] = {0, 0, 0};
    for (int k = 0; k < 9; ++k) {
        const int w = order[k];
        if (k == pausedFrame) pause(0.1);
        // The two readings bracket the call, so the times inside the row must come from the same
        // clock as clockNow and lie in the order call, swap start, swap end.
        const double before = clockNow();
        Frame9 f = drawAll(renderer, w);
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
        // Compares bits because NaN never equals NaN, and a window's first interval is NaN.
        EXPECT_SAME_BITS({t[FRAME_INTERVAL]}, {interval});
        // The column is a running total, so the frames missed by this one draw are the difference
        // to the window's previous row.
        const double added = t[MISSED_FRAMES] - missed[w];
        if (k == pausedFrame) {
            EXPECT_GE(interval, 0.1);
            // An interval of n periods holds n - 1 missed refreshes: 0.1 s is 6 periods at 60 Hz,
            // so 5 are missed. Rounding the measured interval allows for a sleep that lasts longer
            // than asked.
            EXPECT_EQ(added, std::round(interval / kPeriod) - 1) << "interval " << interval;
        } else if (interval <= 1.5 * kPeriod || std::isnan(interval)) {
            EXPECT_EQ(added, 0) << "interval " << interval;
        } else { /* a frame late on a loaded machine, or one whose interval spans the pause */
            EXPECT_EQ(added, std::round(interval / kPeriod) - 1) << "interval " << interval;
        }
        EXPECT_EQ(t[REFRESH_PERIOD], kPeriod);
        EXPECT_EQ(t[SWAP_INTERVAL], w == 1 ? 1 : 0);
        EXPECT_EQ(f.events.size(), 0u);
        lastSwap[w] = t[SWAP_TIME];
        missed[w] = t[MISSED_FRAMES];
    }
}

TEST(FrameTiming, FiveRowsUnderXvfbKnowNoPeriodAndCountNothing) {
    Renderer renderer;
    renderer.open({{{0, 0, kWidth, kHeight, 0}}});
    for (int k = 1; k <= 3; ++k) {
        pause(0.1);
        Frame9 f = drawAll(renderer, 1);
        ASSERT_EQ(f.timing.size(), static_cast<size_t>(TIMING_COLUMNS));
        EXPECT_EQ(f.timing[FRAME_NUMBER], k);
        // The first interval is NaN, which would fail any comparison, so 1.0 takes its place for k
        // = 1.
        EXPECT_GE(k == 1 ? 1.0 : f.timing[FRAME_INTERVAL], 0.1);
        EXPECT_TRUE(std::isnan(f.timing[REFRESH_PERIOD]));
        EXPECT_EQ(f.timing[MISSED_FRAMES], 0);
        EXPECT_EQ(f.timing[SWAP_INTERVAL], 1);
    }
    /* opening again starts every count afresh */
    renderer.open({{{0, 0, kWidth, kHeight, 0}}});
    Frame9 f = drawAll(renderer, 1);
    EXPECT_EQ(f.timing[FRAME_NUMBER], 1);
    EXPECT_TRUE(std::isnan(f.timing[FRAME_INTERVAL]));
}

int zelganWindowCount() {
    // One window id is printed per line, so counting lines counts windows. The anchors in the
    // pattern demand the whole name.
    FILE *p = popen("xdotool search --name '^Zelgan$' | wc -l", "r");
    int count = -1;
    // The null test comes first, as fscanf must not get a null stream. A failed start or
    // unreadable output gives -1, which differs from any real count.
    if (p == nullptr || std::fscanf(p, "%d", &count) != 1) count = -1;
    if (p != nullptr) pclose(p);
    return count;
}

/* Each bad value in the second window's column: the first, good, must not
 * open either. */
TEST(WindowParams, OptionalRowsAreCheckedBeforeAnythingOpens) {
    Renderer renderer;
    renderer.open({{{0, 0, kWidth, kHeight, 0}}});
    // Ten values, so that even the case with 10 rows can fill its first column from here.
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
        // The first column takes the leading c.rows good values, the second up to five good ones
        // and then the case's own. For 6 rows and {-1} the second column is 0, 0, 10, 10, 0, -1.
        // With 4 rows both columns stop after the height.
        std::vector<double> values(good.begin(), good.begin() + c.rows);
        values.insert(values.end(), good.begin(), good.begin() + (c.rows < 5 ? c.rows : 5));
        values.insert(values.end(), c.optional.begin(), c.optional.end());
        Array p = doubles({c.rows, 2}, values), skip = scalar(1);
        EXPECT_TRUE(raised(renderer.command(0, {p.get(), skip.get()}),
                           std::string("zelganGLWindows:") + c.id, c.fragment))
            << c.rows << " rows, " << c.fragment;
    }
    EXPECT_EQ(zelganWindowCount(), 1) << "a refused call opened a window";
    // Refused calls must also leave the window opened at the start usable, which the count alone
    // does not show.
    auto r = renderer.draw(Scene{}, 1);
    EXPECT_FALSE(r.raised) << "the open window no longer draws: " << r.message;
}

}  // namespace
