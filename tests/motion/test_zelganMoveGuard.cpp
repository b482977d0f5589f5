/* zelganMoveGuard through the own host: the two modes in worked situations, a long random walk
 * in a closed maze, the outputs it creates and the errors it raises. */
#include <array>
#include <cmath>
#include <random>
#include <string>

#include "geometry.h"
#include "harness.h"

using namespace harness;

namespace {

using Line = std::array<double, 4>; /* a wall's centre line: x1, y1, x2, y2 */

/* Outlines of walls as callers build them: border segments moved by the radius to each side of
 * the centre line, end caps of that radius. */
struct Outlines {
    Array endpoints, radius2, angle, border1, border2;
};

Outlines outlines(const std::vector<Line> &lines, double radius) {
    const int w = static_cast<int>(lines.size());
    std::vector<double> ends(4 * w), r2(w, radius * radius), angles(w), b1(4 * w), b2(4 * w);
    for (int i = 0; i < w; ++i) {
        const Line &l = lines[i];
        const double dx = l[2] - l[0], dy = l[3] - l[1], len = std::hypot(dx, dy);
        const double sx = len > 0 ? -dy * (radius / len) : 0, sy = len > 0 ? dx * (radius / len) : 0;
        angles[i] = std::atan2(dy, dx);
        const double shift[4] = {sx, sy, sx, sy};
        for (int j = 0; j < 4; ++j) {
            ends[j * w + i] = l[j];
            b1[j * w + i] = l[j] + shift[j];
            b2[j * w + i] = l[j] - shift[j];
        }
    }
    return {doubles({w, 4}, ends), doubles({w, 1}, r2), doubles({w, 1}, angles),
            doubles({w, 4}, b1), doubles({w, 4}, b2)};
}

/* Distance from point p to the segment of a centre line. */
double distanceToLine(const double *p, const Line &l) {
    const double dx = l[2] - l[0], dy = l[3] - l[1], len2 = dx * dx + dy * dy;
    double s = len2 > 0 ? ((p[0] - l[0]) * dx + (p[1] - l[1]) * dy) / len2 : 0;
    s = std::fmin(1.0, std::fmax(0.0, s));
    return std::hypot(p[0] - (l[0] + s * dx), p[1] - (l[1] + s * dy));
}

struct Move {
    double dx, dy;
    bool collision;
};

/* The eight inputs in their order. */
std::vector<const mxArray *> inputs(const Array &pos, const Array &dp, const Outlines &walls,
                                    const Array &dpResolution) {
    return {pos.get(),          dp.get(),           walls.endpoints.get(), walls.radius2.get(),
            walls.angle.get(),  walls.border1.get(), walls.border2.get(),   dpResolution.get()};
}

class MoveGuard : public ::testing::Test {
protected:
    ModuleUnderTest module{"zelganMoveGuard"};

