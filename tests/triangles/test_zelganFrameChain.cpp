/* zelganFrameChain against the chain of single modules it stands for: the
 * same bits for every rule and constant, awkward vertices, every thread
 * count; and the errors of calls outside its contract. */
#include <cmath>
#include <random>

#include "harness.h"

using namespace harness;

namespace {

/* A scene of n vertices (some at the viewer, behind it, far above, NaN or
 * infinite) and t triangles (2n unless given) joining neighbours, a few of
 * them disabled or with an enable byte of 2. */
struct Scene {
    // Triangles hold zero-based vertex indices, one column of three per triangle, and enabled has
    // one byte per triangle. The two counts repeat the array sizes because several single modules
    // take them as separate inputs.
    Array world, triangles, enabled;
    int vertices, triangleCount;
};

// The generator is seeded by the caller, so a failing scene can be built again. A negative t means
// twice n; zero is a real request for no triangles.
Scene randomScene(int n, unsigned seed, int t = -1) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-10, 10);
    const double special[] = {NAN, INFINITY, -INFINITY, 0.0, -0.0, 0.3, 1e300};
    std::vector<double> world(3 * (size_t)n);
    // About one coordinate in sixteen is an awkward value. The 0.3 among them equals the viewer's
    // x, which puts a vertex level with the viewer on that axis.
    for (double &x : world) x = rng() % 16 == 0 ? special[rng() % 7] : coordinate(rng);
    const double viewer[3] = {0.3, -0.2, 0.1}; /* where the poses below stand */
    // Up to three leading vertices are overwritten with the viewer's exact position, giving zero
    // offsets from it whatever was drawn before. The bound on n keeps smaller scenes within the
    // array.
    for (int k = 0; k < 3 && k < n; ++k)
        for (int c = 0; c < 3; ++c) world[3 * k + c] = viewer[c];
    if (t < 0) t = 2 * n;
    std::vector<int32_t> triangles(3 * (size_t)t);
    for (int k = 0; k < t; ++k) {
        // Two successive triangles share a corner and split one cell of a grid that is row
        // vertices wide. For n = 500 row is 40, so k = 0 gives (0, 1, 41) and k = 1 gives (0, 41,
        // 40). The lower limit of 1 serves n = 1, and the remainders wrap the last cells back to
        // valid indices.
        const int corner = k / 2, row = std::max(1, std::min(40, n / 2));
        triangles[3 * k] = corner % n;
        triangles[3 * k + 1] = (corner + 1 + (k % 2) * row) % n;
        triangles[3 * k + 2] = (corner + row + 1 - k % 2) % n;
    }
    std::vector<uint8_t> enabled(t);
    // One byte in ten is redrawn from 0, 1 and 2, so about one triangle in fifteen ends up with
    // something other than 1.
    for (uint8_t &e : enabled) e = rng() % 10 == 0 ? (uint8_t)(rng() % 3) : 1;
    return {doubles({3, n}, world), int32s({3, t}, triangles), logicals({1, t}, enabled), n, t};
}

/* The chain of single modules the frame chain stands for. */
class FrameChain : public ::testing::Test {
protected:
    ModuleUnderTest chain{"zelganFrameChain"};
    ModuleUnderTest eyeSpace{"zelganEyeSpace"}, planar{"mapPlanar"}, ring{"mapRingScreen"},
        funnel{"mapFunnelScreen"}, cull{"zelganFaceCull"}, nearest{"zelganFaceNearest"},
        sequence{"zelganFaceSequence"}, stamp{"zelganDepthStamp"};

