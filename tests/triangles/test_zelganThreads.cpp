/* The triangle modules split their loops across threads: the same bits for
 * any thread count, and the first refused index reported whichever chunk
 * meets it first.  The sizes lie above the point where the loops split into
 * seven chunks. */
#include <cmath>
#include <random>

#include "harness.h"

using namespace harness;

namespace {

const int kTriangles = 250000; /* seven chunks of the culling and reordering loops */
const int kVertices = 500000;  /* seven chunks of the depth stamp's copy */

/* Values a screen or distance array may hold, the awkward ones often. */
std::vector<double> awkwardDoubles(size_t count, unsigned seed) {
    const double special[] = {NAN, INFINITY, -INFINITY, 0.0, -0.0, 1.0, 0.5, 2.0};
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> value(-3, 3);
    std::vector<double> v(count);
    for (double &x : v) x = rng() % 4 == 0 ? special[rng() % 8] : value(rng);
    return v;
}

/* Flags of exactly 1.0 and every near miss, one row in three of a 3 x N x V array. */
Array screenWithFlags(int vertices, int views, unsigned seed) {
    std::vector<double> values = awkwardDoubles(3 * (size_t)vertices * views, seed);
    const double flags[] = {1.0, 1.0, 0.0, -0.0, NAN, INFINITY, 0.999999, -1.0};
    std::mt19937 rng(seed + 1);
    for (size_t k = 2; k < values.size(); k += 3) values[k] = flags[rng() % 8];
    return doubles({3, vertices, views}, values);
}

std::vector<int32_t> randomIndices(size_t count, int below, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<int32_t> v(count);
    for (int32_t &x : v) x = (int32_t)(rng() % (unsigned)below);
    return v;
}

/* The module's result under every thread setting, checked equal to the first. */
template <typename Call>
void expectSameUnderEveryThreadSetting(const Call &call, const std::vector<int32_t> &expected) {
    for (const char *setting : kThreadSettings) {
        ThreadSetting threads(setting);
        auto r = call();
        ASSERT_FALSE(r.raised) << r.message;
        EXPECT_EQ(int32Values(r.outputs[0].get()), expected) << "ZELGAN_THREADS=" << setting;
    }
}

/* Each setting raises the same error, naming the same place. */
template <typename Call>
void expectSameErrorUnderEveryThreadSetting(const Call &call, const char *id, const char *fragment) {
    for (const char *setting : kThreadSettings) {
        ThreadSetting threads(setting);
        EXPECT_TRUE(raised(call(), id, fragment)) << "ZELGAN_THREADS=" << setting;
    }
}

class FaceCullThreads : public ::testing::Test {
protected:
    ModuleUnderTest module{"zelganFaceCull"};
};

/* With many vertices and up to 8 views the flags are packed a bit per view;
 * with more views or few vertices they are read in place.  Both against the
 * rule written out plainly. */
TEST_F(FaceCullThreads, SameBitsForAnyThreadCountWithPackedAndUnpackedFlags) {
    std::vector<uint8_t> enabledBytes(kTriangles);
    for (int t = 0; t < kTriangles; ++t) enabledBytes[t] = (uint8_t)(t % 7 == 0 ? 0 : t % 11 == 0 ? 2 : 1);
    Array enabled = logicals({1, kTriangles}, enabledBytes);
    const struct {
        int vertices, views;
    } cases[] = {{70000, 1}, {70000, 8}, {70000, 9}, {1000, 2}};
    for (const auto &c : cases) {
        const int vertices = c.vertices, views = c.views;
        std::vector<int32_t> indices = randomIndices(3 * (size_t)kTriangles, vertices, 3);
        Array triangles = int32s({3, kTriangles}, indices);
        Array screen = screenWithFlags(vertices, views, 10 + views);
        const double *flags = mxGetPr(screen.get());
        std::vector<int32_t> expected(3 * (size_t)kTriangles * views);
        for (int v = 0; v < views; ++v)
            for (int t = 0; t < kTriangles; ++t) {
                const int32_t *tri = &indices[3 * (size_t)t];
                bool shown = false;
                for (int k = 0; k < 3; ++k) shown |= flags[3 * ((size_t)vertices * v + tri[k]) + 2] == 1.0;
                for (int k = 0; k < 3; ++k)
                    expected[3 * ((size_t)kTriangles * v + t) + k] =
                        shown && enabledBytes[t] == 1 ? tri[k] : 0;
            }
        Array viewCount = scalar(views), vertexCount = scalar(vertices);
        expectSameUnderEveryThreadSetting(
            [&] {
                return module.call(1, {triangles.get(), screen.get(), viewCount.get(),
                                       vertexCount.get(), enabled.get()});
            },
            expected);
    }
}

TEST_F(FaceCullThreads, ReportsTheFirstOutsideIndexWhicheverChunkHoldsIt) {
    const int vertices = 70000;
    Array screen = screenWithFlags(vertices, 2, 4);
    Array enabled = logicals({1, kTriangles}, std::vector<uint8_t>(kTriangles, 1));
    Array viewCount = scalar(2), vertexCount = scalar(vertices);
    std::vector<int32_t> late = randomIndices(3 * (size_t)kTriangles, vertices, 5);
    late[3 * (size_t)(kTriangles - 4) + 1] = vertices; /* in the last chunk */
    std::vector<int32_t> early = late;
    early[3 * 20 + 2] = -7; /* in the first chunk, and also before the last */
    const struct {
        const std::vector<int32_t> &indices;
        const char *fragment;
    } cases[] = {
        {late, "sceneTriangles(2, 249997) is 70000"},
        {early, "sceneTriangles(3, 21) is -7"},
    };
    for (const auto &c : cases) {
        Array triangles = int32s({3, kTriangles}, c.indices);
        expectSameErrorUnderEveryThreadSetting(
            [&] {
                return module.call(1, {triangles.get(), screen.get(), viewCount.get(),
                                       vertexCount.get(), enabled.get()});
            },
            "zelganFaceCull:index", c.fragment);
    }
}

class FaceSequenceThreads : public ::testing::Test {
protected:
    ModuleUnderTest module{"zelganFaceSequence"};
    Array visible = int32s({3, kTriangles, 2}, randomIndices(6 * (size_t)kTriangles, 1 << 30, 6));
    Array triangleCount = scalar(kTriangles), viewCount = scalar(2);