    /* One call asking for both outputs. */
    Move move(const Outlines &walls, double x, double y, double dx, double dy,
              double dpResolution) {
        Array pos = doubles({1, 2}, {x, y});
        Array dp = doubles({1, 2}, {dx, dy});
        Array resolution = scalar(dpResolution);
        auto r = module.call(2, inputs(pos, dp, walls, resolution));
        EXPECT_FALSE(r.raised) << r.message;
        if (r.raised) return {NAN, NAN, false};
        EXPECT_EQ(dims(r.outputs[0].get()), (std::vector<int>{1, 2}));
        EXPECT_EQ(dims(r.outputs[1].get()), (std::vector<int>{1, 1}));
        EXPECT_EQ(mxGetClassID(r.outputs[1].get()), mxLOGICAL_CLASS);
        const auto out = doubleValues(r.outputs[0].get());
        return {out[0], out[1], *static_cast<mxLogical *>(mxGetData(r.outputs[1].get())) != 0};
    }
};

/* A long wall along the x axis; its outline's near border lies at y = 0.5. */
const std::vector<Line> kLongWall = {{-100, 0, 100, 0}};

TEST_F(MoveGuard, WithoutWallsTheStepIsTakenUnlessNegligible) {
    Outlines none = outlines({}, 0.5);
    struct Case {
        double dx, dy, dpResolution, wantX, wantY;
    } cases[] = {
        /* taken as (pos + dp) - pos */
        {0.7, -0.3, 0.1, (0.1 + 0.7) - 0.1, (0.2 + -0.3) - 0.2},
        {0.7, -0.3, INFINITY, (0.1 + 0.7) - 0.1, (0.2 + -0.3) - 0.2},
        {0.7, -0.3, NAN, (0.1 + 0.7) - 0.1, (0.2 + -0.3) - 0.2},
        {1e-4, 2e-3, 0.1, (0.1 + 1e-4) - 0.1, (0.2 + 2e-3) - 0.2},
        /* both components at most the standoff: not taken in stepping mode only */
        {1e-3, -1e-3, 0.1, 0, 0},
        {1e-3, -1e-3, -INFINITY, (0.1 + 1e-3) - 0.1, (0.2 + -1e-3) - 0.2},
        {0, 0, 0.1, 0, 0},
        {0, 0, INFINITY, 0, 0},
    };
    for (const Case &c : cases) {
        Move m = move(none, 0.1, 0.2, c.dx, c.dy, c.dpResolution);
        EXPECT_SAME_BITS((std::vector<double>{m.dx, m.dy}), (std::vector<double>{c.wantX, c.wantY}))
            << "step (" << c.dx << ", " << c.dy << "), dpResolution " << c.dpResolution;
        EXPECT_FALSE(m.collision);
    }
}

TEST_F(MoveGuard, HeadOnStopsAStandoffShortWithoutSidewaysMotion) {
    /* the same wall along x and along y, met from either side */
    const double resolution = 0.1, standoff = 0.001;
    Outlines alongX = outlines(kLongWall, 0.5);
    Outlines alongY = outlines({{0, -100, 0, 100}}, 0.5);
    for (double side : {1.0, -1.0}) {
        Move m = move(alongX, 0.3, 2 * side, 0, -3 * side, resolution);
        EXPECT_TRUE(sameBits(m.dx, 0.0));
        EXPECT_NEAR(2 * side + m.dy, (0.5 + standoff) * side, 1e-12);
        EXPECT_TRUE(m.collision);
        m = move(alongY, 2 * side, 0.3, -3 * side, 0, resolution);
        EXPECT_TRUE(sameBits(m.dy, 0.0));
        EXPECT_NEAR(2 * side + m.dx, (0.5 + standoff) * side, 1e-12);
        EXPECT_TRUE(m.collision);
    }
}

TEST_F(MoveGuard, ObliqueStepSlidesAlongTheWallInSlices) {
    const double resolution = 0.1, standoff = 0.001;
    Outlines wall = outlines(kLongWall, 0.5);
    /* along-to-across ratio 0.75: the whole along part is taken, the point ends on the near
     * side within the standoff */
    Move m = move(wall, 0, 2, 3, -4, resolution);
    EXPECT_TRUE(m.collision);
    EXPECT_NEAR(m.dx, 3, standoff);
    EXPECT_GE(2 + m.dy, 0.5);
    EXPECT_LE(2 + m.dy, 0.5 + standoff + 1e-12);
    /* ratio 0.02, the other way along: slices of twice the standoff, all taken */
    m = move(wall, 0, 2, -0.08, -4, resolution);
    EXPECT_NEAR(m.dx, -0.08, standoff);
    /* ratio 0.005: every slice's sideways part is below the standoff and dropped, so the point
     * moves along the wall only while approaching it */
    m = move(wall, 0, 2, 0.02, -4, resolution);
    const double approach = (1.5 - standoff) / 4;
    EXPECT_NEAR(m.dx, 0.02 * approach, 1e-12);
    EXPECT_NEAR(2 + m.dy, 0.5 + standoff, 1e-12);
    EXPECT_TRUE(m.collision);
}

TEST_F(MoveGuard, PastTheWallsEndTheStepGoesOnInItsOwnDirection) {
    /* a short wall from (-1, 0) to (1, 0): the slide carries the point past its end cap, after
     * which the rest of the step continues down to the right */
    Outlines wall = outlines({{-1, 0, 1, 0}}, 0.1);
    Move m = move(wall, 0.5, 1, 1.5, -3, 0.05);
    EXPECT_TRUE(m.collision);
    const double end[2] = {0.5 + m.dx, 1 + m.dy};
    EXPECT_LT(end[1], -0.5);
    EXPECT_GT(end[0], 1.0);
    EXPECT_GE(distanceToLine(end, {-1, 0, 1, 0}), 0.1);
}

TEST_F(MoveGuard, InACornerOnlyTheApproachIsTaken) {
    /* wall A along y = 0 up to the origin, wall B along x = 0 up from it */
    const double standoff = 0.001;
    Outlines corner = outlines({{-10, 0, 0, 0}, {0, 0, 0, 10}}, 0.5);
    const double dx = 2.96, dy = -3; /* meets A at x = -0.52, one slice short of B */
    Move m = move(corner, -2, 2, dx, dy, 0.1);
    EXPECT_TRUE(m.collision);
    EXPECT_NEAR(m.dx * dy - m.dy * dx, 0, 1e-12); /* along dp only */
    EXPECT_GE(2 + m.dy, 0.5);
    EXPECT_LE(2 + m.dy, 0.5 + standoff + 1e-12);
}

TEST_F(MoveGuard, AnOutlineHoldsAPointStartingInsideIt) {
    const double standoff = 0.001;
    Outlines wall = outlines({{-2, 0, 2, 0}}, 0.5);
    /* between the borders, upwards: stopped a standoff short of border1 from inside */
    Move m = move(wall, 0, 0.2, 0, 1, 0.1);
    EXPECT_TRUE(m.collision);
    EXPECT_NEAR(0.2 + m.dy, 0.5 - standoff, 1e-12);
    /* inside the end cap, outwards along x: stopped short of where it leaves the cap */
    m = move(wall, 2.2, 0, 1, 0, 0.1);
    EXPECT_TRUE(m.collision);
    EXPECT_NEAR(2.2 + m.dx, 2.5 - standoff, 1e-12);
    EXPECT_TRUE(sameBits(m.dy, 0.0));
}

TEST_F(MoveGuard, PlainSlidingTurnsTheWholeStepWithoutApproaching) {
    Outlines wall = outlines(kLongWall, 0.5);
    for (double resolution : {INFINITY, -INFINITY, NAN}) {
        Move m = move(wall, 0.3, 2, 0, -3, resolution);
        EXPECT_SAME_BITS((std::vector<double>{m.dx, m.dy}), (std::vector<double>{0, 0}));
        EXPECT_TRUE(m.collision);
        m = move(wall, 0.3, 2, 0.75, -3, resolution);
        EXPECT_SAME_BITS((std::vector<double>{m.dx, m.dy}),
                         (std::vector<double>{(0.3 + 0.75) - 0.3, 0}));
        EXPECT_TRUE(m.collision);
    }
}

/* A closed maze: an outer box, inner walls with free ends, a diagonal, a post, and a closed
 * room that the walk starts outside of. */
const std::vector<Line> kMaze = {
    {0, 0, 8, 0}, {8, 0, 8, 8}, {8, 8, 0, 8}, {0, 8, 0, 0},          /* outer box */
    {2, 0, 2, 4}, {4, 2, 4, 3.5}, {6, 0, 6, 2}, {2, 6, 4.5, 6},       /* inner walls */
    {6, 4, 8, 4}, {0.8, 5.2, 1.6, 6.7}, {7, 1, 5.2, 2.6},             /* ... and diagonals */
    {3, 7, 3, 7},                                                     /* a post */
    {4.5, 4.5, 5.5, 4.5}, {5.5, 4.5, 5.5, 5.5}, {5.5, 5.5, 4.5, 5.5}, /* the closed room */
    {4.5, 5.5, 4.5, 4.5},
};

/* The stepping and plain sliding rules written out over every wall, as moveGuardReference.m
 * does in Octave, from the geometry routines: what the module must return bit for bit while
 * it searches only the walls within reach. */
Move everyWall(const Outlines &walls, double x, double y, double dx, double dy, double res) {
    const size_t count = mxGetM(walls.endpoints.get());
    const double *e = mxGetPr(walls.endpoints.get()), *r2 = mxGetPr(walls.radius2.get());
    const double *a = mxGetPr(walls.angle.get()), *b1 = mxGetPr(walls.border1.get()),
                 *b2 = mxGetPr(walls.border2.get());
    double p[2] = {x, y}, rest[2] = {dx, dy}, turned[2];
    bool met = false;
    if (!std::isfinite(res)) {
        met = detectCollision(p, rest, count, e, r2, a, b1, b2, 0.0, turned, 50);
        return {turned[0] * 1.0 + x - x, turned[1] * 1.0 + y - y, met};
    }
    const double standoff = 0.01 * res, heading = std::atan2(dy, dx);
    while (std::fabs(rest[0]) > standoff || std::fabs(rest[1]) > standoff) {
        double t, hitAngle = 0.0, tangent[2];
        if (!nearestIntersection(p, rest, count, e, r2, a, b1, b2, t, hitAngle, tangent)) {
            addTo(2, p, rest, 1.0);
            break;
        }
        const double across = std::fabs(std::sin(heading - hitAngle)) * norm(2, rest);
        const double u = t - standoff / across;
        double h = 1.0;
        if (u > 0.0) {
            addTo(2, p, rest, u);
            h = 1.0 - u;
        }
        const double f = res / across < h ? res / across : h;
        double slice[2];
        copyTo(2, slice, tangent, dot(2, rest, tangent) * f);
        detectCollision(p, slice, count, e, r2, a, b1, b2, standoff, turned, 50);
        addTo(2, p, turned, 1.0);
        multiplyTo(2, rest, h - f);
        met = true;
    }
    return {p[0] - x, p[1] - y, met};
}

/* Walls all round the maze, beyond its outer wall, where a walk inside never meets them: a
 * grid of unit walls, and diagonals on the lines of the maze's diagonals and corners. */
std::vector<Line> beyondTheMaze() {
    std::vector<Line> lines;
    for (int i = -6; i < 14; ++i)
        for (int j = -6; j < 14; ++j) {
            if (i >= -1 && i <= 8 && j >= -1 && j <= 8) continue;
            lines.push_back({double(i), double(j), i + 1.0, double(j)});
            if ((i + j) % 3 == 0) lines.push_back({double(i), double(j), double(i), j + 1.0});
        }
    for (double k : {-6.0, -3.0, 10.0, 13.0}) {
        lines.push_back({k, k, k + 1, k + 1});
        lines.push_back({k, 8 - k, k + 1, 7 - k});
        lines.push_back({7 + (k - 7) * 0.9, 1 - (k - 7) * 0.8, 7 + (k - 6) * 0.9, 1 - (k - 6) * 0.8});
    }
    return lines;
}

TEST_F(MoveGuard, RandomWalkInAClosedMazeNeverLeavesIt) {
    const double radius = 0.2, resolution = 0.05;
    Outlines maze = outlines(kMaze, radius);
    /* with many more walls beyond it, every step gives the maze's own result */
    std::vector<Line> crowded = kMaze, beyond = beyondTheMaze();
    crowded.insert(crowded.begin() + 6, beyond.begin(), beyond.end());
    ASSERT_GT(crowded.size(), 400u);
    Outlines crowdedMaze = outlines(crowded, radius);
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> unit(0, 1);
    double pos[2] = {1, 1};
    int collisions = 0;
    for (int step = 0; step < 100000; ++step) {
        const double heading = 2 * M_PI * unit(rng);
        double length = unit(rng) < 0.8 ? 0.3 * unit(rng) : 2 * unit(rng);
        if (step % 97 == 0) length = 0;
        double dx = length * std::cos(heading), dy = length * std::sin(heading);
        if (step % 5 == 0) (step % 2 ? dx : dy) = 0; /* head-on onto the axis-aligned walls */
        const double res = step % 10 == 3 ? INFINITY : resolution;
        Move m = move(crowdedMaze, pos[0], pos[1], dx, dy, res);
        const Move want = everyWall(maze, pos[0], pos[1], dx, dy, res);
        ASSERT_TRUE(sameBits(m.dx, want.dx) && sameBits(m.dy, want.dy) &&
                    m.collision == want.collision)
            << "step " << step;
        collisions += m.collision;
        pos[0] += m.dx;
        pos[1] += m.dy;
        /* never inside an outline, up to rounding: no wall is ever passed through */
        for (size_t w = 0; w < kMaze.size(); ++w)
            ASSERT_GT(distanceToLine(pos, kMaze[w]), radius - 1e-9)
                << "step " << step << " ends inside the outline of wall " << w << " at (" << pos[0]
                << ", " << pos[1] << ")";
        ASSERT_TRUE(pos[0] > 0 && pos[0] < 8 && pos[1] > 0 && pos[1] < 8) << "step " << step;
        ASSERT_FALSE(pos[0] > 4.5 && pos[0] < 5.5 && pos[1] > 4.5 && pos[1] < 5.5)
            << "step " << step << " entered the closed room";
    }
    EXPECT_GT(collisions, 10000); /* the walk did meet the walls, often */
}

TEST_F(MoveGuard, CreatesOnlyTheOutputsAskedFor) {
    Outlines wall = outlines(kLongWall, 0.5);
    Array pos = doubles({2, 1}, {0.5, 2});
    Array dp = doubles({1, 4}, {1, -1, 7, 7});
    Array column = doubles({3, 1}, {1, -1, 7});
    Array resolution = scalar(0.1);
    auto r = module.call(0, inputs(pos, dp, wall, resolution));
    ASSERT_FALSE(r.raised) << r.message;
    ASSERT_EQ(r.outputs.size(), 1u);
    EXPECT_EQ(r.outputs[0], nullptr);
    r = module.call(1, inputs(pos, dp, wall, resolution));
    ASSERT_EQ(r.outputs.size(), 1u);
    EXPECT_EQ(dims(r.outputs[0].get()), (std::vector<int>{1, 4}));
    const auto out = doubleValues(r.outputs[0].get());
    EXPECT_SAME_BITS((std::vector<double>{out[2], out[3]}), (std::vector<double>{0, 0}));
    r = module.call(2, inputs(pos, column, wall, resolution));
    EXPECT_EQ(dims(r.outputs[0].get()), (std::vector<int>{3, 1}));
    EXPECT_EQ(doubleValues(r.outputs[0].get())[2], 0.0);
    EXPECT_EQ(dims(r.outputs[1].get()), (std::vector<int>{1, 1}));
}

TEST_F(MoveGuard, WrongInputCountRaisesTheUsageMessage) {
    Array a = scalar(1);
    const std::string usage =
        "[dp, collision] = zelganMoveGuard(pos, dp, endpoints, radius2, angle, border1, border2, "
        "dpResolution)";
    for (int count : {0, 7, 9}) {
        std::vector<const mxArray *> given(count, a.get());
        auto r = module.call(2, given);
        EXPECT_TRUE(raised(r, "zelganMoveGuard:arguments"));
        EXPECT_EQ(r.message, "Invalid number of arguments " + std::to_string(count) +
                                 " != 8, syntax should be: " + usage);
        EXPECT_EQ(r.outputs[0], nullptr);
    }
}

TEST_F(MoveGuard, OutOfContractCallsRaiseNamedErrors) {
    Outlines two = outlines({{0, 0, 1, 0}, {0, 1, 1, 1}}, 0.1);
    Outlines one = outlines({{0, 0, 1, 0}}, 0.1);
    Array pos = doubles({1, 2}, {0.5, 0.5}), dp = doubles({1, 2}, {0.1, 0});
    Array res = scalar(0.1);
    Array oneValue = doubles({1, 1}, {0.5}), empty = doubles({0, 0});
    Array threeColumns = doubles({2, 3}), shortValues = doubles({1, 1}, {0.01});
    Array singlePos = singles({1, 2}), intDp = int32s({1, 2}), flag = logicals({1, 1}, {1});
    Array zero = scalar(0), negativeZero = scalar(-0.0), negative = scalar(-0.5);
    Array underflowing = scalar(4e-323); /* its hundredth, the standoff, is 0 */
    /* a step of more than 5e4 slices times walls would hold the host for seconds */
    Array hugeDp = doubles({1, 2}, {1e300, 0}), tinyResolution = scalar(1e-12);
    struct Case {
        int position; /* zero-based input replaced */
        const mxArray *input;
        const char *id, *fragment;
    } cases[] = {
        {0, oneValue.get(), "shape", "pos"},
        {1, oneValue.get(), "shape", "dp"},
        {1, empty.get(), "shape", "dp"},
        {2, threeColumns.get(), "shape", "4 columns"},
        {3, shortValues.get(), "shape", "radius2"},
        {4, shortValues.get(), "shape", "angle"},
        {5, one.border1.get(), "shape", "border1"},
        {6, threeColumns.get(), "shape", "border2"},
        {6, one.border2.get(), "shape", "border2"},
        {7, empty.get(), "shape", "dpResolution"},
        {7, zero.get(), "value", "positive"},
        {7, negativeZero.get(), "value", "positive"},
        {7, negative.get(), "value", "-0.5"},
        {7, underflowing.get(), "value", "hundredth"},
        {1, hugeDp.get(), "value", "slices"},
        {7, tinyResolution.get(), "value", "slices"},
        {0, singlePos.get(), "class", "single"},
        {1, intDp.get(), "class", "int32"},
        {7, flag.get(), "class", "logical"},
    };
    for (const Case &c : cases) {
        std::vector<const mxArray *> in = inputs(pos, dp, two, res);
        in[c.position] = c.input;
        auto r = module.call(2, in);
        EXPECT_TRUE(raised(r, std::string("zelganMoveGuard:") + c.id, c.fragment))
            << "input " << c.position + 1;
        EXPECT_EQ(r.outputs[0], nullptr);
    }
    /* no walls at all: any empty arrays will do */
    auto r = module.call(2, {pos.get(), dp.get(), empty.get(), empty.get(), empty.get(),
                             empty.get(), empty.get(), res.get()});
    EXPECT_FALSE(r.raised) << r.message;
}

/* Every slice tests every wall it searches, up to 51 times in a corner: a fuzzed step of
 * 25 000 slices against 5 walls held the host for seconds.  The bound counts slices times the
 * walls within the step's reach. */
TEST_F(MoveGuard, BoundsSlicesTimesWallsWithinReach) {
    Array pos = doubles({1, 2}, {0.5, 0.5}), dp = doubles({1, 2}, {0, 0.45});
    Array resolution = scalar(1e-5); /* 45 000 slices */
    Outlines two = outlines({{0, 0, 1, 0}, {0, 1, 1, 1}}, 0.1);
    Outlines one = outlines({{0, 1, 1, 1}}, 0.1);
    Outlines farAway = outlines({{0, 5, 1, 5}, {0, 6, 1, 6}, {5, 0, 5, 1}}, 0.1);
    EXPECT_TRUE(raised(module.call(2, inputs(pos, dp, two, resolution)), "zelganMoveGuard:value",
                       "along the 2 walls within its reach"));
    for (const Outlines *walls : {&one, &farAway}) {
        auto r = module.call(2, inputs(pos, dp, *walls, resolution));
        EXPECT_FALSE(r.raised) << r.message;
    }
}

/* Wall centre lines on the edges of an n x n grid of unit cells, each edge taken with the
 * given chance, plus posts and diagonals inside some cells. */
std::vector<Line> gridMaze(int n, double chance, std::mt19937_64 &rng) {
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Line> lines;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j < n; ++j) {
            if (unit(rng) < chance) lines.push_back({double(j), double(i), j + 1.0, double(i)});
            if (unit(rng) < chance) lines.push_back({double(i), double(j), double(i), j + 1.0});
            if (unit(rng) < 0.03) lines.push_back({i + 0.5, j + 0.5, i + 0.5, j + 0.5});
            if (unit(rng) < 0.03) lines.push_back({i + 0.2, j + 0.3, i + 0.9, j + 0.7});
        }
    return lines;
}