    /* depthCoords and orderedTriangles as the single modules give them. */
    std::vector<Array> byModules(const Scene &s, const Array &pose, const std::vector<int> &rules,
                                 const std::vector<double> &constants) {
        // The first output feeds the projections; the second goes to both the nearest-first
        // ordering and the depth stamp. Failures are noted with EXPECT because ASSERT cannot be
        // used in a function that returns a value.
        auto eye = eyeSpace.call(2, {s.world.get(), pose.get()});
        EXPECT_FALSE(eye.raised) << eye.message;
        std::vector<double> screen;
        for (size_t v = 0; v < rules.size(); ++v) {
            // Any rule other than 1 or 2 falls to the funnel, so callers must pass rules from 1 to
            // 3.
            ModuleUnderTest &project = rules[v] == 1 ? planar : rules[v] == 2 ? ring : funnel;
            /* a view's NaN NaN asks for its projection's defaults */
            const bool own = !constants.empty() && !std::isnan(constants[2 * v]);
            // The flat projection takes one constant, so the second of its pair is dropped here;
            // the other two take both. The empty array of a view without constants is never passed
            // on.
            Array c = !own ? Array()
                           : rules[v] == 1 ? scalar(constants[2 * v])
                                           : doubles({1, 2}, {constants[2 * v], constants[2 * v + 1]});
            auto view = own ? project.call(1, {eye.outputs[0].get(), c.get()})
                            : project.call(1, {eye.outputs[0].get()});
            EXPECT_FALSE(view.raised) << view.message;
            // Views are appended whole, one after another, which is the column-major layout of the
            // 3 x n x views array built below.
            for (double x : doubleValues(view.outputs[0].get())) screen.push_back(x);
        }
        const int views = (int)rules.size();
        Array screenCoords = doubles({3, s.vertices, views}, screen);
        Array v = scalar(views), n = scalar(s.vertices), t = scalar(s.triangleCount);
        // Mind the order of the counts: culling takes views before vertices, while the depth stamp
        // takes vertices before views.
        auto visible = cull.call(1, {s.triangles.get(), screenCoords.get(), v.get(), n.get(), s.enabled.get()});
        // Two outputs are requested because the draw order is the second one.
        auto order = nearest.call(2, {eye.outputs[1].get(), s.triangles.get()});
        auto ordered = sequence.call(1, {visible.outputs[0].get(), t.get(), v.get(), order.outputs[1].get()});
        auto depth = stamp.call(1, {screenCoords.get(), eye.outputs[1].get(), n.get(), v.get()});
        EXPECT_FALSE(ordered.raised || depth.raised) << ordered.message << depth.message;
        // The arrays are moved in one by one, depth first, to match the order of the chain's two
        // outputs.
        std::vector<Array> result;
        result.push_back(std::move(depth.outputs[0]));
        result.push_back(std::move(ordered.outputs[0]));
        return result;
    }

    // Runs both routes on the same inputs and compares shape and content of both outputs. It
    // returns void so that ASSERT can leave before the outputs of a failed call are touched.
    void expectSameAsModules(const Scene &s, const Array &pose, const std::vector<int> &rules,
                             const std::vector<double> &constants = {}) {
        std::vector<Array> expected = byModules(s, pose, rules, constants);
        std::vector<double> ruleValues(rules.begin(), rules.end());
        Array r = doubles({1, (int)rules.size()}, ruleValues);
        // Constants have one column per view: {2.5, 0, 0.3, 0.6} gives the first view (2.5, 0) and
        // the second (0.3, 0.6). Without constants this array is not passed, and the chain is
        // called with five inputs instead of six.
        Array c = doubles({2, (int)rules.size()}, constants);
        auto got = constants.empty()
                       ? chain.call(2, {s.world.get(), pose.get(), s.triangles.get(), s.enabled.get(), r.get()})
                       : chain.call(2, {s.world.get(), pose.get(), s.triangles.get(), s.enabled.get(), r.get(), c.get()});
        ASSERT_FALSE(got.raised) << got.message;
        EXPECT_EQ(dims(got.outputs[0].get()), dims(expected[0].get()));
        // Bits are compared because the scenes contain NaN, which never equals itself, and signed
        // zeros, which compare equal although they differ.
        EXPECT_SAME_BITS(doubleValues(got.outputs[0].get()), doubleValues(expected[0].get()));
        EXPECT_EQ(dims(got.outputs[1].get()), dims(expected[1].get()));
        EXPECT_EQ(int32Values(got.outputs[1].get()), int32Values(expected[1].get()));
    }
};

TEST_F(FrameChain, EqualsTheSingleModulesForEveryRuleAndPose) {
    const Scene s = randomScene(500, 1);
    // The sets cover each rule alone, mixed orders and repeated rules. The last has eight views,
    // the most the chain accepts, since nine are refused further down.
    const std::vector<std::vector<int>> ruleSets = {{1}, {2}, {3}, {1, 2}, {1, 3}, {3, 1, 2}, {2, 2, 1, 3, 1, 2, 3, 1}};
    for (double heading : {0.7, 0.0, -0.0, (double)NAN}) {
        // The position repeats the viewer in randomScene; if the two drift apart, the leading
        // vertices no longer coincide with the viewer.
        Array pose = doubles({1, 4}, {0.3, -0.2, 0.1, heading});
        for (const auto &rules : ruleSets) {
            SCOPED_TRACE(::testing::Message() << "heading " << heading << ", " << rules.size() << " views");
            expectSameAsModules(s, pose, rules);
        }
    }
}

