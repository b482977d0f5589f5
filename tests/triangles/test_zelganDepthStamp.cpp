/*
 * Checks zelganDepthStamp, which returns screen coordinates with row 3 replaced by a distance per
 * vertex, repeated in each view. The fixture's stamp wraps the two counts as scalars and makes the
 * call; the tests then compare dimensions and value bits. The counts, not the dimensions of the
 * inputs, decide the size of the result and how the coordinates are divided into views.
 */
#include <cmath>

#include "harness.h"

using namespace harness;

namespace {

class DepthStamp : public ::testing::Test {
protected:
    ModuleUnderTest module{"zelganDepthStamp"};

    ownhost::CallResult stamp(const Array &screen, const Array &distances, double vertices,
                              double views) {
        // The module takes vertexCount before viewCount, whereas zelganFaceCull takes them the
        // other way round.
        Array n = scalar(vertices), v = scalar(views);
        return module.call(1, {screen.get(), distances.get(), n.get(), v.get()});
    }
};

TEST_F(DepthStamp, PutsEachVertexDistanceInRowThreeOfEveryView) {
    const double nan = NAN, inf = INFINITY;
    // Values run vertex by vertex. NaN, the infinities and -0.0 in rows 1 and 2 must come through
    // unchanged, and the NaN distance of the second vertex must be stamped like a number.
    Array screen = doubles({3, 2, 2}, {0.5, -0.5, 1, nan, inf, 0, -0.0, 2, 0.5, 7, -inf, 1});
    Array distances = doubles({2, 1}, {3.25, nan});
    auto r = stamp(screen, distances, 2, 2);
    ASSERT_FALSE(r.raised) << r.message;
    EXPECT_EQ(dims(r.outputs[0].get()), (std::vector<int>{3, 2, 2}));
    EXPECT_SAME_BITS(doubleValues(r.outputs[0].get()),
                     (std::vector<double>{0.5, -0.5, 3.25, nan, inf, nan, -0.0, 2, 3.25, 7, -inf, nan}));
}

TEST_F(DepthStamp, ResultDimensionsComeFromTheTruncatedCounts) {
    // With one vertex and two views, the second slice starts at value 3 and so takes 3 and 4, with
    // distance 10 again. With 1.7 views only the first slice is made, and the third distance goes
    // unused.
    Array screen = doubles({3, 2, 2}, {1, 2, 1, 3, 4, 0, 5, 6, 1, 7, 8, 0});
    Array distances = doubles({1, 3}, {10, 20, 30});
    Array none = doubles({0, 0});
    const struct {
        const Array &screen, &distances;
        double vertices, views;
        std::vector<int> dims;
        std::vector<double> values;
    } cases[] = {
        {screen, distances, 2, 1.7, {3, 2, 1}, {1, 2, 10, 3, 4, 20}},
        /* the slice stride follows vertexCount: one vertex per slice */
        {screen, distances, 1, 2, {3, 1, 2}, {1, 2, 10, 3, 4, 10}},
        /* no views or no vertices: nothing is read */
        {screen, none, 2, 0, {3, 2, 0}, {}},
        {none, none, 0, 3, {3, 0, 3}, {}},
    };
    for (const auto &c : cases) {
        auto r = stamp(c.screen, c.distances, c.vertices, c.views);
        ASSERT_FALSE(r.raised) << r.message;
        EXPECT_EQ(dims(r.outputs[0].get()), c.dims);
        EXPECT_SAME_BITS(doubleValues(r.outputs[0].get()), c.values);
    }
}

TEST_F(DepthStamp, OutOfContractCallsRaiseNamedErrorsAndReturnNothing) {
    // The 12 values here cover two vertices in two views; three views would need 3 * 2 * 3 = 18.
    // The case of a million by a million expects a count error although the screen is also far too
    // short, so the counts must be judged before the shape.
    Array screen = doubles({3, 2, 2});
    Array distances = doubles({1, 2}, {1, 2});
    Array oneDistance = doubles({1, 1}, {1});
    Array singleScreen = singles({3, 2, 2});
    Array intDistances = int32s({1, 2});
    const struct {
        const Array &screen, &distances;
        double vertices, views;
        const char *id, *fragment;
    } cases[] = {
        {screen, distances, 2, 3, "zelganDepthStamp:shape", "at least 18"},
        {screen, oneDistance, 2, 2, "zelganDepthStamp:shape", "vertexDistances"},
        {singleScreen, distances, 2, 2, "zelganDepthStamp:class", "screenCoords"},
        {screen, intDistances, 2, 2, "zelganDepthStamp:class", "vertexDistances"},
        {screen, distances, NAN, 2, "zelganDepthStamp:count", "vertexCount"},
        {screen, distances, 2, -3, "zelganDepthStamp:count", "viewCount"},
        {screen, distances, 1e6, 1e6, "zelganDepthStamp:count", "more than one array"},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(raised(stamp(c.screen, c.distances, c.vertices, c.views), c.id, c.fragment))
            << c.fragment;
    // The call bypasses stamp, which can only pass four inputs.
    EXPECT_TRUE(raised(module.call(1, {screen.get(), distances.get()}),
                       "zelganDepthStamp:arguments", "2 inputs given"));
}

}  // namespace
