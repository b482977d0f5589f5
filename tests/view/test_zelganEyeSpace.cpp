/*
 * Checks the zelganEyeSpace module, which shifts world vertices to the viewer's position, turns
 * them by the heading and also returns their distances. A plain two-pass reference is compared bit
 * for bit with the module on random worlds, and small cases with known results cover the special
 * headings. The fixture owns the module and a helper that returns both outputs of a call. The last
 * tests look at the number of outputs and at rejected inputs.
 */
#include <cmath>
#include <random>

#include "harness.h"

using namespace harness;

namespace {

/* The viewer-frame rule written out plainly, step by step. */
void reference(const std::vector<double> &world, const double pose[4], std::vector<double> &eye,
               std::vector<double> &dist) {
    size_t n = world.size() / 3;
    eye.assign(3 * n, 0.0);
    dist.assign(n, 0.0);
    for (size_t j = 0; j < n; ++j) {
        double dx = world[3 * j] - pose[0], dy = world[3 * j + 1] - pose[1],
               dz = world[3 * j + 2] - pose[2];
        eye[3 * j] = dx;
        eye[3 * j + 1] = dy;
        eye[3 * j + 2] = dz;
        // The distance is taken from the unrotated differences, so the heading, even a NaN one,
        // has no effect on it. The brackets fix the order of the additions, on which the last bit
        // depends.
        dist[j] = std::sqrt((dx * dx + dy * dy) + dz * dz);
    }
    // Both zeros leave here with the plain differences. Turning by zero would not be the same: an
    // infinite x times a zero sine is NaN and would spoil y. A NaN heading is not equal to 0 and
    // goes on.
    if (pose[3] == 0.0) return;
    double ca = std::cos(-pose[3]), sa = std::sin(-pose[3]);
    for (size_t j = 0; j < n; ++j) {
        // Both old values are copied first because the second assignment still needs x after eye[3
        // * j] has been overwritten.
        double x = eye[3 * j], y = eye[3 * j + 1];
        eye[3 * j] = x * ca - y * sa;
        eye[3 * j + 1] = y * ca + x * sa;
    }
}

// Googletest builds a new fixture for each test, so each one starts with its own ModuleUnderTest.
class EyeSpace : public ::testing::Test {
protected:
    ModuleUnderTest module{"zelganEyeSpace"};

    /* Both outputs of one call. */
    std::pair<std::vector<double>, std::vector<double>> run(const std::vector<double> &world,
                                                            std::vector<double> pose) {
        Array w = doubles({3, static_cast<int>(world.size() / 3)}, world);
        Array p = doubles({1, static_cast<int>(pose.size())}, pose);
        auto r = module.call(2, {w.get(), p.get()});
        EXPECT_FALSE(r.raised) << r.message;
        EXPECT_EQ(dims(r.outputs[0].get()), (std::vector<int>{3, int(world.size() / 3)}));
        EXPECT_EQ(dims(r.outputs[1].get()), (std::vector<int>{1, int(world.size() / 3)}));
        return {doubleValues(r.outputs[0].get()), doubleValues(r.outputs[1].get())};
    }
};

TEST_F(EyeSpace, MatchesThePlainRuleOnRandomWorldsAndHeadings) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> coord(-50, 50), angle(-10, 10);
    // The first seven trials take these headings in turn, the other 33 a random angle; the 7 in
    // the condition below must match the length of this list.
    const double special[] = {0.0, -0.0, NAN, INFINITY, -INFINITY, 2 * M_PI, M_PI / 2};
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<double> world(3 * 25);
        for (double &v : world) v = coord(rng);
        // Puts a NaN into y of the third vertex and an infinity into x of the fourth.
        world[7] = NAN;
        world[9] = INFINITY;
        double pose[4] = {coord(rng), coord(rng), coord(rng),
                          trial < 7 ? special[trial] : angle(rng)};
        std::vector<double> eye, dist;
        reference(world, pose, eye, dist);
        // The fifth pose value is surplus: the reference never sees it, so the module has to
        // ignore it.
        auto [gotEye, gotDist] = run(world, {pose[0], pose[1], pose[2], pose[3], 99.0});
        EXPECT_SAME_BITS(gotEye, eye) << "trial " << trial;
        EXPECT_SAME_BITS(gotDist, dist) << "trial " << trial;
    }
}