/* Scenes of fewer triangles than vertices, down to none and one. */
TEST_F(FrameChain, EqualsTheSingleModulesWhereVerticesOutnumberTriangles) {
    // The last scene has exactly as many triangles as vertices, the edge between this case and the
    // default of twice as many.
    Array pose = doubles({1, 4}, {0.3, -0.2, 0.1, 0.4});
    for (int t : {0, 1, 250, 500})
        expectSameAsModules(randomScene(500, 4, t), pose, {1, 2});
}

TEST_F(FrameChain, EqualsTheSingleModulesWithConstants) {
    const Scene s = randomScene(300, 2);
    Array pose = doubles({1, 4}, {0.3, -0.2, 0.1, 1.1});
    expectSameAsModules(s, pose, {1, 2}, {2.5, 0, 0.3, 0.6});
    // The second view is flat, so its -4 must have no effect: the single-module route drops it,
    // and the chain has to give the same bits.
    expectSameAsModules(s, pose, {3, 1}, {1.5, 0.7, 0.25, -4});
    // The NaN pairs ask for defaults in the first and third views while the second keeps its own
    // constants, so the choice has to be made per view.
    expectSameAsModules(s, pose, {1, 2, 3}, {NAN, NAN, 0.3, 0.6, NAN, NAN});
}

TEST_F(FrameChain, SameBitsForEveryThreadCount) {
    const Scene s = randomScene(70000, 3); /* above the size where its loops split */
    Array pose = doubles({1, 4}, {0.3, -0.2, 0.1, 0.4});
    for (const char *setting : kThreadSettings) {
        // The reference is computed again in each pass, so the single modules and the chain run
        // under the same setting.
        ThreadSetting threads(setting);
        SCOPED_TRACE(::testing::Message() << "ZELGAN_THREADS=" << setting);
        expectSameAsModules(s, pose, {1, 2});
    }
}

// With no triangles, 0 x 0 arrays are accepted for both indices and flags. The results still keep
// their leading 3 and the two views, as 3 x N x 2 and 3 x 0 x 2.
TEST_F(FrameChain, EmptyScenesGiveEmptyArrays) {
    Array pose = doubles({1, 4}, {0, 0, 0, 0});
    Array rules = doubles({1, 2}, {1, 2});
    Array noVertices = doubles({3, 0}), noTriangles = int32s({0, 0}), noFlags = logicals({0, 0});
    Array oneVertex = doubles({3, 1}, {0, 1, 0});
    // Pointers are listed so that the loop refers to the arrays above instead of needing copies.
    for (const Array *world : {&noVertices, &oneVertex}) {
        auto r = chain.call(2, {world->get(), pose.get(), noTriangles.get(), noFlags.get(), rules.get()});
        ASSERT_FALSE(r.raised) << r.message;
        EXPECT_EQ(dims(r.outputs[0].get()), (std::vector<int>{3, (int)mxGetN(world->get()), 2}));
        EXPECT_EQ(dims(r.outputs[1].get()), (std::vector<int>{3, 0, 2}));
    }
}

