/* zelganClock: the system's monotonic clock, as this process reads it. */
#include <time.h>

#include "displaySupport.h"

using namespace display;

namespace {

// Adds seconds and nanoseconds in double precision: 12 s and 500000000 ns give 12.5.
double monotonic() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

TEST(Clock, ReadsTheMonotonicClockAndNeverGoesBack) {
    // Each reading must lie between two direct readings of the system clock, and the later one
    // becomes the lower bound of the next round.
    double previous = monotonic();
    for (int k = 0; k < 1000; ++k) {
        const double reading = clockNow();
        ASSERT_LE(previous, reading) << "reading " << k + 1;
        previous = monotonic();
        ASSERT_LE(reading, previous) << "reading " << k + 1;
    }
}

TEST(Clock, TakesNoInput) {
    harness::ModuleUnderTest clock("zelganClock");
    harness::Array one = harness::scalar(1);
    EXPECT_TRUE(harness::raised(clock.call(1, {one.get()}), "zelganClock:arguments", "t = zelganClock()"));
    // Even with no output requested, the module hands back its reading.
    auto r = clock.call(0, {});
    ASSERT_FALSE(r.raised);
    EXPECT_EQ(harness::dims(r.outputs[0].get()), (std::vector<int>{1, 1}));
}

}  // namespace