TEST_F(EyeSpace, ZeroHeadingGivesThePlainDifferences) {
    auto [eye, dist] = run({4, 6, 8, 1, 2, 3}, {1, 2, 3, 0});
    EXPECT_SAME_BITS(eye, (std::vector<double>{3, 4, 5, 0, 0, 0}));
    EXPECT_SAME_BITS(dist, (std::vector<double>{std::sqrt(50.0), 0}));
}

TEST_F(EyeSpace, NanHeadingTurnsRowsOneAndTwoIntoNan) {
    // The third row and the distance do not depend on the heading, so they keep the exact values 5
    // and sqrt(50).
    auto [eye, dist] = run({4, 6, 8}, {1, 2, 3, NAN});
    EXPECT_TRUE(std::isnan(eye[0]) && std::isnan(eye[1]));
    EXPECT_SAME_BITS((std::vector<double>{eye[2], dist[0]}),
                     (std::vector<double>{5, std::sqrt(50.0)}));
}

TEST_F(EyeSpace, QuarterTurnLooksAlongMinusX) {
    // With a heading of pi/2 the cosine is about 0 and the sine of the negated angle is -1, so x'
    // = y and y' = -x. Thus (-1, 0, 0) lands on (0, 1, 0), straight ahead. M_PI / 2 is rounded,
    // hence the tolerance.
    auto [eye, dist] = run({-1, 0, 0, 0, 1, 0}, {0, 0, 0, M_PI / 2});
    EXPECT_NEAR(eye[0], 0, 1e-15);
    EXPECT_NEAR(eye[1], 1, 1e-15);
    EXPECT_NEAR(eye[3], 1, 1e-15);
    EXPECT_NEAR(eye[4], 0, 1e-15);
    EXPECT_SAME_BITS(dist, (std::vector<double>{1, 1}));
}

TEST_F(EyeSpace, EmptyWorldGivesEmptyOutputs) {
    auto [eye, dist] = run({}, {1, 2, 3, 0.5});
    EXPECT_TRUE(eye.empty() && dist.empty());
}

TEST_F(EyeSpace, StoresTheSecondOutputOnlyWhenAskedFor) {
    Array w = doubles({3, 1}, {1, 2, 3});
    Array p = doubles({4, 1}, {0, 0, 0, 0});
    // Even with 0 requested outputs a MEX function may return one, which MATLAB stores in ans; the
    // distances must not be added to it.
    for (int nlhs : {0, 1}) {
        auto r = module.call(nlhs, {w.get(), p.get()});
        ASSERT_EQ(r.outputs.size(), 1u);
        EXPECT_SAME_BITS(doubleValues(r.outputs[0].get()), (std::vector<double>{1, 2, 3}));
    }
}

TEST_F(EyeSpace, OutOfContractCallsRaiseNamedErrors) {
    Array world = doubles({3, 2}, {1, 2, 3, 4, 5, 6});
    Array pose = doubles({1, 4});
    // Holds six values like a valid 3x2 world, so only a check of the row count can reject it.
    Array twoRows = doubles({2, 3});
    Array shortPose = doubles({1, 3});
    Array singleWorld = singles({3, 2});
    Array intPose = int32s({1, 4});
    EXPECT_TRUE(raised(module.call(2, {world.get()}), "zelganEyeSpace:arguments", "1 inputs"));
    EXPECT_TRUE(raised(module.call(2, {world.get(), pose.get(), pose.get()}),
                       "zelganEyeSpace:arguments"));
    EXPECT_TRUE(raised(module.call(2, {}), "zelganEyeSpace:arguments"));
    EXPECT_TRUE(raised(module.call(2, {twoRows.get(), pose.get()}), "zelganEyeSpace:shape",
                       "worldVertices"));
    EXPECT_TRUE(raised(module.call(2, {world.get(), shortPose.get()}), "zelganEyeSpace:shape",
                       "viewerPose"));
    EXPECT_TRUE(raised(module.call(2, {singleWorld.get(), pose.get()}), "zelganEyeSpace:class",
                       "single"));
    EXPECT_TRUE(raised(module.call(2, {world.get(), intPose.get()}), "zelganEyeSpace:class"));
}

}  // namespace