/* Rows made awkward for a search: values that are not finite or huge, tiny and zero-length
 * segments, a border exactly on an axis, caps of negative, undefined or huge squared radius. */
void spoil(Outlines &walls, std::mt19937_64 &rng) {
    const int w = static_cast<int>(mxGetM(walls.endpoints.get()));
    double *e = mxGetPr(walls.endpoints.get()), *r2 = mxGetPr(walls.radius2.get());
    double *b1 = mxGetPr(walls.border1.get()), *b2 = mxGetPr(walls.border2.get());
    std::uniform_int_distribution<int> row(0, w - 1), column(0, 3);
    const double awkward[] = {double(NAN), double(INFINITY), -double(INFINITY), 1e70, -1e61, 1e-70, 0.0};
    for (double value : awkward) {
        e[column(rng) * w + row(rng)] = value;
        b1[column(rng) * w + row(rng)] = value;
        b2[column(rng) * w + row(rng)] = value;
    }
    for (double value : {double(NAN), -0.04, 1e130, double(INFINITY)}) r2[row(rng)] = value;
    for (int k = 0; k < 4; ++k) {
        const int i = row(rng);
        b1[2 * w + i] = b1[i] + (k < 2 ? 0.0 : 1e-70); /* zero or tiny length */
        b1[3 * w + i] = b1[w + i];
        b2[w + i] = b2[3 * w + i] = 0.0; /* along the x axis */
    }
}

