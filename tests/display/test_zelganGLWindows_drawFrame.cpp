/* Frames drawn into real windows and read back. */
#include <cmath>

#include "displaySupport.h"

using namespace display;
using harness::Array;
using harness::doubles;
using harness::int32s;
using harness::scalar;

namespace {

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

/* The pixel under frame point (x, y). */
std::array<float, 3> under(const Frame &f, double x, double y) {
    // Scales the frame's span to pixels, 60 per unit both ways: (0.5, -0.5) falls on pixel (110,
    // 30). Points on the right or top border itself would land one pixel outside, so callers keep
    // within it.
    return f.at(static_cast<int>((x + kAspect) / (2 * kAspect) * f.width),
                static_cast<int>((y + 1) / 2 * f.height));
}

/* Colours read back from an 8-bit framebuffer: within one step. */
::testing::AssertionResult looksLike(const std::array<float, 3> &pixel, const Color &color) {
    // Only red, green and blue are compared, so an expected colour may have three or four
    // components and its alpha is ignored. The tolerance lets 0.5 match either 127/255 or 128/255.
    for (int k = 0; k < 3; ++k)
        if (std::fabs(pixel[k] - color[k]) > 1.0 / 255)
            return ::testing::AssertionFailure() << "pixel (" << pixel[0] << ", " << pixel[1]
                                                 << ", " << pixel[2] << "), expected (" << color[0]
                                                 << ", " << color[1] << ", " << color[2] << ")";
    return ::testing::AssertionSuccess();
}

class DrawFrame : public ::testing::Test {
protected:
    void SetUp() override { renderer.open({{{0, 0, kWidth, kHeight, 0}}}); }
    Frame drawAndRead(const Scene &scene) {
        auto r = renderer.draw(scene);
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this
        // method must return a frame.
        EXPECT_FALSE(r.raised) << r.id << ": " << r.message;
        return renderer.read();
    }
    Renderer renderer;
};

TEST_F(DrawFrame, ReadFrameIsThreeByWidthByHeightBottomRowFirst) {
    Scene s;
    const double left = -kAspect, bottom = -1;
    // The legs are 0.5 units, or 30 pixels, so only the bottom left corner is red. A frame read
    // top row first would show red at (2, 117) instead, and one mirrored sideways at (157, 2).
    s.triangle(s.vertex(left, bottom, 1, kBlack), s.vertex(left + 0.5, bottom, 1, kBlack),
               s.vertex(left, bottom + 0.5, 1, kRed));
    Frame f = drawAndRead(s);
    ASSERT_EQ(f.width, kWidth);
    ASSERT_EQ(f.height, kHeight);
    EXPECT_TRUE(looksLike(f.at(2, 2), kRed)) << "bottom left";
    EXPECT_TRUE(looksLike(f.at(2, kHeight - 3), kBlack)) << "top left";
    EXPECT_TRUE(looksLike(f.at(kWidth - 3, 2), kBlack)) << "bottom right";
}

// Samples the middle and a point near each corner. Colours blended between the vertices would turn
// reddish or greenish towards the lower corners, so blue everywhere shows that one vertex colours
// the whole triangle.
TEST_F(DrawFrame, TriangleTakesItsThirdVertexColour) {
    for (int rows : {3, 4}) {
        Scene s;
        s.colorRows = rows;
        s.triangle(s.vertex(-1, -0.8, 1, kRed), s.vertex(1, -0.8, 1, kGreen),
                   s.vertex(0, 0.8, 1, kBlue));
        Frame f = drawAndRead(s);
        for (auto [x, y] : {std::pair{0.0, 0.0}, {-0.8, -0.7}, {0.8, -0.7}, {0.0, 0.7}})
            EXPECT_TRUE(looksLike(under(f, x, y), kBlue)) << rows << " rows, at " << x << ", " << y;
        EXPECT_TRUE(looksLike(f.at(1, 1), kBlack)) << "outside";
    }
}

TEST_F(DrawFrame, SmallerDepthInFrontLaterWinsTiesOutsideZeroToThousandClipped) {
    struct Case {
        double redZ, greenZ;
        Color expected;
    } cases[] = {
        {10, 20, kRed},    {20, 10, kGreen},  {10, 10, kGreen}, {0.5, 999, kRed},
        {-1, 20, kGreen},  {10, 1001, kRed},  {1001, -1, kBlack},
    };
    // Red is always submitted first. At equal depth, 10 and 10, green therefore wins as the later
    // one. With -1 and 20 red is clipped although it would be nearer, and with 1001 and -1 both
    // are clipped, leaving the background.
    for (const Case &c : cases) {
        Scene s;
        s.centreTriangle(c.redZ, kRed);
        s.centreTriangle(c.greenZ, kGreen);
        EXPECT_TRUE(looksLike(drawAndRead(s).centre(), c.expected))
            << "red at z " << c.redZ << ", green at z " << c.greenZ;
    }

    Scene tilted; /* z = 100 x: the half left of the centre lies below 0 */
    tilted.triangle(tilted.vertex(-1, -0.8, -100, kRed), tilted.vertex(1, -0.8, 100, kRed),
                    tilted.vertex(0, 0.8, 0, kRed));
    // At x = -0.5 the depth is -50 and at x = 0.5 it is 50, so the triangle has to be cut pixel by
    // pixel, not dropped or kept as a whole.
    Frame f = drawAndRead(tilted);
    EXPECT_TRUE(looksLike(under(f, -0.5, -0.5), kBlack));
    EXPECT_TRUE(looksLike(under(f, 0.5, -0.5), kRed));
}

TEST_F(DrawFrame, TrianglesOfOneRepeatedVertexDrawNothing) {
    Scene s;
    s.centreTriangle(5, kRed);
    // Replaces the indices but keeps the three vertices. Each triple names one vertex three times,
    // which spans no area, so every value must stay exactly 0.
    s.triangles = {0, 0, 0, 2, 2, 2, 1, 1, 1};
    Frame f = drawAndRead(s);
    for (size_t k = 0; k < f.values.size(); ++k) ASSERT_EQ(f.values[k], 0.0f) << "value " << k;
}

TEST_F(DrawFrame, SecondSliceDrawsItsVerticesAndTrianglesWithTheSameColours) {
    /* slice 1 on the left, slice 2 on the right; slice 2's triangle ends at vertex 0 */
    Array depth = doubles({3, 3, 2}, {-1.2, -0.8, 1, -0.2, -0.8, 1, -0.7, 0.8, 1,  //
                                      0.2, -0.8, 1, 1.2, -0.8, 1, 0.7, 0.8, 1});
    // Slice 2 lists its vertices as 1, 2, 0, so its last one is vertex 0, red. Taking slice 1's
    // indices 0, 1, 2 by mistake would give blue. The colour array has a single slice, shared by
    // both.
    Array triangles = int32s({3, 1, 2}, {0, 1, 2, 1, 2, 0});
    Array colors = doubles({3, 3}, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    Array none = doubles({0, 0}), noLines = int32s({0, 0});
    Array window = scalar(1), slice = scalar(2), length = scalar(9), count = scalar(3);
    auto r = renderer.command(1, {depth.get(), triangles.get(), colors.get(), none.get(),
                                  noLines.get(), none.get(), window.get(), slice.get(),
                                  length.get(), count.get()},
                              7);
    ASSERT_FALSE(r.raised) << r.message;
    Frame f = renderer.read();
    EXPECT_TRUE(looksLike(under(f, 0.7, -0.5), kRed)) << "slice 2, coloured by vertex 0";
    EXPECT_TRUE(looksLike(under(f, -0.7, -0.5), kBlack)) << "slice 1 not drawn";
}

TEST_F(DrawFrame, BlendingMixesByAlphaWhenOnAndOnlyModesThreeAndFourSwitchIt) {
    Scene s;
    s.colorRows = 4;
    s.centreTriangle(10, kRed);
    s.centreTriangle(10, {0, 0, 1, 0.5});
    // Blue with alpha 0.5 over red gives half of each, (0.5, 0, 0.5). Both triangles lie at depth
    // 10, where the later one passes the depth test, so blue is drawn over red.
    const Color half{0.5, 0, 0.5}, blue{0, 0, 1};
    struct Step {
        double mode;
        Color expected;
    } steps[] = {{0, blue}, {4, half}, {3.5, half}, {3, blue}, {-4, blue}, {4, half}};
    // The steps build on each other, as the setting lasts from frame to frame. Mode 0 here means
    // that no command is sent, which checks the state after opening. 3.5 follows 4 and keeps
    // blending on, -4 follows 3 and keeps it off.
    for (const Step &step : steps) {
        if (step.mode != 0) {
            Array mode = scalar(step.mode);
            ASSERT_FALSE(renderer.command(3, {mode.get()}).raised);
        }
        EXPECT_TRUE(looksLike(drawAndRead(s).centre(), step.expected)) << "after mode " << step.mode;
    }
}

TEST_F(DrawFrame, BackgroundColourClearsTheNextFrameOfEveryWindow) {
    // Replaces the fixture's single window by two, since the colour is set once and must reach
    // both.
    renderer.open({{{0, 0, kWidth, kHeight, 0}}, {{200, 0, kWidth, kHeight, 0}}});
    Array color = doubles({1, 3}, {1, 0, 0.3});
    ASSERT_FALSE(renderer.command(4, {color.get()}).raised);
    for (int window : {1, 2}) {
        // The scene is empty, so every pixel shows the clear colour.
        ASSERT_FALSE(renderer.draw(Scene{}, window).raised);
        Frame f = renderer.read(window);
        EXPECT_TRUE(looksLike(f.at(0, 0), {1, 0, 0.3})) << "window " << window;
        EXPECT_TRUE(looksLike(f.at(kWidth - 1, kHeight - 1), {1, 0, 0.3})) << "window " << window;
    }
}

TEST_F(DrawFrame, OverlayLinesLieOverTrianglesInTheSecondEndsColour) {
    const double row = 1.0 / kHeight; /* the centre of pixel row 60 */
    Scene s;
    s.centreTriangle(1, kGreen);
    // The red end is the second one, so a red pixel near the first, blue end shows that the line
    // has one flat colour. The line starts at pixel 8, just left of the pixel 10 sampled below.
    s.line(-1.2, row, 1.2, row, kRed, kBlue);
    Frame f = drawAndRead(s);
    EXPECT_TRUE(looksLike(f.at(kWidth / 2, kHeight / 2), kRed)) << "on the triangle";
    EXPECT_TRUE(looksLike(f.at(10, kHeight / 2), kRed)) << "beside it";
    EXPECT_TRUE(looksLike(f.at(kWidth / 2, kHeight / 4), kGreen)) << "off the line";

    // The indices 7 and 9 point past the single coordinate pair left, so they must not be used
    // once the colours are empty.
    Scene off = s; /* lineColors without rows: no overlay, whatever the other two hold */
    off.lineColors.clear();
    off.lines = {7, 9};
    off.lineXY = {5, 5};
    EXPECT_TRUE(looksLike(drawAndRead(off).centre(), kGreen));
}

TEST_F(DrawFrame, OverlayWithColoursButNoIndicesDrawsNoLine) {
    Scene s;
    s.centreTriangle(1, kGreen);
    s.line(-1.2, 0, 1.2, 0, kRed, kRed);
    // Coordinates and colours remain, so the overlay counts as present but has nothing to connect.
    s.lines.clear();
    EXPECT_TRUE(looksLike(drawAndRead(s).centre(), kGreen));
}

TEST_F(DrawFrame, IndexCountZeroOnlyClearsAndStillReports) {
    Array color = doubles({1, 3}, {0, 0, 1});
    ASSERT_FALSE(renderer.command(4, {color.get()}).raised);
    Scene s;
    s.centreTriangle(1, kGreen);
    // The triangle is still passed in full; only the count of 0 keeps it from being drawn, so the
    // blue background must show at the centre.
    s.indexCount = 0;
    auto r = renderer.draw(s);
    ASSERT_FALSE(r.raised) << r.message;
    ASSERT_EQ(r.outputs.size(), 7u);
    // The first output is the key press, and -1 reports that there was none.
    EXPECT_EQ(harness::doubleValues(r.outputs[0].get()), std::vector<double>{-1});
    EXPECT_TRUE(looksLike(renderer.read().centre(), kBlue));
}

TEST_F(DrawFrame, UnsignedIndicesDrawLikeSignedOnes) {
    Scene s;
    // Switches the index arrays of the triangles and of the overlay alike, so the scene needs
    // both.
    s.unsignedIndices = true;
    s.centreTriangle(1, kGreen);
    s.line(-1.2, 1.0 / kHeight, 1.2, 1.0 / kHeight, kRed, kBlue);
    Frame f = drawAndRead(s);
    EXPECT_TRUE(looksLike(f.centre(), kRed));
    EXPECT_TRUE(looksLike(f.at(kWidth / 2, kHeight / 4), kGreen));
}

}  // namespace