    ownhost::CallResult sequence(const Array &order) {
        return module.call(1, {visible.get(), triangleCount.get(), viewCount.get(), order.get()});
    }
};

TEST_F(FaceSequenceThreads, SameBitsForAnyThreadCount) {
    std::vector<double> order(kTriangles);
    std::mt19937 rng(8);
    for (double &k : order) k = (double)(rng() % kTriangles + 1); /* repeats too */
    const std::vector<int32_t> input = int32Values(visible.get());
    std::vector<int32_t> expected(input.size());
    for (int v = 0; v < 2; ++v)
        for (int i = 0; i < kTriangles; ++i)
            for (int c = 0; c < 3; ++c)
                expected[3 * ((size_t)kTriangles * v + i) + c] =
                    input[3 * ((size_t)kTriangles * v + (size_t)order[i] - 1) + c];
    Array drawOrder = doubles({1, kTriangles}, order);
    expectSameUnderEveryThreadSetting([&] { return sequence(drawOrder); }, expected);
}

/* A bad entry near the end is reported when it is the only one; one in the
 * first chunk wins over it.  Entries just ahead of a bad one are read for
 * prefetching too, and must not be converted unchecked. */
TEST_F(FaceSequenceThreads, ReportsTheFirstBadEntryWhicheverChunkHoldsIt) {
    std::vector<double> late(kTriangles);
    for (int i = 0; i < kTriangles; ++i) late[i] = kTriangles - i;
    late[kTriangles - 3] = NAN;
    late[kTriangles - 2] = 1e300;
    std::vector<double> early = late;
    early[40] = 2.5;
    early[45] = -INFINITY;
    const struct {
        const std::vector<double> &order;
        const char *fragment;
    } cases[] = {
        {late, "drawOrder(249998) is nan"},
        {early, "drawOrder(41) is 2.5"},
    };
    for (const auto &c : cases) {
        Array drawOrder = doubles({1, kTriangles}, c.order);
        expectSameErrorUnderEveryThreadSetting([&] { return sequence(drawOrder); },
                                               "zelganFaceSequence:index", c.fragment);
    }
}

TEST(DepthStampThreads, SameBitsForAnyThreadCount) {
    ModuleUnderTest module{"zelganDepthStamp"};
    Array screen = doubles({3, kVertices, 2}, awkwardDoubles(6 * (size_t)kVertices, 9));
    Array distances = doubles({1, kVertices}, awkwardDoubles(kVertices, 10));
    Array vertexCount = scalar(kVertices), viewCount = scalar(2);
    std::vector<double> expected = doubleValues(screen.get());
    const double *d = mxGetPr(distances.get());
    for (size_t k = 0; k < 2 * (size_t)kVertices; ++k) expected[3 * k + 2] = d[k % kVertices];
    for (const char *setting : kThreadSettings) {
        ThreadSetting threads(setting);
        auto r = module.call(1, {screen.get(), distances.get(), vertexCount.get(), viewCount.get()});
        ASSERT_FALSE(r.raised) << r.message;
        EXPECT_SAME_BITS(doubleValues(r.outputs[0].get()), expected) << "ZELGAN_THREADS=" << setting;
    }
}

}  // namespace
