/*
 * Checks zelganFaceNearest, which gives a triangle the smallest distance among its three vertices
 * and, when a second output is requested, the 1-based order that sorts those values from far to
 * near. Hand-picked triples fix how NaN and signed zeros pass through the comparisons. The order
 * is compared with a reference built on std::stable_sort, over key sets of 1 to 300000 values. The
 * fixture's nearest requests one output and its drawOrder two.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>

#include "harness.h"

using namespace harness;

namespace {

class FaceNearest : public ::testing::Test {
protected:
    ModuleUnderTest module{"zelganFaceNearest"};

    std::vector<double> nearest(const std::vector<double> &distances, const Array &triangles) {
        Array d = doubles({1, static_cast<int>(distances.size())}, distances);
        auto r = module.call(1, {d.get(), triangles.get()});
        EXPECT_FALSE(r.raised) << r.message;
        // ASSERT cannot be used in a function that returns a value, so the early return keeps the
        // outputs of a failed call from being read.
        if (r.raised) return {};
        // mxGetN multiplies all dimensions after the first, so a 3 by 2 by 2 list expects four
        // results in one row.
        EXPECT_EQ(dims(r.outputs[0].get()), (std::vector<int>{1, int(mxGetN(triangles.get()))}));
        return doubleValues(r.outputs[0].get());
    }

    /* The draw order of triangles whose nearest distances are `keys`: triangle k
     * is (k, k, k), so its nearest distance is key k itself. */
    std::vector<double> drawOrder(const std::vector<double> &keys) {
        const int count = static_cast<int>(keys.size());
        std::vector<int32_t> indices(3 * keys.size());
        // Integer division gives 0, 0, 0, 1, 1, 1 and so on.
        for (size_t k = 0; k < indices.size(); ++k) indices[k] = static_cast<int32_t>(k / 3);
        Array d = doubles({1, count}, keys);
        Array triangles = int32s({3, count}, indices);
        auto r = module.call(2, {d.get(), triangles.get()});
        EXPECT_FALSE(r.raised) << r.message;
        if (r.raised) return {};
        // All three vertices are the same, so the key comes back whichever side a comparison
        // picks.
        EXPECT_SAME_BITS(doubleValues(r.outputs[0].get()), keys);
        EXPECT_EQ(dims(r.outputs[1].get()), (std::vector<int>{1, count}));
        return doubleValues(r.outputs[1].get());
    }
};

/* What [~, i] = sort(keys, 'descend') gives: every NaN first, then larger
 * before smaller; equal keys, -0 and +0 among them, keep their order. */
std::vector<double> sortedDescending(const std::vector<double> &keys) {
    std::vector<double> order(keys.size());
    // Positions start at 1 as in MATLAB, hence the subtraction when the comparison looks up a key.
    std::iota(order.begin(), order.end(), 1.0);
    std::stable_sort(order.begin(), order.end(), [&](double a, double b) {
        const double x = keys[size_t(a) - 1], y = keys[size_t(b) - 1];
        // NaN needs its own branch: with x > y alone it would tie with all numbers, which is not a
        // valid ordering for stable_sort. Two NaNs tie, as do -0 and +0. Keys 1, NaN, 3, 1 give
        // the order 2, 3, 1, 4.
        return std::isnan(x) ? !std::isnan(y) : x > y;
    });
    return order;
}

TEST_F(FaceNearest, TakesTheSmallestDistanceByTheTwoComparisonsInOrder) {
    const double nan = NAN;
    // The expected values follow two steps: dp is kept only if dp < dq, otherwise dq is taken;
    // then dr replaces that result only if dr is smaller. For 2, NaN, 3 the first test is false
    // and yields NaN, and 3 < NaN is false too, so NaN stays.
    const struct {
        double dp, dq, dr, expected;
    } cases[] = {
        {5, 2, 7, 2}, {5, 5, 9, 5}, {3, 8, 1, 1}, {1, 1, 1, 1},
        {nan, 2, 3, 2},        /* NaN at the first vertex is passed over */
        {2, nan, 3, nan},      /* at the second it wins and survives */
        {2, 3, nan, 2},        /* at the third it is passed over */
        {-0.0, 0.0, 1, 0.0},   /* -0 < +0 is false: the second vertex's zero */
        {0.0, -0.0, 1, -0.0},
        {1, 2, -0.0, -0.0}, {INFINITY, INFINITY, 4, 4},
    };
    std::vector<double> distances;
    std::vector<int32_t> indices;
    std::vector<double> expected;
    for (const auto &c : cases) {
        // A case adds three vertices of its own, so the second one uses indices 3, 4 and 5, and
        // all cases run in a single call.
        const int32_t base = static_cast<int32_t>(distances.size());
        distances.insert(distances.end(), {c.dp, c.dq, c.dr});
        indices.insert(indices.end(), {base, base + 1, base + 2});
        expected.push_back(c.expected);
    }
    Array triangles = int32s({3, static_cast<int>(expected.size())}, indices);
    std::vector<double> got = nearest(distances, triangles);
    ASSERT_EQ(got.size(), expected.size());
    // NaNs can differ in sign or payload, so a NaN where one is expected is replaced by the
    // expected bits. Zeros are left alone, so their sign still counts.
    for (size_t t = 0; t < got.size(); ++t)
        if (std::isnan(expected[t]) && std::isnan(got[t])) got[t] = expected[t];
    EXPECT_SAME_BITS(got, expected);
}

