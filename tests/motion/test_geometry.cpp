/* The geometry routines called directly: vector routines, range test, crossing tests and the
 * two layers that turn a step into a slide. */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "geometry.h"
#include "harness.h"

using harness::sameBits;

namespace {

const double kQuarterTurn = 1.5707963267949;
const double kInf = INFINITY;

/* A wall table in the column-major layout the routines read, built row by row. */
struct Table {
    std::vector<double> data;
    size_t rows;
    explicit Table(const std::vector<std::vector<double>> &r) : data(4 * r.size()), rows(r.size()) {
        for (size_t i = 0; i < rows; ++i)
            for (size_t j = 0; j < 4; ++j) data[j * rows + i] = r[i][j];
    }
    const double *get() const { return data.data(); }
};

/* The nearest-so-far pair, starting as "no crossing yet". */
struct Hit {
    double param = 1e308;
    double angle = -7.0;
};

Hit crossSegments(const double (&start)[2], const double (&step)[2], const Table &segments,
                  const std::vector<double> &angles, Hit hit = Hit()) {
    lineLineIntersection(start, step, segments.rows, segments.get(), angles.data(), hit.param,
                         hit.angle);
    return hit;
}

Hit crossCaps(const double (&start)[2], const double (&step)[2], const Table &endpoints,
              const std::vector<double> &radius2, Hit hit = Hit()) {
    lineCircleIntersection(start, step, endpoints.rows, endpoints.get(), radius2.data(),
                           hit.param, hit.angle);
    return hit;
}

bool untouched(const Hit &hit) { return hit.param == 1e308 && hit.angle == -7.0; }

TEST(VectorRoutines, WorkElementByElementInPlaceAndInOrder) {
    double dst[3] = {1, 2, 3};
    const double src[3] = {4, 5, 6};
    copyTo(3, dst, src, 0.5);
    EXPECT_SAME_BITS(std::vector<double>(dst, dst + 3), (std::vector<double>{2, 2.5, 3}));
    addTo(3, dst, src, -1.0);
    EXPECT_SAME_BITS(std::vector<double>(dst, dst + 3), (std::vector<double>{-2, -2.5, -3}));
    multiplyTo(3, dst, src, 2.0);
    EXPECT_SAME_BITS(std::vector<double>(dst, dst + 3), (std::vector<double>{-16, -25, -36}));
    multiplyTo(2, dst, -0.25);
    copyTo(1, dst + 2, 9.0);
    EXPECT_SAME_BITS(std::vector<double>(dst, dst + 3), (std::vector<double>{4, 6.25, 9}));
    copyTo(3, dst, dst, 2.0); /* the destination may be the source */
    addTo(3, dst, dst, 1.0);
    EXPECT_SAME_BITS(std::vector<double>(dst, dst + 3), (std::vector<double>{16, 25, 36}));

    /* a count of 0 or less changes nothing and sums to 0 */
    for (int n : {0, -3}) {
        copyTo(n, dst, src, 2.0);
        copyTo(n, dst, 0.0);
        addTo(n, dst, src, 2.0);
        multiplyTo(n, dst, src, 2.0);
        multiplyTo(n, dst, 2.0);
        EXPECT_SAME_BITS(std::vector<double>(dst, dst + 3), (std::vector<double>{16, 25, 36}));
        EXPECT_SAME_BITS((std::vector<double>{norm2(n, src), norm(n, src), dot(n, src, src)}),
                         (std::vector<double>{0, 0, 0}));
    }
    EXPECT_SAME_BITS((std::vector<double>{norm2(2, src), norm(2, src), sqr(-3.0)}),
                     (std::vector<double>{41, std::sqrt(41.0), 9}));
}

TEST(VectorRoutines, KeepTheirOrderOfOperations) {
    /* sums start from 0 and go in index order: the 1 is lost to 1e16 before -1e16 cancels */
    const double big[3] = {1, 1e16, -1e16}, ones[3] = {1, 1, 1};
    EXPECT_EQ(dot(3, big, ones), 0.0);
    const double negativeZero[1] = {-0.0}, one[1] = {1};
    EXPECT_TRUE(sameBits(dot(1, negativeZero, one), 0.0));
    /* (src·scale)·dst overflows where src·(scale·dst) would not */
    double dst[1] = {1e-300};
    const double src[1] = {1e308};
    multiplyTo(1, dst, src, 10.0);
    EXPECT_EQ(dst[0], INFINITY);
    /* src·scale is rounded before dst is added: no fused multiply-add */
    double sum[1] = {-1.0};
    const double a[1] = {1 + std::ldexp(1.0, -30)};
    addTo(1, sum, a, 1 - std::ldexp(1.0, -30));
    EXPECT_TRUE(sameBits(sum[0], 0.0));
}

TEST(IsInSegment, IsOpenAtZeroAndClosedAtOne) {
    struct Case {
        double x;
        bool in;
    } cases[] = {{0.0, false},  {-0.0, false},          {1.0, true},     {std::nextafter(1.0, 2.0), false},
                 {0.5, true},   {4.9e-324, true},       {-1e-300, false}, {NAN, false},
                 {INFINITY, false}, {-INFINITY, false}};
    for (const Case &c : cases) EXPECT_EQ(isInSegment(c.x), c.in) << "x = " << c.x;
}

/* One horizontal segment from (0, 1) to (4, 1), slide angle 0.25. */
class Segments : public ::testing::Test {
protected:
    Table segment{{{0, 1, 4, 1}}};
    std::vector<double> angles{0.25};
};

TEST_F(Segments, CountEndingOnButNotStartingOnOrThroughTheFirstEnd) {
    struct Case {
        const char *what;
        double start[2], step[2];
        double param; /* 1e308: no crossing */
    } cases[] = {
        {"crossing downwards", {1, 2}, {0, -4}, 0.25},
        {"crossing upwards", {1, 0}, {2, 4}, 0.25},
        {"ending on it", {1, 3}, {0, -2}, 1.0},
        {"starting on it", {1, 1}, {0, -2}, 1e308},
        {"stopping short", {1, 3}, {0, -1.5}, 1e308},
        {"through its first end", {0, 2}, {0, -2}, 1e308},
        {"through its second end", {4, 2}, {0, -2}, 0.5},
        {"beyond its second end", {4.5, 2}, {0, -2}, 1e308},
        {"parallel", {0, 2}, {4, 0}, 1e308},
        {"along it", {-1, 1}, {6, 0}, 1e308},
        {"a zero step on it", {2, 1}, {0, 0}, 1e308},
    };
    for (const auto &c : cases) {
        Hit hit = crossSegments(c.start, c.step, segment, angles);
        EXPECT_TRUE(sameBits(hit.param, c.param)) << c.what << ": t = " << hit.param;
        EXPECT_EQ(hit.angle, c.param == 1e308 ? -7.0 : 0.25) << c.what;
    }
}

TEST_F(Segments, KeepTheEarlierCrossingOnATie) {
    /* two rows crossed at the same t: the lower row keeps it */
    Table twoRows{{{0, 1, 4, 1}, {0, 1, 4, 1}}};
    Hit hit = crossSegments({1, 2}, {0, -4}, twoRows, {0.5, 0.75});
    EXPECT_EQ(hit.angle, 0.5);
    /* a candidate equal to what a previous call found is not taken; a smaller one is */
    EXPECT_EQ(crossSegments({1, 2}, {0, -4}, segment, angles, Hit{0.25, 3.0}).angle, 3.0);
    EXPECT_EQ(crossSegments({1, 2}, {0, -4}, segment, angles, Hit{0.2500001, 3.0}).angle, 0.25);
    /* no walls: nothing changes */
    EXPECT_TRUE(untouched(crossSegments({1, 2}, {0, -4}, Table{{}}, {})));
}

TEST(Caps, EntryRootWithTheTangentAtTheContactPoint) {
    Table unitAtOrigin{{{0, 0, 50, 50}}};
    /* enters at (-1, 0) at t = 0.25: the radius is level, the tangent the decimal quarter turn */
    Hit hit = crossCaps({-2, 0}, {4, 0}, unitAtOrigin, {1});
    EXPECT_TRUE(sameBits(hit.param, 0.25));
    EXPECT_TRUE(sameBits(hit.angle, kQuarterTurn));
    EXPECT_NE(hit.angle, M_PI_2);
    /* contact straight above or below the centre: a horizontal tangent, near pi or near 0 */
    hit = crossCaps({0, 2}, {0, -4}, unitAtOrigin, {1});
    EXPECT_TRUE(sameBits(hit.angle, std::atan(kInf) + kQuarterTurn));
    EXPECT_NEAR(hit.angle, M_PI, 1e-14);
    hit = crossCaps({0, -2}, {0, 4}, unitAtOrigin, {1});
    EXPECT_TRUE(sameBits(hit.angle, std::atan(-kInf) + kQuarterTurn));
    EXPECT_GT(hit.angle, 0.0);
    EXPECT_LT(hit.angle, 1e-14);
    /* a grazing path (t1 = t2) counts */
    hit = crossCaps({-2, 1}, {4, 0}, unitAtOrigin, {1});
    EXPECT_TRUE(sameBits(hit.param, 0.5));
    /* stopping short of the cap, a zero step and a miss count nothing */
    EXPECT_TRUE(untouched(crossCaps({-3, 0}, {1.5, 0}, unitAtOrigin, {1})));
    EXPECT_TRUE(untouched(crossCaps({0.5, 0}, {0, 0}, unitAtOrigin, {1})));
    EXPECT_TRUE(untouched(crossCaps({-2, 1.5}, {4, 0}, unitAtOrigin, {1})));
}

TEST(Caps, StartInsideReportsTheExitWithItsTangent) {
    Table unitAtOrigin{{{0, 0, 50, 50}}};
    /* from (0.5, 0) the entry root is -0.75; the exit (1, 0) is at 0.25 */
    Hit hit = crossCaps({0.5, 0}, {2, 0}, unitAtOrigin, {1});
    EXPECT_TRUE(sameBits(hit.param, 0.25));
    EXPECT_TRUE(sameBits(hit.angle, kQuarterTurn));
    /* a start on the circle moving away: both roots are 0 or less */
    EXPECT_TRUE(untouched(crossCaps({-1, 0}, {-1, 0}, unitAtOrigin, {1})));
}

TEST(Caps, KeepTheFirstWallAndEndPointOnATie) {
    /* caps about (1, 2) and (-1, 2) with radius2 2 are both entered at (0, 1), t = 0.25, where
     * their tangents differ */
    const double first = std::atan(1.0) + kQuarterTurn, second = std::atan(-1.0) + kQuarterTurn;
    EXPECT_EQ(crossCaps({0, 0}, {0, 4}, Table{{{1, 2, -1, 2}}}, {2}).angle, first);
    EXPECT_EQ(crossCaps({0, 0}, {0, 4}, Table{{{-1, 2, 1, 2}}}, {2}).angle, second);
    EXPECT_EQ(crossCaps({0, 0}, {0, 4}, Table{{{1, 2, 9, 9}, {-1, 2, 9, 9}}}, {2, 2}).angle,
              first);
    /* an entry equal to what an earlier call found is not taken */
    Hit hit = crossCaps({0, 0}, {0, 4}, Table{{{1, 2, 1, 2}}}, {2}, Hit{0.25, 3.0});
    EXPECT_EQ(hit.angle, 3.0);
    EXPECT_TRUE(untouched(crossCaps({0, 0}, {0, 4}, Table{{}}, {})));
}

/* One wall along the x axis from (-2, 0) to (2, 0) with outline radius 0.5. */
class Outline : public ::testing::Test {
protected:
    Table endpoints{{{-2, 0, 2, 0}}};
    Table border1{{{-2, 0.5, 2, 0.5}}};
    Table border2{{{-2, -0.5, 2, -0.5}}};
    std::vector<double> radius2{0.25}, angles{0.0};

