/* What the fuzzers know of a module beyond its name (fuzz/fuzzRules.h). */
#include <cmath>

#include "fuzzRules.h"
#include "harness.h"

using namespace harness;

namespace {

/* The renderer's fuzz inputs open at most two windows, none larger than 256
 * pixels a side; sizes the renderer refuses stay as they are. */
TEST(FuzzRules, RendererWindowsAreFewAndSmall) {
    const fuzzrules::Rules rules = fuzzrules::rulesFor("zelganGLWindows");
    ASSERT_NE(rules.affordable, nullptr);
    Array open = scalar(0.5), draw = scalar(1), skip = scalar(1);
    Array big = doubles({5, 2}, {0, 0, 30000, 40000, 0, 0, 0, NAN, 0.5, 0});
    Array one = doubles({5, 1}, {0, 0, 100, 100, 0});
    Array later = doubles({5, 1}, {0, 0, 100, 100, 0});
    Array notOpen = doubles({5, 1}, {0, 0, 1000, 1000, 0});
    rules.affordable({{0, {open.get(), big.get(), skip.get()}},
                      {0, {draw.get(), notOpen.get()}},
                      {0, {open.get(), one.get(), skip.get()}},
                      {0, {open.get(), later.get(), skip.get()}}});
    EXPECT_SAME_BITS(doubleValues(big.get()), (std::vector<double>{0, 0, 256, 40000, 0, 0, 0, NAN, 0.5, 0}));
    EXPECT_SAME_BITS(doubleValues(notOpen.get()), (std::vector<double>{0, 0, 1000, 1000, 0}));
    EXPECT_SAME_BITS(doubleValues(one.get()), (std::vector<double>{0, 0, 0, 100, 0}))
        << "a third window is one too many";
    EXPECT_SAME_BITS(doubleValues(later.get()), (std::vector<double>{0, 0, 0, 100, 0}));
    EXPECT_EQ(fuzzrules::rulesFor("mapPlanar").affordable, nullptr);
}

/* The board module's fuzz inputs never name a port: every open call's port
 * name becomes characters the module refuses; other calls stay as they are. */
TEST(FuzzRules, BoardPortNamesAreNeverDevices) {
    const fuzzrules::Rules rules = fuzzrules::rulesFor("zelganBoard");
    ASSERT_NE(rules.affordable, nullptr);
    Array open = scalar(0.9), pulse = scalar(3), rate = scalar(1e6);
    Array port = doubles({1, 5}, {47, 100, 101, 118, 47}); /* "/dev/" */
    Array line = doubles({1, 1}, {4});
    rules.affordable({{0, {open.get(), port.get(), rate.get()}}, {0, {pulse.get(), line.get(), rate.get()}}});
    EXPECT_SAME_BITS(doubleValues(port.get()), (std::vector<double>{0, 0, 0, 0, 0}));
    EXPECT_SAME_BITS(doubleValues(line.get()), (std::vector<double>{4}));
    EXPECT_SAME_BITS(doubleValues(rate.get()), (std::vector<double>{1e6}));
    EXPECT_EQ(rules.closingCall, (std::vector<double>{2}));
}

}  // namespace
