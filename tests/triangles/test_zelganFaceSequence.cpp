/*
 * Calls the zelganFaceSequence module through the harness and compares its output with arrays
 * worked out by hand. One fixture helper turns plain numbers into the module's four inputs; two
 * tables then check dimensions and int32 values, and a third checks error identifiers and message
 * fragments. The tables share an input whose values are its own column numbers, so an expected
 * array reads directly as the list of columns picked.
 */
#include <cmath>

#include "harness.h"

using namespace harness;

namespace {

/* Two views of three triangles: view 0 columns 1..3, view 1 columns 4..6. */
const std::vector<int32_t> kTwoViews = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6};

class FaceSequence : public ::testing::Test {
protected:
    ModuleUnderTest module{"zelganFaceSequence"};

    // The local arrays own what the get() pointers lend to the module, so they must live until the
    // call returns. An empty order becomes a 1 x 0 row, not a missing input.
    ownhost::CallResult sequence(const Array &visible, double triangles, double views,
                                 const std::vector<double> &order) {
        Array t = scalar(triangles), v = scalar(views);
        Array o = doubles({1, static_cast<int>(order.size())}, order);
        return module.call(1, {visible.get(), t.get(), v.get(), o.get()});
    }
};

// Output column i of view v is input column order[i] + 3 * v, with one-based columns. Order {3, 2,
// 1} thus picks 3, 2, 1 for the first view and 6, 5, 4 for the second. The order need not be a
// permutation: {2, 2, 1} repeats column 2 and drops column 3.
TEST_F(FaceSequence, GathersTheNamedColumnsInEveryView) {
    Array visible = int32s({3, 3, 2}, kTwoViews);
    const struct {
        std::vector<double> order;
        std::vector<int32_t> expected;
    } cases[] = {
        {{1, 2, 3}, kTwoViews},
        {{3, 2, 1}, {3, 3, 3, 2, 2, 2, 1, 1, 1, 6, 6, 6, 5, 5, 5, 4, 4, 4}},
        {{2, 2, 1}, {2, 2, 2, 2, 2, 2, 1, 1, 1, 5, 5, 5, 5, 5, 5, 4, 4, 4}},
        /* entries beyond the first T are not read */
        {{3, 1, 2, 99, NAN}, {3, 3, 3, 1, 1, 1, 2, 2, 2, 6, 6, 6, 4, 4, 4, 5, 5, 5}},
    };
    for (const auto &c : cases) {
        auto r = sequence(visible, 3, 2, c.order);
        ASSERT_FALSE(r.raised) << r.message;
        EXPECT_EQ(dims(r.outputs[0].get()), (std::vector<int>{3, 3, 2}));
        EXPECT_EQ(int32Values(r.outputs[0].get()), c.expected);
    }
}

// Counts are cut towards zero, so -0.5 views is a valid 0 and not an error. With 3.9 triangles the
// second view still starts at element 9, where the value is 4; order {2, 1, 3} then gives 5, 4, 6
// there.
TEST_F(FaceSequence, ResultDimensionsComeFromTheTruncatedCounts) {
    Array visible = int32s({3, 3, 2}, kTwoViews);
    Array none = int32s({0, 0});
    const struct {
        const Array &visible;
        double triangles, views;
        std::vector<double> order;
        std::vector<int> dims;
        std::vector<int32_t> values;
    } cases[] = {
        /* the slice stride follows triangleCount: 3.9 triangles are 3 */
        {visible, 3.9, 2.2, {2, 1, 3}, {3, 3, 2}, {2, 2, 2, 1, 1, 1, 3, 3, 3, 5, 5, 5, 4, 4, 4, 6, 6, 6}},
        {visible, 3, 1, {3, 1, 1}, {3, 3, 1}, {3, 3, 3, 1, 1, 1, 1, 1, 1}},
        /* no views or no triangles: drawOrder is not read */
        {visible, 3, 0, {}, {3, 3, 0}, {}},
        {none, 0, 4, {}, {3, 0, 4}, {}},
        {none, 5, -0.5, {0, 0}, {3, 5, 0}, {}},
    };
    for (const auto &c : cases) {
        auto r = sequence(c.visible, c.triangles, c.views, c.order);
        ASSERT_FALSE(r.raised) << r.message;
        EXPECT_EQ(dims(r.outputs[0].get()), c.dims);
        EXPECT_EQ(int32Values(r.outputs[0].get()), c.values);
    }
}

// Counts may be fractional but order entries may not, so 1.5 is refused. The row with 1e5
// triangles and 1e5 views also has too little visible data and too short an order, yet must report
// the count: the counts are checked before the sizes that depend on them.
TEST_F(FaceSequence, OutOfContractCallsRaiseNamedErrorsAndReturnNothing) {
    Array visible = int32s({3, 3, 2}, kTwoViews);
    Array shortVisible = int32s({3, 3, 1});
    Array doubleVisible = doubles({3, 3, 2});
    const double nan = NAN, inf = INFINITY;
    const struct {
        const Array &visible;
        double triangles, views;
        std::vector<double> order;
        const char *id, *fragment;
    } cases[] = {
        {visible, 3, 2, {1, 2, 0}, "zelganFaceSequence:index", "drawOrder(3) is 0"},
        {visible, 3, 2, {1, 4, 2}, "zelganFaceSequence:index", "drawOrder(2) is 4"},
        {visible, 3, 2, {1.5, 2, 3}, "zelganFaceSequence:index", "from 1 to 3"},
        {visible, 3, 2, {1, nan, 3}, "zelganFaceSequence:index", "drawOrder(2)"},
        {visible, 3, 2, {-inf, 1, 3}, "zelganFaceSequence:index", "drawOrder(1)"},
        {visible, 3, 2, {1, 2}, "zelganFaceSequence:shape", "drawOrder"},
        {shortVisible, 3, 2, {1, 2, 3}, "zelganFaceSequence:shape", "at least 18"},
        {doubleVisible, 3, 2, {1, 2, 3}, "zelganFaceSequence:class", "int32"},
        {visible, nan, 2, {1, 2, 3}, "zelganFaceSequence:count", "triangleCount"},
        {visible, 3, -1, {1, 2, 3}, "zelganFaceSequence:count", "viewCount"},
        {visible, 3, 1e10, {1, 2, 3}, "zelganFaceSequence:count", "viewCount"},
        {visible, 1e5, 1e5, {1, 2, 3}, "zelganFaceSequence:count", "more than one array"},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(raised(sequence(c.visible, c.triangles, c.views, c.order), c.id, c.fragment))
            << c.fragment;
    // The helper passes four inputs of fixed classes, so a missing input and an int32 order need
    // direct calls.
    Array t = scalar(3), v = scalar(2);
    EXPECT_TRUE(raised(module.call(1, {visible.get(), t.get(), v.get()}),
                       "zelganFaceSequence:arguments", "3 inputs given"));
    Array intOrder = int32s({1, 3}, {1, 2, 3});
    EXPECT_TRUE(raised(module.call(1, {visible.get(), t.get(), v.get(), intOrder.get()}),
                       "zelganFaceSequence:class", "drawOrder"));
}

}  // namespace
