/*
 * Checks the curved projections mapRingScreen and mapFunnelScreen, and the combined modules that
 * return the planar view and a curved view as two slices. Exact columns fix the rules at the edges
 * of the view, and plain reimplementations fix the rounding on random vertices. The combined
 * modules are then held against the single ones, first with the default constants and later with
 * constants passed in. Vertices travel as flat lists, three numbers each, through one helper that
 * also checks the output size.
 */
#include <cmath>
#include <random>

#include "harness.h"

using namespace harness;

namespace {

const double S = 1.7999999523162842;

struct Column {
    double x, y, z;        /* viewer-frame vertex */
    double sx, sy, flag;   /* expected screen column */
};

/* One call on the columns of `eye`, with the `constants` inputs after it; the
 * result must have `dims`. */
std::vector<double> project(ModuleUnderTest &module, const std::vector<double> &eye,
                            const std::vector<int> &expectedDims,
                            const std::vector<const mxArray *> &constants = {}) {
    Array in = doubles({3, static_cast<int>(eye.size() / 3)}, eye);
    // The list holds bare pointers, so the arrays behind the constants must stay alive in the
    // caller until the call returns; in does so here.
    std::vector<const mxArray *> inputs{in.get()};
    inputs.insert(inputs.end(), constants.begin(), constants.end());
    auto r = module.call(1, inputs);
    EXPECT_FALSE(r.raised) << r.message;
    if (r.raised) return {};
    EXPECT_EQ(dims(r.outputs[0].get()), expectedDims);
    return doubleValues(r.outputs[0].get());
}

/* Each case's column bit for bit; an expected NaN stands for any NaN, whose
 * sign is the processor's choice. */
void expectColumns(const char *name, const std::vector<Column> &cases,
                   const std::vector<const mxArray *> &constants = {}) {
    ModuleUnderTest module(name);
    for (const Column &c : cases) {
        std::vector<double> got = project(module, {c.x, c.y, c.z}, {3, 1}, constants);
        std::vector<double> expected{c.sx, c.sy, c.flag};
        // Only a NaN met by a NaN is overwritten, so a NaN in place of a number, or the reverse,
        // still fails. Looping over got.size() also lets the empty result of a raised call reach
        // the comparison and fail there.
        for (size_t k = 0; k < got.size(); ++k)
            if (std::isnan(expected[k]) && std::isnan(got[k])) got[k] = expected[k];
        EXPECT_SAME_BITS(got, expected) << name << " of (" << c.x << ", " << c.y << ", " << c.z << ")";
    }
}

TEST(MapRingScreen, PlacesElevationAsRadiusAndClampsOutsideTheBand) {
    // This is the radius at elevation 0 under the default constants, where e = atan(z/r) * 0.4625
    // + 0.4929. For (0, 1, -10) e is about -0.19 and is clamped to 0; for (0, 1, 10) it is about
    // 1.17 and is clamped to 1.
    const double h = 0.4929;
    expectColumns("mapRingScreen", {
        {0, 1, 0, 0, h, 1},           /* ahead: up the screen, on the horizon ring */
        {-2, 0, 0, -h, 0, 1},         /* left */
        {0, -1, 0, 0, -h, 1},         /* behind: no flag 0 for lying behind */
        {0, 1, -10, 0, 0, 0},         /* below the band: the centre */
        {0, 1, 10, 0, 1, 0},          /* above the band: the rim */
        {3, 4, 0, (h * 3) / 5, (h * 4) / 5, 1},
        /* the product e*x comes before the division by r */
        {1, 4, 0, (h * 1) / std::sqrt(17.0), (h * 4) / std::sqrt(17.0), 1},
        {0, 0, 5, NAN, NAN, 0},       /* straight above: atan(+Inf) is past the rim */
        {0, 0, -5, NAN, NAN, 0},      /* straight below: past the centre */
        {-0.0, 0, 3, NAN, NAN, 0},
    });
    // Shows that the order of product and division matters for the (1, 4, 0) case; with equal
    // results that case would prove nothing.
    EXPECT_NE((h * 1) / std::sqrt(17.0), h * (1 / std::sqrt(17.0)));
}

TEST(MapRingScreen, VertexAtTheViewerIsNanWithFlagOne) {
    ModuleUnderTest module("mapRingScreen");
    // In the first vertex z/r is 0/0, in the second r is NaN. Either way e is NaN, neither band
    // test holds, and so the flag is not cleared.
    auto out = project(module, {0, 0, 0, 1, NAN, 1}, {3, 2});
    EXPECT_TRUE(std::isnan(out[0]) && std::isnan(out[1]));
    EXPECT_EQ(out[2], 1.0);
    EXPECT_TRUE(std::isnan(out[3]) && std::isnan(out[4]));
    EXPECT_EQ(out[5], 1.0) << "a NaN e keeps flag 1";
}

TEST(MapFunnelScreen, ScalesByTheMirrorLawAndPutsOverflowOnTheRim) {
    // The scale is e = 1 / (a*r - b*z), limited to the rim 1/r. For (0, 1, 1.5) e is about 1.82,
    // beyond the rim of 1; for (0, 1, 3) the denominator is about -0.93. Both end on the rim with
    // flag 0.
    const double a = 2.0349, b = 0.98988;
    expectColumns("mapFunnelScreen", {
        {0, 1, 0, 0, 1 / a, 1},
        {0, 1, 1, 0, 1 / (a - b), 1},
        {0, 1, -1, 0, 1 / (a + b), 1},
        {0, 1, 1.5, 0, 1, 0},        /* past the rim */
        {0, 1, 3, 0, 1, 0},          /* negative scale */
        {0, -2, 0, 0, -2 * (1 / (2 * a)), 1},
        /* the rim is x times the reciprocal 1/r, not x / r */
        {3, 4, 20, 3 * (1.0 / 5), 4 * (1.0 / 5), 0},
        {0, 0, -2, 0, 0, 1},         /* straight below: the centre, in view */
        {0, 0, 2, NAN, NAN, 0},      /* straight above: 0 times an infinite scale */
        {0, 0, 0, NAN, NAN, 1},      /* at the viewer: no test holds */
    });
    // Confirms that the two ways to reach the rim differ in their last bits, so that the (3, 4,
    // 20) case can tell them apart.
    EXPECT_NE(3 * (1.0 / 5), 3.0 / 5);
}

TEST(MapFunnelScreen, ScalingAlongTheRayKeepsTheColumn) {
    ModuleUnderTest module("mapFunnelScreen");
    // The second vertex is twice the first and the fourth twice the third. Doubling x, y and z
    // halves the scale, so the products stay the same up to rounding.
    auto out = project(module, {0, 1, 1, 0, 2, 2, 1.5, -2, 0.5, 3, -4, 1}, {3, 4});
    for (int k : {0, 1, 2}) EXPECT_NEAR(out[k], out[3 + k], 1e-15);
    for (int k : {0, 1, 2}) EXPECT_NEAR(out[6 + k], out[9 + k], 1e-15);
}

/* A coordinate drawn from the special values or a spread of ordinary ones. */
double randomCoordinate(std::mt19937_64 &rng) {
    // Squaring 1e-300 underflows to 0 and squaring -1e300 overflows to infinity, so r reaches its
    // extremes from finite coordinates too.
    static const double special[] = {0.0, -0.0, NAN, INFINITY, -INFINITY, 1e-300, -1e300, 1.0};
    std::uniform_real_distribution<double> pick(0, 1), value(-20, 20);
    if (pick(rng) < 0.25) return special[rng() % (sizeof special / sizeof special[0])];
    return value(rng);
}

/* Random vertices, a quarter of their coordinates special, and the vertices
 * straight above, below and at the viewer, with both zero signs. */
std::vector<double> awkwardVertices() {
    // The fixed seed makes each call return the same list, so the tests that use it work on the
    // same vertices.
    std::mt19937_64 rng(11);
    std::vector<double> eye;
    for (int j = 0; j < 4000; ++j)
        for (int row = 0; row < 3; ++row) eye.push_back(randomCoordinate(rng));
    // With x and y both zero r is 0, which leads to 0/0, infinite quotients and infinite rims.
    // Random draws would seldom produce this, so these vertices are added by hand.
    const double straight[][3] = {{0, 0, 3}, {0, 0, -3}, {0, 0, 0}, {-0.0, -0.0, 7},
                                  {-0.0, 0, -7}, {0, -0.0, -0.0}, {0, 0, INFINITY},
                                  {0, 0, -INFINITY}, {0, 0, NAN}};
    for (const auto &v : straight) eye.insert(eye.end(), v, v + 3);
    return eye;
}

TEST(CombinedProjections, EachSliceEqualsItsSingleModuleBitForBit) {
    const std::vector<double> eye = awkwardVertices();
    const int n = static_cast<int>(eye.size() / 3);

    ModuleUnderTest planar("mapPlanar");
    const std::vector<double> flat = project(planar, eye, {3, n});
    const struct {
        const char *combined, *curved;
    } pairs[] = {{"mapPlanarRing", "mapRingScreen"}, {"mapPlanarFunnel", "mapFunnelScreen"}};
    for (const auto &p : pairs) {
        ModuleUnderTest combined(p.combined), curved(p.curved);
        // Arrays are stored column by column, so the first 3n numbers are the planar slice and the
        // next 3n the curved one.
        const std::vector<double> both = project(combined, eye, {3, n, 2});
        // This has to stop the test: the iterators below step 3n into the list and would run past
        // the end of a shorter one.
        ASSERT_EQ(both.size(), 6u * n);
        EXPECT_SAME_BITS(std::vector<double>(both.begin(), both.begin() + 3 * n), flat)
            << p.combined << " slice 1";
        EXPECT_SAME_BITS(std::vector<double>(both.begin() + 3 * n, both.end()),
                         project(curved, eye, {3, n}))
            << p.combined << " slice 2";
    }
}

/* Each product rounded on its own, as the rules are written: `volatile` keeps
 * the compiler from fusing a product into the sum after it (a multiply-add),
 * whatever its flags, so that a module built with fused arithmetic fails. */
double product(double a, double b) {
    volatile double p = a * b;
    return p;
}

void ringByHand(const double *eye, double *screen) {
    const double x = eye[0], y = eye[1], z = eye[2];
    const double r = std::sqrt(product(x, x) + product(y, y));
    // Only the product needs the helper. The sum and the division are single operations that round
    // once anyway.
    double e = product(std::atan(z / r), 0.4625) + 0.4929;
    double flag = 1.0;
    // Both tests are false for a NaN e, which therefore goes on unclamped with flag 1. Writing the
    // condition as "not inside the band" would change that.
    if (e < 0.0 || e > 1.0) {
        flag = 0.0;
        e = e < 0.0 ? 0.0 : 1.0;
    }
    // Multiplying before dividing is part of the rule; e * (x / r) can differ in the last bit and
    // would break the exact comparison.
    screen[0] = product(e, x) / r;
    screen[1] = product(e, y) / r;
    screen[2] = flag;
}

void funnelByHand(const double *eye, double *screen) {
    const double x = eye[0], y = eye[1], z = eye[2];
    const double r = std::sqrt(product(x, x) + product(y, y));
    double e = 1.0 / (product(r, 2.0349) - product(z, 0.98988));
    // The reciprocal is kept because it serves both as the limit and as the replacement scale. For
    // (3, 4, 20) r is 5, e is negative, and the result is 3 * 0.2 and 4 * 0.2 with flag 0.
    const double rim = 1.0 / r;
    double flag = 1.0;
    // Strict comparisons keep flag 1 when e equals the rim. At the viewer both are infinite, so
    // the flag stays 1 although the coordinates become NaN.
    if (e < 0.0 || e > rim) {
        flag = 0.0;
        e = rim;
    }
    screen[0] = product(x, e);
    screen[1] = product(y, e);
    screen[2] = flag;
}

TEST(CurvedProjections, RoundEveryProductOnItsOwn) {
    std::mt19937_64 rng(5);
    // Ordinary values only: the aim here is rounding in the last bit, while special values are
    // covered by awkwardVertices.
    std::uniform_real_distribution<double> value(-20, 20);
    std::vector<double> eye(3 * 5000);
    for (double &v : eye) v = value(rng);
    const int n = static_cast<int>(eye.size() / 3);
    const struct {
        const char *module;
        void (*byHand)(const double *, double *);
    } rules[] = {{"mapRingScreen", ringByHand}, {"mapFunnelScreen", funnelByHand}};
    for (const auto &rule : rules) {
        ModuleUnderTest module(rule.module);
        std::vector<double> expected(eye.size());
        // Each rule reads three numbers and writes three, so vertex j starts at 3 * j in both
        // lists.
        for (int j = 0; j < n; ++j) rule.byHand(&eye[3 * j], &expected[3 * j]);
        EXPECT_SAME_BITS(project(module, eye, {3, n}), expected) << rule.module;
    }
}

TEST(CombinedProjections, VertexBehindIsOffTheFlatScreenButOnTheCurvedOne) {
    ModuleUnderTest ring("mapPlanarRing"), funnel("mapPlanarFunnel");
    // The first six numbers are the planar slice for the vertices behind and ahead, the last six
    // the curved slice. Behind, the planar flag is 0 while the ring still shows the vertex at
    // -0.4929 with flag 1.
    EXPECT_SAME_BITS(project(ring, {0, -1, 0, 0, 1, 0}, {3, 2, 2}),
                     (std::vector<double>{-S, -1, 0, 0, 0, 1, 0, -0.4929, 1, 0, 0.4929, 1}));
    EXPECT_SAME_BITS(project(funnel, {0, -1, 0, 0, 1, 0}, {3, 2, 2}),
                     (std::vector<double>{-S, -1, 0, 0, 0, 1, 0, -1 / 2.0349, 1, 0, 1 / 2.0349, 1}));
}

TEST(CurvedProjections, EmptyInputGivesEmptyViews) {
    // Without vertices the column count drops to 0, but the combined modules must still report
    // their two slices.
    const struct {
        const char *name;
        std::vector<int> dims;
    } modules[] = {{"mapRingScreen", {3, 0}},
                   {"mapFunnelScreen", {3, 0}},
                   {"mapPlanarRing", {3, 0, 2}},
                   {"mapPlanarFunnel", {3, 0, 2}}};
    for (const auto &m : modules) {
        ModuleUnderTest module(m.name);
        EXPECT_TRUE(project(module, {}, m.dims).empty()) << m.name;
    }
}

TEST(CurvedProjections, OutOfContractCallsRaiseNamedErrors) {
    Array fourRows = doubles({4, 2});
    Array ints = int32s({3, 2});
    Array good = doubles({3, 1});
    // The loop variable is a std::string because the error names are built with +, which two C
    // string literals do not allow.
    for (const std::string name :
         {"mapRingScreen", "mapFunnelScreen", "mapPlanarRing", "mapPlanarFunnel"}) {
        ModuleUnderTest module(name);
        EXPECT_TRUE(raised(module.call(1, {}), name + ":arguments", "0 inputs")) << name;
        // Four inputs are too many for all four modules: the combined ones take at most vertices,
        // curved constants and focal.
        EXPECT_TRUE(raised(module.call(1, {good.get(), good.get(), good.get(), good.get()}),
                           name + ":arguments"))
            << name;
        EXPECT_TRUE(raised(module.call(1, {fourRows.get()}), name + ":shape", "3 rows")) << name;
        EXPECT_TRUE(raised(module.call(1, {ints.get()}), name + ":class", "int32")) << name;
    }
}

TEST(ProjectionConstants, OtherConstantsTakeTheDefaultsPlaces) {
    // The pair is slope and offset of the radius: with 0.3 and 0.6 an elevation of atan(-10) gives
    // about 0.16, which lies inside the band. The same vertex is clamped to 0 under the defaults.
    Array ring = doubles({1, 2}, {0.3, 0.6});
    const double ahead = std::atan(1.0) * 0.3 + 0.6, low = std::atan(-10.0) * 0.3 + 0.6;
    expectColumns("mapRingScreen",
                  {
                      {0, 1, 0, 0, 0.6, 1},
                      {0, 1, 1, 0, ahead, 1},
                      {0, 1, -10, 0, low, 1}, /* below the default band, within this one */
                      {0, 1, 10, 0, 1, 0},
                      {0, 0, 0, NAN, NAN, 1},
                  },
                  {ring.get()});
    // With 3 and 1 the scale is 1 / (3r - z): z = 1 gives 0.5, z = 2.5 gives 2, past the rim of 1,
    // and z = 4 gives -1. The pair is a column here and a row above, so both layouts have to work.
    Array funnel = doubles({2, 1}, {3, 1});
    expectColumns("mapFunnelScreen",
                  {
                      {0, 1, 0, 0, 1.0 / 3, 1},
                      {0, 1, 1, 0, 0.5, 1},
                      {0, 1, 2.5, 0, 1, 0}, /* past the rim */
                      {0, 1, 4, 0, 1, 0},   /* negative scale */
                      {0, 0, -2, 0, 0, 1},
                  },
                  {funnel.get()});
}

TEST(ProjectionConstants, ExplicitDefaultsAndEmptyGiveTheOneInputBits) {
    const std::vector<double> eye = awkwardVertices();
    const int n = static_cast<int>(eye.size() / 3);
    Array ring = doubles({1, 2}, {0.4625, 0.4929}), funnel = doubles({2, 1}, {2.0349, 0.98988});
    // A focal of 1 multiplies the quotients without changing them, so the result must match a call
    // without a focal.
    Array focal = scalar(1), empty = doubles({0, 0});
    const std::vector<int> oneView{3, n}, twoViews{3, n, 2};
    // In the combined modules the curved pair comes second and the focal third. An empty second
    // input keeps the default pair while still allowing a focal after it. The rows hold bare
    // pointers to the arrays declared above.
    const struct {
        const char *name;
        std::vector<int> shape;
        std::vector<const mxArray *> constants;
    } calls[] = {
        {"mapPlanar", oneView, {focal.get()}},
        {"mapRingScreen", oneView, {ring.get()}},
        {"mapFunnelScreen", oneView, {funnel.get()}},
        {"mapPlanarRing", twoViews, {ring.get()}},
        {"mapPlanarRing", twoViews, {ring.get(), focal.get()}},
        {"mapPlanarRing", twoViews, {empty.get(), focal.get()}},
        {"mapPlanarFunnel", twoViews, {empty.get()}},
        {"mapPlanarFunnel", twoViews, {funnel.get(), focal.get()}},
    };
    for (const auto &c : calls) {
        ModuleUnderTest module(c.name);
        const std::vector<int> &shape = c.shape;
        EXPECT_SAME_BITS(project(module, eye, shape, c.constants), project(module, eye, shape))
            << c.name << " with " << c.constants.size() << " constants inputs";
    }
}

TEST(ProjectionConstants, CombinedSlicesEqualTheSingleModulesWithTheSameConstants) {
    const std::vector<double> eye = awkwardVertices();
    const int n = static_cast<int>(eye.size() / 3);
    std::mt19937_64 rng(12);
    // The curved constants may be negative or zero, but a focal must be positive, hence its
    // separate range starting at 0.1.
    std::uniform_real_distribution<double> value(-3, 3), focalValue(0.1, 5);
    ModuleUnderTest planar("mapPlanar");
    const struct {
        const char *combined, *curved;
    } pairs[] = {{"mapPlanarRing", "mapRingScreen"}, {"mapPlanarFunnel", "mapFunnelScreen"}};
    for (int draw = 0; draw < 4; ++draw) {
        Array curvedParams = doubles({1, 2}, {value(rng), value(rng)});
        Array focal = scalar(focalValue(rng));
        // mapPlanar takes the focal as its second input, whereas the combined modules below take
        // it as their third.
        const std::vector<double> flat = project(planar, eye, {3, n}, {focal.get()});
        for (const auto &p : pairs) {
            ModuleUnderTest combined(p.combined), curved(p.curved);
            const std::vector<double> both =
                project(combined, eye, {3, n, 2}, {curvedParams.get(), focal.get()});
            ASSERT_EQ(both.size(), 6u * n);
            EXPECT_SAME_BITS(std::vector<double>(both.begin(), both.begin() + 3 * n), flat)
                << p.combined << " slice 1, draw " << draw;
            // The curved module gets no focal, so equality also shows that the focal leaves the
            // second slice alone.
            EXPECT_SAME_BITS(std::vector<double>(both.begin() + 3 * n, both.end()),
                             project(curved, eye, {3, n}, {curvedParams.get()}))
                << p.combined << " slice 2, draw " << draw;
        }
    }
}

TEST(ProjectionConstants, BadConstantsRaiseNamedErrors) {
    Array good = doubles({3, 1}, {0, 1, 0}), pair = doubles({1, 2}, {1, 1});
    Array ints = int32s({1, 2}, {1, 1}), three = doubles({1, 3}, {1, 1, 1}), empty = doubles({0, 0});
    Array nan = doubles({1, 2}, {NAN, 1}), inf = doubles({2, 1}, {1, -INFINITY});
    Array zero = scalar(0), negative = scalar(-2), nanFocal = scalar(NAN), infFocal = scalar(INFINITY);
    // Positions in the messages count from 1, so the infinity in the second place is reported "at
    // 2". The integer array also has the wrong length for a focal, yet "class" is expected: the
    // type must be checked before the length.
    const struct {
        std::vector<const mxArray *> constants;
        const char *reason, *message;
    } curvedCases[] = {
        {{ints.get()}, "class", "int32"},
        {{three.get()}, "shape", "exactly 2 values, not 3"},
        {{nan.get()}, "value", "finite values, not nan at 1"},
        {{inf.get()}, "value", "not -inf at 2"},
    }, focalCases[] = {
        {{ints.get()}, "class", "int32"},
        {{pair.get()}, "shape", "exactly 1 value, not 2"},
        {{empty.get()}, "shape", "not 0"},
        {{zero.get()}, "value", "positive finite values, not 0"},
        {{negative.get()}, "value", "not -2"},
        {{nanFocal.get()}, "value", "not nan"},
        {{infFocal.get()}, "value", "not inf"},
    };
    for (const std::string name :
         {"mapRingScreen", "mapFunnelScreen", "mapPlanarRing", "mapPlanarFunnel"}) {
        ModuleUnderTest module(name);
        for (const auto &c : curvedCases) {
            // The vertices are valid, so the error can only come from the constants that follow.
            std::vector<const mxArray *> inputs{good.get()};
            inputs.insert(inputs.end(), c.constants.begin(), c.constants.end());
            EXPECT_TRUE(raised(module.call(1, inputs), name + ":" + c.reason, c.message)) << name;
        }
    }
    /* [] stands for the defaults only where a focal may follow */
    for (const std::string name : {"mapRingScreen", "mapFunnelScreen"}) {
        ModuleUnderTest module(name);
        EXPECT_TRUE(raised(module.call(1, {good.get(), empty.get()}), name + ":shape", "not 0"));
    }
    for (const std::string name : {"mapPlanar", "mapPlanarRing", "mapPlanarFunnel"}) {
        ModuleUnderTest module(name);
        for (const auto &c : focalCases) {
            std::vector<const mxArray *> inputs{good.get()};
            // The empty pair moves the focal to the third place, where the combined modules look
            // for it.
            if (name != "mapPlanar") inputs.push_back(empty.get());
            inputs.insert(inputs.end(), c.constants.begin(), c.constants.end());
            EXPECT_TRUE(raised(module.call(1, inputs), name + ":" + c.reason, c.message)) << name;
        }
    }
}

}  // namespace
