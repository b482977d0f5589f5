/* The view modules split their vertices across threads: the same bits for
 * any thread count, at a size above the point where the loops split into
 * seven chunks, with vertices at the awkward places of every rule. */
#include <cmath>
#include <random>

#include "harness.h"

using namespace harness;

namespace {

const int kVertices = 120000;

/* Vertices anywhere, on the axes, at the viewer, at infinity and NaN. */
Array awkwardVertices(unsigned seed) {
    const double special[] = {NAN, INFINITY, -INFINITY, 0.0, -0.0, 1e-300, 1e300};
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> value(-10, 10);
    std::vector<double> v(3 * (size_t)kVertices);
    for (double &x : v) x = rng() % 5 == 0 ? special[rng() % 7] : value(rng);
    return doubles({3, kVertices}, v);
}

/* Every output of every call equal, bit for bit, to the serial call's. */
void expectSameUnderEveryThreadSetting(const char *name, int nlhs,
                                       const std::vector<const mxArray *> &inputs) {
    ModuleUnderTest module(name);
    std::vector<std::vector<double>> serial;
    {
        ThreadSetting threads("1");
        auto r = module.call(nlhs, inputs);
        ASSERT_FALSE(r.raised) << r.message;
        for (const Array &out : r.outputs) serial.push_back(doubleValues(out.get()));
    }
    for (const char *setting : kThreadSettings) {
        ThreadSetting threads(setting);
        auto r = module.call(nlhs, inputs);
        ASSERT_FALSE(r.raised) << r.message;
        for (int k = 0; k < nlhs; ++k)
            EXPECT_SAME_BITS(doubleValues(r.outputs[k].get()), serial[k])
                << name << " output " << k + 1 << ", ZELGAN_THREADS=" << setting;
    }
}

TEST(ViewThreads, ProjectionsGiveTheSameBitsForAnyThreadCount) {
    Array eye = awkwardVertices(1);
    for (const char *name :
         {"mapPlanar", "mapRingScreen", "mapFunnelScreen", "mapPlanarRing", "mapPlanarFunnel"})
        expectSameUnderEveryThreadSetting(name, 1, {eye.get()});
}

TEST(ViewThreads, ProjectionsWithConstantsGiveTheSameBitsForAnyThreadCount) {
    Array eye = awkwardVertices(3);
    Array ring = doubles({1, 2}, {0.31, 0.52}), funnel = doubles({1, 2}, {1.7, 1.2});
    Array focal = scalar(1.37);
    expectSameUnderEveryThreadSetting("mapPlanar", 1, {eye.get(), focal.get()});
    expectSameUnderEveryThreadSetting("mapRingScreen", 1, {eye.get(), ring.get()});
    expectSameUnderEveryThreadSetting("mapFunnelScreen", 1, {eye.get(), funnel.get()});
    expectSameUnderEveryThreadSetting("mapPlanarRing", 1, {eye.get(), ring.get(), focal.get()});
    expectSameUnderEveryThreadSetting("mapPlanarFunnel", 1, {eye.get(), funnel.get(), focal.get()});
}

TEST(ViewThreads, EyeSpaceGivesTheSameBitsForAnyThreadCount) {
    Array world = awkwardVertices(2);
    for (double heading : {0.0, 0.7, (double)NAN}) {
        Array pose = doubles({1, 4}, {1.5, -2, 0.25, heading});
        expectSameUnderEveryThreadSetting("zelganEyeSpace", 2, {world.get(), pose.get()});
    }
}

}  // namespace