TEST_F(FaceNearest, DroppedTrianglesAndSlicesAreOrdinaryColumns) {
    // A dropped triangle, 0, 0, 0, simply gets the distance of vertex 0, here 6. The triangle 1,
    // 2, 3 gets the smallest of 4, 5 and 3.
    Array perView = int32s({3, 2, 2}, {0, 0, 0, 1, 2, 3, 3, 2, 1, 0, 0, 0});
    EXPECT_SAME_BITS(nearest({6, 4, 5, 3}, perView), (std::vector<double>{6, 3, 3, 6}));
    Array none = int32s({3, 0});
    EXPECT_TRUE(nearest({6, 4}, none).empty());
    Array empty = int32s({0, 0});
    EXPECT_TRUE(nearest({}, empty).empty());
}

TEST_F(FaceNearest, DrawOrderIsTheStableDescendingSortOfTheNearestDistances) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> uniform(-100, 100);
    auto below = [&](int n) { return static_cast<int>(random() % uint64_t(n)); };
    // Order and length matter: below(5) draws from the NaNs and zeros at the front, and below(14)
    // from the whole list.
    const double specials[] = {NAN, -NAN, std::nan("5"), 0.0, -0.0, INFINITY, -INFINITY, 1, -1,
                               2.5, 5e-324, -5e-324, DBL_MAX, -DBL_MAX};
    /* some kinds differ in a few bits only (the lowest, the exponent, none), so
     * that the sort skips different passes over them */
    const struct {
        const char *name;
        // This is called once per key. In the last kind, the step 0x1p-20 is the lowest bit of the
        // upper 32 bits of a double between 1 and 2. The term added to it stays under 2^20 * 2^-52
        // = 2^-32, so it changes only the lower half and never carries into the upper one.
        std::function<double()> key;
    } kinds[] = {
        {"ties, NaN, zeros and infinities among random values",
         [&] { return below(2) ? specials[below(14)] : uniform(random); }},
        {"scene distances", [&] { return 0.5 + 30 * std::ldexp(double(random() >> 11), -53); }},
        {"all equal", [] { return 4.25; }},
        {"zeros and NaNs of both signs, one with a payload", [&] { return specials[below(5)]; }},
        {"lowest bits only", [&] { return 1 + below(250) * DBL_EPSILON; }},
        {"exponent only", [&] { return std::ldexp(1.0, below(41) - 20); }},
        /* a thousand upper halves, each with lower halves that often tie: runs
         * of equal upper halves, short at 2049 keys and long at 70000 */
        {"runs of equal upper halves",
         [&] { return 1 + below(1000) * 0x1p-20 + below(below(2) ? 8 : 1 << 20) * DBL_EPSILON; }},
    };
    /* 300000 keys are sorted in pieces, one per thread */
    for (const auto &kind : kinds)
        for (int count : {1, 2, 9, 2049, 70000, 300000}) {
            std::vector<double> keys(count);
            for (double &key : keys) key = kind.key();
            EXPECT_SAME_BITS(drawOrder(keys), sortedDescending(keys)) << kind.name << ", " << count;
        }
}

