/*
 * Checks zelganFaceCull, which repeats a list of vertex index triples once per view and writes 0,
 * 0, 0 over the triangles not shown there. A triangle stays when its enable byte is 1 and at least
 * one of its vertices has a flag of exactly 1 in that view. A dropped triangle keeps its column,
 * so a column stands for the same triangle in all views. The fixture's cull wraps the counts as
 * scalars and makes the call, and the tests compare dimensions and indices or the error raised.
 */
#include <cmath>

#include "harness.h"

using namespace harness;

namespace {

/* Ten vertices seen in two views; row 3 of each slice carries the flags. */
Array twoViews(const std::vector<double> &flags0, const std::vector<double> &flags1) {
    // Rows 1 and 2 hold 0.25, which never counts as visible, so reading a flag from the wrong row
    // would lose triangles.
    std::vector<double> values(3 * 10 * 2, 0.25);
    for (int k = 0; k < 10; ++k) {
        values[3 * k + 2] = flags0[k];
        // The second view starts after 3 * 10 values: the flag of vertex 4 is value 14 in view 0
        // and value 44 in view 1.
        values[30 + 3 * k + 2] = flags1[k];
    }
    return doubles({3, 10, 2}, values);
}

class FaceCull : public ::testing::Test {
protected:
    ModuleUnderTest module{"zelganFaceCull"};