    bool nearest(const double (&start)[2], const double (&step)[2], double &param, double &angle,
                 double *tangent) {
        return nearestIntersection(start, step, 1, endpoints.get(), radius2.data(), angles.data(),
                                   border1.get(), border2.get(), param, angle, tangent);
    }
    bool slide(const double (&start)[2], const double (&step)[2], double tolerance,
               double *resolved, int maxIterations = 50) {
        return detectCollision(start, step, 1, endpoints.get(), radius2.data(), angles.data(),
                               border1.get(), border2.get(), tolerance, resolved, maxIterations);
    }
};

TEST_F(Outline, NearestCrossingGivesTheTangentOrNothing) {
    double param = 5, angle = 5, tangent[2] = {7, 7};
    EXPECT_FALSE(nearest({0, 2}, {0, 1}, param, angle, tangent));
    EXPECT_SAME_BITS(std::vector<double>(tangent, tangent + 2), (std::vector<double>{7, 7}));
    EXPECT_TRUE(nearest({0, 2}, {0, -1.5}, param, angle, tangent)); /* ends on border1 */
    EXPECT_TRUE(sameBits(param, 1.0));
    EXPECT_SAME_BITS(std::vector<double>(tangent, tangent + 2), (std::vector<double>{1, 0}));
    /* from inside, downwards: border2 is the crossing */
    EXPECT_TRUE(nearest({0, 0}, {0, -1}, param, angle, tangent));
    EXPECT_TRUE(sameBits(param, 0.5));
    /* the cap beyond the wall's end */
    EXPECT_TRUE(nearest({3, 0}, {-2, 0}, param, angle, tangent));
    EXPECT_TRUE(sameBits(param, 0.25));
    /* the platform's cos and sin at run time, as the module calls them: the compiler's folding
     * of a constant argument rounds exactly, which MinGW's cos does not this near a quarter turn */
    volatile double turn = kQuarterTurn;
    EXPECT_SAME_BITS(std::vector<double>(tangent, tangent + 2),
                     (std::vector<double>{std::cos(turn), std::sin(turn)}));
}

TEST_F(Outline, BordersComeBeforeCapsOnATie) {
    /* border1 ends at (2, 0.5), the top of the second cap: both are met at t = 0.5 */
    double param, angle, tangent[2];
    angles[0] = 0.125;
    EXPECT_TRUE(nearest({2, 1}, {0, -1}, param, angle, tangent));
    EXPECT_TRUE(sameBits(param, 0.5));
    EXPECT_EQ(angle, 0.125);
}

TEST_F(Outline, SlideKeepsTheAlongWallPart) {
    double resolved[2];
    EXPECT_TRUE(slide({0, 2}, {0.75, -3}, 0.0, resolved));
    EXPECT_SAME_BITS(std::vector<double>(resolved, resolved + 2), (std::vector<double>{0.75, 0}));
    /* nothing in the way: the step comes back as it is */
    EXPECT_FALSE(slide({0, 2}, {0.75, 1}, 0.0, resolved));
    EXPECT_SAME_BITS(std::vector<double>(resolved, resolved + 2), (std::vector<double>{0.75, 1}));
}

TEST_F(Outline, NegligibleOrUnresolvedSlidesAreDropped) {
    double resolved[2] = {9, 9};
    /* head-on with a tolerance: the turned step is negligible */
    EXPECT_TRUE(slide({0, 2}, {0, -3}, 1e-3, resolved));
    EXPECT_SAME_BITS(std::vector<double>(resolved, resolved + 2), (std::vector<double>{0, 0}));
    /* a step already below the tolerance is not even searched */
    EXPECT_FALSE(slide({0, 2}, {1e-4, -3e-4}, 1e-3, resolved));
    EXPECT_SAME_BITS(std::vector<double>(resolved, resolved + 2), (std::vector<double>{0, 0}));
    /* out of turns: one is not enough for an oblique step */
    EXPECT_TRUE(slide({0, 2}, {0.75, -3}, 0.0, resolved, 1));
    EXPECT_SAME_BITS(std::vector<double>(resolved, resolved + 2), (std::vector<double>{0, 0}));
    for (int none : {0, -1}) {
        resolved[0] = resolved[1] = 9;
        EXPECT_FALSE(slide({0, 2}, {0.75, 1}, 0.0, resolved, none));
        EXPECT_SAME_BITS(std::vector<double>(resolved, resolved + 2), (std::vector<double>{0, 0}));
    }
}

TEST(Corner, SlideTurnedBetweenTwoOutlinesIsDropped) {
    /* wall A along y = 0 up to the origin, wall B along x = 0 up from it, radius 0.5: from the
     * corner's inside, a step towards it slides along A into B and back */
    Table endpoints{{{-10, 0, 0, 0}, {0, 0, 0, 10}}};
    Table border1{{{-10, 0.5, 0, 0.5}, {-0.5, 0, -0.5, 10}}};
    Table border2{{{-10, -0.5, 0, -0.5}, {0.5, 0, 0.5, 10}}};
    std::vector<double> radius2{0.25, 0.25}, angles{0, M_PI_2};
    const double start[2] = {-0.6, 0.6}, step[2] = {0.5, -0.2};
    double resolved[2] = {9, 9};
    /* B turns the step straight down, A turns that into a sliver along itself */
    EXPECT_TRUE(detectCollision(start, step, 2, endpoints.get(), radius2.data(), angles.data(),
                                border1.get(), border2.get(), 1e-3, resolved, 50));
    EXPECT_SAME_BITS(std::vector<double>(resolved, resolved + 2), (std::vector<double>{0, 0}));
    EXPECT_TRUE(detectCollision(start, step, 2, endpoints.get(), radius2.data(), angles.data(),
                                border1.get(), border2.get(), 0.0, resolved, 50));
    EXPECT_LT(std::hypot(resolved[0], resolved[1]), 1e-15);
}

/* Which walls a path inside the box [-1, 1] x [-1, 1] may meet.  Each case is one wall: its two
 * border segments, its end points and its squared radius; a wall is left out only when none of
 * its four tests can accept such a path. */
TEST(Reach, WallsLeftOutCanNeverBeMet) {
    const PathBox box = {0, 0, 1, 3};
    const std::vector<double> far = {50, 50, 60, 50}; /* out of reach, along x */
    struct Case {
        std::vector<double> border1, border2, ends;
        double radius2;
        bool mayMeet;
        const char *what;
    } cases[] = {
        {far, far, far, 1, false, "every part far"},
        {{-5, 0.5, 5, 0.5}, far, far, 1, true, "a border along x through the box"},
        {{-5, 1.5, 5, 1.5}, {1.5, -5, 1.5, 5}, far, 1, false, "borders along the axes beside it"},
        {{3, 0.5, 5, 0.5}, far, far, 1, false, "a border along x on the box's line, beyond it"},
        {{0, 0, 0, 0}, {0.5, 0.5, 0.5, 0.5}, far, 1, false, "borders of zero length inside"},
        {{3, 3, 5, 5}, far, far, 1, true, "a diagonal border whose line runs through the box"},
        {{3, 6, 5, 8}, far, far, 1, false, "a diagonal border whose line misses the box"},
        {far, far, {1.5, 0, 50, 50}, 0.36, true, "a cap reaching into the box"},
        {far, far, {1.7, 0, 50, 50}, 0.36, false, "a cap ending beside it"},
        {far, far, {50, 50, 0, 1}, -0.04, true, "a cap of negative squared radius at its edge"},
        {far, far, far, NAN, true, "an undefined squared radius"},
        {far, far, far, 1e130, true, "a huge squared radius"},
        {{3, 0.5, NAN, 0.5}, far, far, 1, true, "an undefined coordinate"},
        {far, {3, 0.5, 1e70, 0.5}, far, 1, true, "a huge coordinate"},
        {far, {0, 5, 1e-70, 5}, far, 1, true, "a border of tiny length"},
        {{3, 0, 5, 0}, far, far, 1, true, "a border on the x axis, on the box's line"},
        {{3, -5, 5, -5}, far, far, 1, false, "a border along x off the box's line"},
    };
    for (const Case &c : cases) {
        const Table b1{{c.border1}}, b2{{c.border2}}, ends{{c.ends}};
        EXPECT_EQ(outlineMayMeet(box, 0, 1, ends.get(), &c.radius2, b1.get(), b2.get()),
                  c.mayMeet)
            << c.what;
    }
}

}  // namespace