// The rows start from one small valid call and spoil a single input or leave it out. Reported
// positions are one-based while the vertex indices themselves are zero-based, so "(2, 1) is 3"
// means the second corner of the first triangle.
TEST_F(FrameChain, OutOfContractCallsRaiseNamedErrors) {
    Array world = doubles({3, 3}, {0, 1, 0, 1, 1, 0, 0, 2, 1});
    Array pose = doubles({1, 4}, {0, 0, 0, 0});
    Array triangles = int32s({3, 1}, {0, 1, 2});
    Array enabled = logicals({1, 1}, {1});
    Array rules = doubles({1, 2}, {1, 2});
    Array twoRows = doubles({2, 3}), shortPose = doubles({1, 3}), singlePose = singles({1, 4});
    // Three vertices make 3 the smallest index that is out of range, which pins the upper limit
    // exactly.
    Array doubleTriangles = doubles({3, 1}, {0, 1, 2}), badIndex = int32s({3, 1}, {0, 3, 2});
    Array negativeIndex = int32s({3, 1}, {0, 1, -1}), flagsAsDoubles = doubles({1, 1}, {1});
    Array noFlags = logicals({0, 0}), noRules = doubles({0, 0}), nineRules = doubles({1, 9});
    Array ruleFour = doubles({1, 2}, {1, 4}), ruleHalf = doubles({1, 1}, {1.5});
    Array ruleNaN = doubles({1, 1}, {NAN}), int32Rules = int32s({1, 2}, {1, 2});
    Array threeConstants = doubles({1, 3}), infiniteConstant = doubles({2, 2}, {1, 0, INFINITY, 0});
    // The first column belongs to the flat view under rules {1, 2}, so its focal is 0 and the
    // message points at (1, 1).
    Array zeroFocal = doubles({2, 2}, {0, 0, 0.4, 0.5}), singleConstants = singles({2, 2});
    // A view may have NaN in both rows, which asks for defaults; the second view here mixes 0.4
    // with NaN and must be refused.
    Array halfNaN = doubles({2, 2}, {1, 0, 0.4, NAN});
    const struct {
        // A vector, since the rows pass four, five or six inputs. It borrows its pointers, so the
        // arrays above must outlive the table.
        std::vector<const mxArray *> inputs;
        const char *id, *fragment;
    } cases[] = {
        {{world.get(), pose.get(), triangles.get(), enabled.get()}, "zelganFrameChain:arguments", "viewRules"},
        {{twoRows.get(), pose.get(), triangles.get(), enabled.get(), rules.get()}, "zelganFrameChain:shape", "worldVertices"},
        {{world.get(), shortPose.get(), triangles.get(), enabled.get(), rules.get()}, "zelganFrameChain:shape", "viewerPose"},
        {{world.get(), singlePose.get(), triangles.get(), enabled.get(), rules.get()}, "zelganFrameChain:class", "viewerPose"},
        {{world.get(), pose.get(), doubleTriangles.get(), enabled.get(), rules.get()}, "zelganFrameChain:class", "sceneTriangles"},
        {{world.get(), pose.get(), triangles.get(), flagsAsDoubles.get(), rules.get()}, "zelganFrameChain:class", "triangleEnabled"},
        {{world.get(), pose.get(), triangles.get(), noFlags.get(), rules.get()}, "zelganFrameChain:shape", "triangleEnabled"},
        {{world.get(), pose.get(), triangles.get(), enabled.get(), noRules.get()}, "zelganFrameChain:shape", "viewRules"},
        {{world.get(), pose.get(), triangles.get(), enabled.get(), nineRules.get()}, "zelganFrameChain:shape", "viewRules"},
        {{world.get(), pose.get(), triangles.get(), enabled.get(), int32Rules.get()}, "zelganFrameChain:class", "viewRules"},
        {{world.get(), pose.get(), triangles.get(), enabled.get(), ruleFour.get()}, "zelganFrameChain:value", "(viewRules) must hold rules 1 (flat screen), 2 (toroidal screen) or 3 (conical mirror), not 4 at 2"},
        {{world.get(), pose.get(), triangles.get(), enabled.get(), ruleHalf.get()}, "zelganFrameChain:value", "not 1.5 at 1"},
        {{world.get(), pose.get(), triangles.get(), enabled.get(), ruleNaN.get()}, "zelganFrameChain:value", "(viewRules) must hold rules"},
        {{world.get(), pose.get(), triangles.get(), enabled.get(), rules.get(), threeConstants.get()}, "zelganFrameChain:shape", "viewConstants"},
        {{world.get(), pose.get(), triangles.get(), enabled.get(), rules.get(), singleConstants.get()}, "zelganFrameChain:class", "viewConstants"},
        {{world.get(), pose.get(), triangles.get(), enabled.get(), rules.get(), infiniteConstant.get()}, "zelganFrameChain:value", "viewConstants"},
        {{world.get(), pose.get(), triangles.get(), enabled.get(), rules.get(), halfNaN.get()}, "zelganFrameChain:value", "or NaN in both rows of a view"},
        {{world.get(), pose.get(), triangles.get(), enabled.get(), rules.get(), zeroFocal.get()}, "zelganFrameChain:value", "(viewConstants) must hold a focal above 0 for each flat view, not 0 at (1, 1)"},
        {{world.get(), pose.get(), badIndex.get(), enabled.get(), rules.get()}, "zelganFrameChain:index", "sceneTriangles(2, 1) is 3"},
        {{world.get(), pose.get(), negativeIndex.get(), enabled.get(), rules.get()}, "zelganFrameChain:index", "sceneTriangles(3, 1) is -1"},
    };
    for (const auto &c : cases) {
        auto r = chain.call(2, c.inputs);
        EXPECT_TRUE(raised(r, c.id, c.fragment)) << c.id << " / " << c.fragment;
    }
}

}  // namespace
