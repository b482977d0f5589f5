/*
 * Checks a swapValues module that replaces listed old values in a matrix by paired new ones.
 * Hand-written cases fix the matching rules, and random lists are compared with a plain double
 * loop that serves as the reference. Successful calls go through one helper, which wraps the
 * module call, checks the output size and returns the values. Calls that must fail go to the
 * module directly and are matched by error name and message.
 */
#include <cmath>
#include <random>

#include "harness.h"

using namespace harness;

namespace {

/* Every pair tested against the source value, in order. */
std::vector<double> swapReference(const std::vector<double> &source, const std::vector<double> &oldValues,
                                  const std::vector<double> &newValues, size_t pairs) {
    // The test reads source while the write goes to result, so a replaced value is never matched
    // again: {1, 2} with pairs 1 to 2 and 2 to 3 gives {2, 3}. The inner loop has no break, so the
    // last matching pair wins.
    std::vector<double> result(source);
    for (size_t i = 0; i < source.size(); ++i)
        for (size_t j = 0; j < pairs; ++j)
            if (source[i] == oldValues[j]) result[i] = newValues[j];
    return result;
}

std::vector<double> swapped(ModuleUnderTest &module, const Array &source, const Array &oldValues,
                            const Array &newValues) {
    auto r = module.call(1, {source.get(), oldValues.get(), newValues.get()});
    EXPECT_FALSE(r.raised) << r.message;
    // The failure is already recorded above; returning here keeps outputs[0] from being read after
    // a raised call.
    if (r.raised) return {};
    // mxGetN multiplies all dimensions after the first, so a 2x3x4 source must come back as 2x12.
    EXPECT_EQ(dims(r.outputs[0].get()),
              (std::vector<int>{int(mxGetM(source.get())), int(mxGetN(source.get()))}));
    return doubleValues(r.outputs[0].get());
}

TEST(SwapValues, DocumentedCases) {
    ModuleUnderTest module("swapValues");
    const double nan = NAN;
    // The number of pairs is the row count of oldDims, not the number of old values. With {1, 2}
    // only the first old value counts, so 3 becomes 30 and 5 stays.
    struct Case {
        const char *what;
        std::vector<int> oldDims;
        std::vector<double> source, oldValues, newValues, expected;
    } cases[] = {
        {"no pairs", {0, 1}, {1, 2, nan, -0.0}, {}, {}, {1, 2, nan, -0.0}},
        {"two pairs", {2, 1}, {1, 3, 5, 3}, {3, 5}, {30, 50}, {1, 30, 50, 30}},
        {"no chaining", {2, 1}, {1, 2}, {1, 2}, {2, 3}, {2, 3}},
        {"the last pair wins", {2, 1}, {4, 1, 4}, {4, 4}, {7, 9}, {9, 1, 9}},
        {"a row of old values is one pair", {1, 2}, {3, 5, 3}, {3, 5}, {30, 50}, {30, 5, 30}},
        {"-0 matches +0", {1, 1}, {-0.0, 0.0, 1}, {0.0}, {8}, {8, 8, 1}},
        {"+0 matches -0", {1, 1}, {0.0}, {-0.0}, {8}, {8}},
        {"NaN is never replaced", {2, 1}, {nan, 1}, {nan, 1}, {5, 6}, {nan, 6}},
        {"infinities match", {2, 1}, {INFINITY, -INFINITY}, {INFINITY, 2}, {0, 3}, {0, -INFINITY}},
        {"unmatched -0 stays -0", {1, 1}, {-0.0, 2}, {2}, {-0.0}, {-0.0, -0.0}},
        {"more new values than pairs", {1, 1}, {1, 2}, {2}, {5, 6, 7}, {1, 5}},
    };
    for (const Case &c : cases) {
        Array source = doubles({1, int(c.source.size())}, c.source);
        Array oldValues = doubles(c.oldDims, c.oldValues);
        Array newValues = doubles({int(c.newValues.size()), 1}, c.newValues);
        EXPECT_SAME_BITS(swapped(module, source, oldValues, newValues), c.expected) << c.what;
    }
}

TEST(SwapValues, ShapesFollowTheSourceAsAMatrix) {
    ModuleUnderTest module("swapValues");
    Array oldValues = doubles({1, 1}, {0});
    Array newValues = doubles({1, 1}, {1});
    Array empty = doubles({0, 3});
    EXPECT_TRUE(swapped(module, empty, oldValues, newValues).empty());
    // The expected 24 ones hold only if doubles without a value list is filled with zeros, since
    // the single pair turns 0 into 1.
    Array cube = doubles({2, 3, 4});
    EXPECT_SAME_BITS(swapped(module, cube, oldValues, newValues), std::vector<double>(24, 1.0));
}

/* Many pairs with repeated old values, against the pairs tried in order. */
TEST(SwapValues, EqualsPairsInOrderOnRandomLists) {
    ModuleUnderTest module("swapValues");
    std::mt19937 rng(3);
    const double palette[] = {0.0, -0.0, 1.0, 2.0, 3.0, NAN, INFINITY, 0.5};
    for (int trial = 0; trial < 300; ++trial) {
        // Both counts can be 0, so empty sources and empty pair lists are among the trials.
        const int count = rng() % 40, pairs = rng() % 20;
        std::vector<double> source(count), oldValues(pairs), newValues(pairs);
        for (double &x : source) x = palette[rng() % 8];
        for (double &x : oldValues) x = palette[rng() % 8];
        // New values are whole numbers from -500 to 499, so some can equal a palette entry such as
        // 2.0; replacing a value twice would then show up.
        for (double &x : newValues) x = double(rng() % 1000) - 500.0;
        Array s = doubles({1, count}, source);
        Array o = doubles({pairs, 1}, oldValues);
        Array n = doubles({pairs, 1}, newValues);
        EXPECT_SAME_BITS(swapped(module, s, o, n), swapReference(source, oldValues, newValues, pairs))
            << "trial " << trial;
    }
}

TEST(SwapValues, OutOfContractCallsRaiseNamedErrors) {
    ModuleUnderTest module("swapValues");
    Array good = doubles({2, 2});
    Array threePairs = doubles({3, 1});
    Array twoValues = doubles({2, 1});
    // Three rows announce three pairs but hold no values, so input 2 itself must be rejected. It
    // is called with threePairs as new values, so that input 3 is long enough.
    Array rowsWithoutValues = doubles({3, 0});
    Array ints = int32s({2, 2});
    Array floats = singles({2, 1});
    EXPECT_TRUE(raised(module.call(1, {good.get(), good.get()}), "swapValues:arguments",
                       "2 inputs given, 3 expected"));
    EXPECT_TRUE(raised(module.call(1, {ints.get(), good.get(), good.get()}), "swapValues:class",
                       "input 1 (sourceValues)"));
    EXPECT_TRUE(raised(module.call(1, {good.get(), floats.get(), good.get()}), "swapValues:class",
                       "input 2 (oldValues)"));
    EXPECT_TRUE(raised(module.call(1, {good.get(), good.get(), ints.get()}), "swapValues:class",
                       "input 3 (newValues)"));
    EXPECT_TRUE(raised(module.call(1, {good.get(), threePairs.get(), twoValues.get()}),
                       "swapValues:shape", "input 3 (newValues) must hold at least 3 values"));
    EXPECT_TRUE(raised(module.call(1, {good.get(), rowsWithoutValues.get(), threePairs.get()}),
                       "swapValues:shape", "input 2 (oldValues) must hold at least 3 values"));
}

}  // namespace
