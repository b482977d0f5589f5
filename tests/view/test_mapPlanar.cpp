/*
 * Checks the mapPlanar module, which turns viewer-frame vertices, one per column, into two screen
 * coordinates and a flag. The tests cover vertices in front, behind and with NaN parts, then the
 * optional focal factor, empty input and rejected calls. Most of them pass through a helper that
 * packs a flat list into a 3xN array and unpacks the result.
 */
#include <cmath>

#include "harness.h"

using namespace harness;

namespace {

const double S = 1.7999999523162842;

std::vector<double> project(ModuleUnderTest &module, const std::vector<double> &eye) {
    Array in = doubles({3, static_cast<int>(eye.size() / 3)}, eye);
    auto r = module.call(1, {in.get()});
    EXPECT_FALSE(r.raised) << r.message;
    EXPECT_EQ(dims(r.outputs[0].get()), (std::vector<int>{3, int(eye.size() / 3)}));
    return doubleValues(r.outputs[0].get());
}

TEST(MapPlanar, ProjectsInFrontAndPushesBehindOffScreen) {
    ModuleUnderTest module("mapPlanar");
    // In front means y > 0 and gives x/y and z/y: (1, 2, -4) becomes 0.5 and -2. Otherwise only
    // signs count, with zero and NaN taking the negative side: (0, -1, 0) gives -S and -1, flag 0.
    struct Case {
        double x, y, z, sx, sy, flag;
    } cases[] = {
        {1, 2, -4, 0.5, -2, 1},    {3, 0, 2, S, 1, 0},         {-3, -5, 0, -S, -1, 0},
        {0, -1, 0, -S, -1, 0},     {4, 0.25, 1, 16, 4, 1},     {2, -0.0, 3, S, 1, 0},
        {NAN, -1, NAN, -S, -1, 0}, {1, 3, 1, 1.0 / 3, 1.0 / 3, 1},
    };
    for (const Case &c : cases) {
        EXPECT_SAME_BITS(project(module, {c.x, c.y, c.z}), (std::vector<double>{c.sx, c.sy, c.flag}))
            << "vertex (" << c.x << ", " << c.y << ", " << c.z << ")";
    }
}

TEST(MapPlanar, FocalScalesTheQuotientsAndLeavesBehindAlone) {
    ModuleUnderTest module("mapPlanar");
    Array focal = scalar(2.5);
    Array eye = doubles({3, 4}, {1, 4, -3, 1, 3, 1, 3, 0, 2, -3, -5, 0});
    auto r = module.call(1, {eye.get(), focal.get()});
    ASSERT_FALSE(r.raised) << r.message;
    /* the quotient first, then the focal: 2.5 * (1/3), not 2.5 / 3 */
    EXPECT_SAME_BITS(doubleValues(r.outputs[0].get()),
                     (std::vector<double>{0.625, -1.875, 1, 2.5 * (1.0 / 3), 2.5 * (1.0 / 3), 1,
                                          S, 1, 0, -S, -1, 0}));
    // If both orders rounded to the same number, the check above could not tell them apart.
    EXPECT_NE(2.5 * (1.0 / 3), 2.5 / 3);
}

TEST(MapPlanar, NanDepthKeepsNanCoordinatesWithFlagOne) {
    ModuleUnderTest module("mapPlanar");
    // A NaN y must not be taken for a vertex behind: the quotients are formed and come out NaN,
    // and the flag stays 1.
    auto out = project(module, {1, NAN, 1});
    EXPECT_TRUE(std::isnan(out[0]) && std::isnan(out[1]));
    EXPECT_EQ(out[2], 1.0);
}

TEST(MapPlanar, BehindXIsTheSinglePrecisionConstant) {
    ModuleUnderTest module("mapPlanar");
    auto out = project(module, {5, -1, 1});
    // The float 1.8f widened to double differs from the double 1.8, so the comparison has to be
    // exact.
    EXPECT_TRUE(sameBits(out[0], static_cast<double>(1.8f)));
    EXPECT_NE(out[0], 1.8);
}

TEST(MapPlanar, EmptyInputGivesThreeByZero) {
    ModuleUnderTest module("mapPlanar");
    EXPECT_TRUE(project(module, {}).empty());
}

TEST(MapPlanar, OutOfContractCallsRaiseNamedErrors) {
    ModuleUnderTest module("mapPlanar");
    Array fourRows = doubles({4, 2});
    Array ints = int32s({3, 2});
    Array good = doubles({3, 1});
    EXPECT_TRUE(raised(module.call(1, {}), "mapPlanar:arguments", "0 inputs"));
    // Two inputs are the limit, vertices and focal, so a third must be refused.
    EXPECT_TRUE(raised(module.call(1, {good.get(), good.get(), good.get()}), "mapPlanar:arguments"));
    EXPECT_TRUE(raised(module.call(1, {fourRows.get()}), "mapPlanar:shape", "3 rows"));
    EXPECT_TRUE(raised(module.call(1, {ints.get()}), "mapPlanar:class", "int32"));
}

}  // namespace
