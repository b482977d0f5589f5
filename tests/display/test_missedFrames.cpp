/* The missed-frame rule and the measured refresh period on made-up swap times. */
#include <cmath>
#include <vector>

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

/* Swap times a period apart, each off by up to a twentieth of it, with the
 * listed swaps late by a whole period more (a frame missed): intervals of
 * 0.9 to 1.1 periods, whose median lies within a tenth of a period. */
std::vector<double> swapsEvery(double period, int count, std::vector<int> late = {}) {
    const double offsets[] = {0.05, -0.05, 0.03, -0.03, 0};
    std::vector<double> times;
    double shift = 0;
    for (int k = 0; k < count; ++k) {
        for (int l : late) shift += l == k ? period : 0;
        times.push_back(k * period + shift + offsets[k % 5] * period);
    }
    return times;
}

TEST(RefreshPeriod, MedianOfSwapsThatWaited) {
    struct Case {
        std::vector<double> times;
        double period; /* NaN where none can be told */
        const char *what;
    } cases[] = {
        {swapsEvery(1.0 / 60, 21), 1.0 / 60, "60 Hz with jitter"},
        {swapsEvery(1.0 / 120, 21, {4, 11, 17}), 1.0 / 120, "120 Hz, three frames missed"},
        {swapsEvery(1.0 / 144, 4), 1.0 / 144, "the fewest times"},
        {swapsEvery(1.0 / 60, 3), NAN, "too few times"},
        {swapsEvery(1.0 / 60, MAX_TIMED_SWAPS + 1), NAN, "too many times"},
        {swapsEvery(0.0002, 21), NAN, "swaps that did not wait"},
        {swapsEvery(0.2, 21), NAN, "5 Hz: no display refreshes so slowly"},
    };
    for (const Case &c : cases) {
        const double measured = refreshPeriodOf(c.times.data(), (int)c.times.size());
        if (std::isnan(c.period))
            EXPECT_TRUE(std::isnan(measured)) << c.what << ": " << measured;
        else
            EXPECT_NEAR(measured, c.period, 0.1 * c.period) << c.what;
    }
}

}  // namespace