    ownhost::CallResult cull(const Array &triangles, const Array &screen, double views,
                             double vertices, const Array &enabled) {
        // The argument order is viewCount, then vertexCount.
        Array v = scalar(views), n = scalar(vertices);
        return module.call(1, {triangles.get(), screen.get(), v.get(), n.get(), enabled.get()});
    }
};

TEST_F(FaceCull, KeepsEnabledTrianglesWithAVisibleVertexPerView) {
    Array triangles = int32s({3, 6}, {4, 7, 9,   /* vertex 9 visible in view 0 only */
                                      0, 1, 2,   /* nothing visible in view 0, vertex 1 in view 1 */
                                      3, 9, 5,   /* visible, but disabled */
                                      5, 6, 8,   /* flags 0.5, 2 and NaN in view 0: not visible */
                                      8, 8, 8,   /* NaN flag in view 0, 1.0 in view 1 */
                                      1, 2, 4}); /* enable byte 2 is not 1 */
    Array screen = twoViews({0, 0, 0, 1, 0, 0.5, 2, 0, NAN, 1},
                            {0, 1, 0, 1, 0, 0, 0, 0, 1, 0});
    // Vertex 1 is visible in view 1, so only the enable byte 2 can drop the last triangle there.
    Array enabled = logicals({1, 6}, {1, 1, 0, 1, 1, 2});
    auto r = cull(triangles, screen, 2, 10, enabled);
    ASSERT_FALSE(r.raised) << r.message;
    EXPECT_EQ(dims(r.outputs[0].get()), (std::vector<int>{3, 6, 2}));
    // View 0 keeps the first triangle alone. View 1 keeps the second, fourth and fifth: vertex 8
    // has flag 1.0 there and is shared by the last two of these.
    EXPECT_EQ(int32Values(r.outputs[0].get()),
              (std::vector<int32_t>{4, 7, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0, 1, 2, 0, 0, 0, 5, 6, 8, 8, 8, 8, 0, 0, 0}));
}

TEST_F(FaceCull, ResultDimensionsComeFromTheTruncatedCounts) {
    Array triangles = int32s({3, 2}, {0, 1, 2, 2, 1, 0});
    Array enabled = logicals({2, 1}, {1, 1});
    // Only vertex 0 is flagged in view 0 and only vertex 2 in view 1. Both triangles use both
    // vertices, so nothing is dropped and the expected values are plain copies.
    Array screen = doubles({3, 3, 2}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    // A 0 by 0 list counts as no triangles, although 0 rows with two columns is refused in the
    // error test.
    Array noTriangles = int32s({0, 0});
    Array noScreen = doubles({0, 0});
    Array noFlags = logicals({0, 0});
    // Counts truncate toward zero before they are judged, so -0.5 views means none, while -1 is an
    // error.
    const struct {
        const Array &triangles, &screen;
        double views, vertices;
        const Array &enabled;
        std::vector<int> dims;
        std::vector<int32_t> values;
    } cases[] = {
        {triangles, screen, 2, 3, enabled, {3, 2, 2}, {0, 1, 2, 2, 1, 0, 0, 1, 2, 2, 1, 0}},
        /* a fraction of a view makes no slice: only whole views are filled */
        {triangles, screen, 1.99, 3, enabled, {3, 2, 1}, {0, 1, 2, 2, 1, 0}},
        {triangles, screen, 2.5, 3, enabled, {3, 2, 2}, {0, 1, 2, 2, 1, 0, 0, 1, 2, 2, 1, 0}},
        /* no views: nothing is read, not even the flags or the indices */
        {triangles, noScreen, 0, 0, noFlags, {3, 2, 0}, {}},
        {triangles, noScreen, -0.5, 0, noFlags, {3, 2, 0}, {}},
        {noTriangles, noScreen, 3, 0, noFlags, {3, 0, 3}, {}},
    };
    for (const auto &c : cases) {
        auto r = cull(c.triangles, c.screen, c.views, c.vertices, c.enabled);
        ASSERT_FALSE(r.raised) << r.message;
        EXPECT_EQ(dims(r.outputs[0].get()), c.dims) << "viewCount " << c.views;
        EXPECT_EQ(int32Values(r.outputs[0].get()), c.values) << "viewCount " << c.views;
    }
}

TEST_F(FaceCull, OutOfContractCallsRaiseNamedErrorsAndReturnNothing) {
    Array triangles = int32s({3, 2}, {0, 1, 2, 2, 1, 0});
    Array screen = doubles({3, 3, 2});
    Array enabled = logicals({1, 2}, {1, 1});
    Array v = scalar(2), n = scalar(3);
    EXPECT_TRUE(raised(module.call(1, {triangles.get(), screen.get(), v.get(), n.get()}),
                       "zelganFaceCull:arguments", "4 inputs given"));

    Array doubleTriangles = doubles({3, 2}, {0, 1, 2, 2, 1, 0});
    // Six indices are the right number for two triangles, so only the row count can give this one
    // away.
    Array twoRows = int32s({2, 3});
    Array rowless = int32s({0, 2});
    Array singleScreen = singles({3, 3, 2});
    Array doubleEnabled = doubles({1, 2}, {1, 1});
    Array oneFlag = logicals({1, 1}, {1});
    Array shortScreen = doubles({3, 3, 1});
    // With three vertices the valid indices are 0 to 2. The message names row and column from 1,
    // so the fifth index in the list is reported as (2, 2).
    Array outside = int32s({3, 2}, {0, 1, 2, 2, 3, 0});
    Array negative = int32s({3, 2}, {0, 1, 2, 2, -1, 0});
    // The 99 belongs to a triangle that is switched off, and it must be reported all the same.
    Array disabledOutside = int32s({3, 2}, {0, 1, 2, 2, 1, 99});
    Array disabled = logicals({1, 2}, {1, 0});
    const double inf = INFINITY;
    // The index limit is vertexCount, not the size of screenCoords: with a count of 2, index 2 is
    // outside although the array holds three vertices. The short screen has 9 values where 3 * 3 *
    // 2 = 18 are needed.
    const struct {
        const Array &triangles, &screen;
        double views, vertices;
        const Array &enabled;
        const char *id, *fragment;
    } cases[] = {
        {doubleTriangles, screen, 2, 3, enabled, "zelganFaceCull:class", "sceneTriangles"},
        {twoRows, screen, 2, 3, enabled, "zelganFaceCull:shape", "3 rows"},
        {rowless, screen, 2, 3, enabled, "zelganFaceCull:shape", "3 rows"},
        {triangles, singleScreen, 2, 3, enabled, "zelganFaceCull:class", "screenCoords"},
        {triangles, screen, 2, 3, doubleEnabled, "zelganFaceCull:class", "triangleEnabled"},
        {triangles, screen, 2, 3, oneFlag, "zelganFaceCull:shape", "triangleEnabled"},
        {triangles, shortScreen, 2, 3, enabled, "zelganFaceCull:shape", "at least 18"},
        {triangles, screen, 2, 2, enabled, "zelganFaceCull:index", "sceneTriangles(3, 1) is 2"},
        {outside, screen, 2, 3, enabled, "zelganFaceCull:index", "sceneTriangles(2, 2) is 3"},
        {negative, screen, 1, 3, enabled, "zelganFaceCull:index", "is -1"},
        {disabledOutside, screen, 2, 3, disabled, "zelganFaceCull:index", "(3, 2) is 99"},
        {triangles, screen, NAN, 3, enabled, "zelganFaceCull:count", "viewCount"},
        {triangles, screen, -1, 3, enabled, "zelganFaceCull:count", "viewCount"},
        {triangles, screen, 2, inf, enabled, "zelganFaceCull:count", "vertexCount"},
        {triangles, screen, 1e9, 3, enabled, "zelganFaceCull:count", "more than one array"},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(raised(cull(c.triangles, c.screen, c.views, c.vertices, c.enabled), c.id,
                           c.fragment))
            << c.id << " / " << c.fragment;
}

TEST_F(FaceCull, ReportsTheFirstOutsideIndexOfALongList) {
    std::vector<int32_t> indices(3 * 600, 1);
    // This is row 1 of triangle 301, counted from 1. The 5 in the last triangle is outside as
    // well, but comes later and must not be the one reported.
    indices[3 * 300] = 3;
    indices[3 * 599 + 2] = 5;
    Array triangles = int32s({3, 600}, indices);
    Array screen = doubles({3, 3, 2});
    Array enabled = logicals({1, 600}, std::vector<uint8_t>(600, 1));
    EXPECT_TRUE(raised(cull(triangles, screen, 2, 3, enabled), "zelganFaceCull:index",
                       "sceneTriangles(1, 301) is 3"));
}

}  // namespace