TEST_F(MoveGuard, SearchingOnlyWallsWithinReachKeepsEveryResult) {
    std::mt19937_64 rng(29);
    std::uniform_real_distribution<double> unit(0, 1);
    const double resolutions[] = {0.05, 0.02, 3e-3, INFINITY, NAN};
    int collisions = 0;
    for (int scene = 0; scene < 8; ++scene) {
        const int n = 12 + 3 * scene;
        std::vector<Line> lines = gridMaze(n, 0.6, rng);
        Outlines walls = outlines(lines, 0.2);
        if (scene % 2) spoil(walls, rng);
        const double *b1 = mxGetPr(walls.border1.get());
        const int w = static_cast<int>(lines.size());
        for (int call = 0; call < 150; ++call) {
            double x = n * unit(rng), y = n * unit(rng);
            const double heading = 2 * M_PI * unit(rng), length = 2.5 * unit(rng) * unit(rng);
            double dx = length * std::cos(heading), dy = length * std::sin(heading);
            const double res = resolutions[call % 5];
            if (call % 7 == 1) dy = 0; /* along a row of walls */
            if (call % 7 == 2) { /* from a border's line, along it */
                const int i = call % w;
                const double ex = b1[2 * w + i] - b1[i], ey = b1[3 * w + i] - b1[w + i];
                x = b1[i] - 3 * ex;
                y = b1[w + i] - 3 * ey;
                dx = 1.5 * ex;
                dy = 1.5 * ey;
            }
            if (call % 31 == 3) x += 1e61; /* beyond the magnitudes the reach test takes */
            if (call % 37 == 4) dx = NAN;
            Array pos = doubles({1, 2}, {x, y}), dp = doubles({1, 2}, {dx, dy});
            Array resolution = scalar(res);
            auto r = module.call(2, inputs(pos, dp, walls, resolution));
            if (r.raised) { /* only steps too long for the walls within reach */
                EXPECT_EQ(r.id, "zelganMoveGuard:value") << r.message;
                continue;
            }
            const auto got = doubleValues(r.outputs[0].get());
            const bool gotMet = *static_cast<mxLogical *>(mxGetData(r.outputs[1].get())) != 0;
            const Move want = everyWall(walls, x, y, dx, dy, res);
            ASSERT_TRUE(sameBits(got[0], want.dx) && sameBits(got[1], want.dy) &&
                        gotMet == want.collision)
                << "scene " << scene << ", call " << call << ": from (" << x << ", " << y
                << ") along (" << dx << ", " << dy << "), dpResolution " << res;
            collisions += want.collision;
        }
    }
    EXPECT_GT(collisions, 300);
}

/* A thousand slices along one wall of a 2000-wall maze: the same result as with only the walls
 * near the step. */
TEST_F(MoveGuard, LongSlideInALargeMazeEqualsTheSlideAmongItsNearWalls) {
    std::mt19937_64 rng(31);
    std::vector<Line> lines = gridMaze(36, 0.75, rng);
    lines.push_back({18, 18, 19, 18}); /* the wall slid along */
    ASSERT_GE(lines.size(), 2000u);
    const double pos[2] = {18.2, 18.3}, step[2] = {0.7, -1.0}, reach = 1.3;
    std::vector<Line> near;
    for (const Line &l : lines)
        if (distanceToLine(pos, l) <= reach + 0.2) near.push_back(l);
    Move all = move(outlines(lines, 0.2), pos[0], pos[1], step[0], step[1], 1e-3);
    Move few = move(outlines(near, 0.2), pos[0], pos[1], step[0], step[1], 1e-3);
    EXPECT_SAME_BITS((std::vector<double>{all.dx, all.dy}), (std::vector<double>{few.dx, few.dy}));
    EXPECT_EQ(all.collision, few.collision);
    EXPECT_TRUE(all.collision);
    EXPECT_LT(near.size(), 20u);
}

}  // namespace
