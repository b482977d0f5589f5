/* The missed-frame rule on made-up swap times. */
#include <cmath>

#include "harness.h"
#include "missedFrames.h"

namespace {

const double kPeriod = 1.0 / 60;

TEST(MissedFrames, IntervalsAgainstThePeriod) {
    struct Case {
        double interval, period, missed;
        const char *what;
    } cases[] = {
        {NAN, kPeriod, 0, "a window's first frame"},
        {kPeriod, kPeriod, 0, "on time"},
        {0.2 * kPeriod, kPeriod, 0, "early, as with swap interval 0"},
        {1.49 * kPeriod, kPeriod, 0, "jitter"},
        {1.5 * kPeriod, kPeriod, 0, "one and a half periods is still jitter"},
        {1.51 * kPeriod, kPeriod, 1, "just beyond"},
        {2.49 * kPeriod, kPeriod, 1, "rounded down"},
        {2.5 * kPeriod, kPeriod, 2, "half rounded away from zero"},
        {0.1, kPeriod, 5, "a pause of 0.1 s"},
        {10, kPeriod, 599, "ten seconds"},
        {0.1, NAN, 0, "unknown period"},
        {0.1, 0, 0, "a rate of 0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(missedFramesBetween(c.interval, c.period), c.missed) << c.what;
}

TEST(MissedFrames, JitteredSwapsCountOnlyTheGap) {
    /* swaps a period apart, each off by up to 0.2 periods (intervals of 0.7
     * to 1.3 periods), with one gap of four periods after the fifth */
    const double offsets[] = {0.1, -0.1, 0.2, 0, -0.2, -0.2, 0, 0.2, -0.1, 0};
    double previous = NAN, missed = 0;
    for (int k = 0; k < 10; ++k) {
        const double swap = (k + (k >= 5 ? 3 : 0) + offsets[k]) * kPeriod;
        missed += missedFramesBetween(swap - previous, kPeriod);
        previous = swap;
    }
    EXPECT_EQ(missed, 3);
}

}  // namespace