TEST_F(FaceNearest, DrawOrderIsCreatedOnlyWhenAskedAndFollowsTheColumns) {
    Array distances = doubles({1, 4}, {6, 4, 5, 3});
    Array perView = int32s({3, 2, 2}, {0, 0, 0, 1, 2, 3, 3, 2, 1, 0, 0, 0});
    for (int nlhs : {0, 1}) {
        auto r = module.call(nlhs, {distances.get(), perView.get()});
        EXPECT_EQ(r.outputs.size(), 1u);
        EXPECT_SAME_BITS(doubleValues(r.outputs[0].get()), (std::vector<double>{6, 3, 3, 6}));
    }
    auto r = module.call(2, {distances.get(), perView.get()});
    // The nearest distances are 6, 3, 3, 6. The two sixes come first as columns 1 and 4, then the
    // threes as 2 and 3, equal values staying in column order.
    EXPECT_SAME_BITS(doubleValues(r.outputs[1].get()), (std::vector<double>{1, 4, 2, 3}));

    Array none = int32s({3, 0});
    Array empty = int32s({0, 0});
    for (const Array *triangles : {&none, &empty}) {
        auto r = module.call(2, {distances.get(), triangles->get()});
        ASSERT_FALSE(r.raised) << r.message;
        EXPECT_EQ(mxGetClassID(r.outputs[1].get()), mxDOUBLE_CLASS);
        // With no triangles the second output must still be a double row of length zero, for a 3
        // by 0 list and a 0 by 0 one alike.
        EXPECT_EQ(dims(r.outputs[1].get()), (std::vector<int>{1, 0}));
    }
}

TEST_F(FaceNearest, OutOfContractCallsRaiseNamedErrorsAndReturnNothing) {
    // Four distances make 0 to 3 the valid indices. The largest int32 value is included as an
    // index far beyond them.
    Array distances = doubles({1, 4}, {1, 2, 3, 4});
    Array good = int32s({3, 2}, {0, 1, 2, 1, 2, 3});
    Array outside = int32s({3, 2}, {0, 1, 2, 1, 4, 3});
    Array negative = int32s({3, 2}, {-2, 1, 2, 1, 2, 3});
    Array huge = int32s({3, 1}, {0, 1, 2147483647});
    Array twoRows = int32s({2, 3});
    Array rowless = int32s({0, 5}); /* columns without indices: found by fuzzing */
    Array doubleTriangles = doubles({3, 2}, {0, 1, 2, 1, 2, 3});
    Array singleDistances = singles({1, 4});
    const struct {
        std::vector<const mxArray *> inputs;
        const char *id, *fragment;
    } cases[] = {
        {{distances.get()}, "zelganFaceNearest:arguments", "1 inputs given"},
        {{distances.get(), outside.get()}, "zelganFaceNearest:index", "sceneTriangles(2, 2) is 4"},
        {{distances.get(), negative.get()}, "zelganFaceNearest:index", "(1, 1) is -2"},
        {{distances.get(), huge.get()}, "zelganFaceNearest:index", "N = 4 vertices"},
        {{distances.get(), twoRows.get()}, "zelganFaceNearest:shape", "3 rows"},
        {{distances.get(), rowless.get()}, "zelganFaceNearest:shape", "3 rows"},
        {{distances.get(), doubleTriangles.get()}, "zelganFaceNearest:class", "int32"},
        {{singleDistances.get(), good.get()}, "zelganFaceNearest:class", "vertexDistances"},
    };
    for (int nlhs : {1, 2})
        for (const auto &c : cases)
            EXPECT_TRUE(raised(module.call(nlhs, c.inputs), c.id, c.fragment)) << c.fragment;
}

TEST_F(FaceNearest, ReportsTheFirstOutsideIndexOfALongList) {
    /* triangles are checked in blocks: the report must still name the first culprit */
    for (int culprit : {0, 255, 256, 700, 999}) {
        std::vector<int32_t> indices(3 * 1000);
        // Seven distances are passed, so the remainders 0 to 6 are all valid and only the two
        // indices written next are outside.
        for (size_t k = 0; k < indices.size(); ++k) indices[k] = static_cast<int32_t>(k % 7);
        indices[3 * culprit + 1] = 7;
        // This later bad index must not be reported. When the culprit is triangle 999, both lie in
        // the last column, and row 2 must be named before row 3.
        indices[3 * 999 + 2] = -1;
        Array triangles = int32s({3, 1000}, indices);
        Array distances = doubles({1, 7});
        EXPECT_TRUE(raised(module.call(1, {distances.get(), triangles.get()}),
                           "zelganFaceNearest:index",
                           "sceneTriangles(2, " + std::to_string(culprit + 1) + ") is 7"));
    }
}

}  // namespace
