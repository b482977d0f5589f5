/*
 * Checks labelBlobs against hand-written labels for small cases and against a slow reference
 * labelling for random matrices. Both routes use flat column-major vectors, and a shared helper
 * runs the module and checks the output's dimensions before handing back the labels. Comparisons
 * are by bits, so a label must match in number as well as in grouping. Calls with wrong inputs go
 * to the module directly, because the helper expects success.
 */
#include <cmath>
#include <random>

#include "harness.h"

using namespace harness;

namespace {

/* The labelling as first written: seed the first unlabelled element, then
 * sweep row by row, spreading the label to equal unlabelled neighbours, until
 * a sweep changes nothing; repeat until no element is left unlabelled.  Slow
 * (a full pass per region and sweep) but plainly right: the module must give
 * the same labels. */
std::vector<double> sweepLabels(const std::vector<double> &v, int rows, int cols) {
    // Zero marks an element without a label, which works because labels start at 1.
    std::vector<double> L(v.size(), 0.0);
    double label = 0.0;
    bool seeded = true;
    while (seeded) {
        label += 1.0;
        seeded = false;
        for (size_t p = 0; p < L.size(); ++p) {
            // The first free element in column-major order becomes the seed, and this fixes the
            // numbering. For [5 5; 7 5] label 1 starts at element 0 and spreads to elements 2 and
            // 3, then label 2 starts at the 7, giving {1, 2, 1, 1}. When nothing is free, seeded
            // stays false and the outer loop ends.
            if (L[p] == 0.0 && !seeded) {
                L[p] = label;
                seeded = true;
            }
        }
        if (rows == 0) continue;
        bool changed = true;
        // A sweep runs down the rows and rightwards, so a region that turns back up or left may
        // need several. Stopping after one would leave part of it to be seeded again under a new
        // label.
        while (changed) {
            changed = false;
            for (int i = 0; i < rows; ++i) {
                for (int j = 0; j < cols; ++j) {
                    const int p = i + rows * j;
                    if (L[p] != label) continue;
                    // An entry holds an inside flag, a row and a column. The flag must be tested
                    // before the index is formed, because the row or column can be -1 or one past
                    // the end.
                    const int neighbours[4][3] = {{i > 0, i - 1, j},
                                                  {i < rows - 1, i + 1, j},
                                                  {j > 0, i, j - 1},
                                                  {j < cols - 1, i, j + 1}};
                    for (const auto &n : neighbours) {
                        if (!n[0]) continue;
                        const int q = n[1] + rows * n[2];
                        // Plain equality sets the region rules: a NaN never matches, so it remains
                        // alone under its own seed, while -0 and +0 join.
                        if (v[q] == v[p] && L[q] == 0.0) {
                            L[q] = label;
                            changed = true;
                        }
                    }
                }
            }
        }
    }
    return L;
}

std::vector<double> label(ModuleUnderTest &module, const Array &values) {
    auto r = module.call(1, {values.get()});
    EXPECT_FALSE(r.raised) << r.message;
    // mxGetN multiplies together the dimensions after the first, so a 2 x 2 x 2 input is expected
    // to come back as 2 x 4.
    EXPECT_EQ(dims(r.outputs[0].get()),
              (std::vector<int>{int(mxGetM(values.get())), int(mxGetN(values.get()))}));
    return doubleValues(r.outputs[0].get());
}

TEST(LabelBlobs, DocumentedCases) {
    ModuleUnderTest module("labelBlobs");
    struct Case {
        const char *what;
        int rows, cols;
        // Read by columns, {1, 1, 1, 0, 0, 1, 1, 1, 1} is [1 0 1; 1 0 1; 1 1 1]: the right arm
        // joins the left one only through the bottom row, yet must carry label 1.
        std::vector<double> values, labels; /* column-major */
    } cases[] = {
        {"one value, zero included", 2, 3, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}},
        {"[5 5; 7 5]", 2, 2, {5, 7, 5, 5}, {1, 2, 1, 1}},
        {"corners do not join", 2, 2, {1, 2, 2, 1}, {1, 2, 3, 4}},
        {"climbs the right-hand column", 3, 3, {1, 1, 1, 0, 0, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 1, 1, 1, 1}},
        {"every NaN its own region", 1, 2, {NAN, NAN}, {1, 2}},
        {"-0 equals +0", 2, 2, {0.0, -0.0, -0.0, 0.0}, {1, 1, 1, 1}},
        {"infinities join like values", 1, 4, {INFINITY, INFINITY, -INFINITY, INFINITY}, {1, 1, 2, 3}},
        {"a U joins its arms late", 3, 3, {1, 1, 1, 2, 2, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 1, 1, 1, 1}},
        {"single column", 4, 1, {3, 3, 4, 3}, {1, 1, 2, 3}},
    };
    for (const Case &c : cases) {
        Array values = doubles({c.rows, c.cols}, c.values);
        EXPECT_SAME_BITS(label(module, values), c.labels) << c.what;
    }
}

// No labels come back, but the helper still checks the dimensions, so 0 x 5 must not collapse to 0
// x 0.
TEST(LabelBlobs, EmptyInputKeepsItsShape) {
    ModuleUnderTest module("labelBlobs");
    for (auto shape : {std::vector<int>{0, 0}, {0, 5}, {5, 0}}) {
        Array values = doubles(shape);
        EXPECT_TRUE(label(module, values).empty());
    }
}

TEST(LabelBlobs, MoreDimensionsAreLabelledAsColumns) {
    ModuleUnderTest module("labelBlobs");
    // As 2 x 4 the columns are (1, 1), (2, 1), (2, 2) and (1, 1). The 2s join across the border
    // between the pages, while the last two 1s touch no earlier 1 and become region 3.
    Array values = doubles({2, 2, 2}, {1, 1, 2, 1, 2, 2, 1, 1});
    EXPECT_SAME_BITS(label(module, values), (std::vector<double>{1, 1, 2, 1, 2, 2, 3, 3}));
}

/* Random small matrices of few values (NaN and both zeros among them), every
 * shape from empty to 9 x 9 with single rows and columns, against the sweep. */
TEST(LabelBlobs, EqualsTheSweepOnRandomMatrices) {
    ModuleUnderTest module("labelBlobs");
    std::mt19937 rng(7);
    // A matrix draws from the first kinds entries, so the order matters: two kinds give only the
    // zeros, which form one region, and NaN appears from five kinds on.
    const double palette[] = {0.0, -0.0, 1.0, 2.0, NAN, 1.0, 1.0, 0.0};
    for (int trial = 0; trial < 3000; ++trial) {
        const int rows = rng() % 10, cols = rng() % 10;
        const int kinds = 2 + rng() % 7; /* how much of the palette this matrix uses */
        std::vector<double> v(rows * cols);
        for (double &x : v) x = palette[rng() % kinds];
        Array values = doubles({rows, cols}, v);
        EXPECT_SAME_BITS(label(module, values), sweepLabels(v, rows, cols))
            << "trial " << trial << ", " << rows << " x " << cols;
        // Stops at the first mismatch so that one fault does not fill the log with thousands of
        // matrices.
        if (HasFailure()) break;
    }
}

/* Larger mazes of two values: long winding regions whose parts meet late. */
TEST(LabelBlobs, EqualsTheSweepOnTwoValueMazes) {
    ModuleUnderTest module("labelBlobs");
    std::mt19937 rng(11);
    for (int trial = 0; trial < 20; ++trial) {
        // Sides run from 20 to 49, small enough for the repeated full sweeps of the reference.
        const int rows = 20 + rng() % 30, cols = 20 + rng() % 30;
        std::vector<double> v(rows * cols);
        for (double &x : v) x = (rng() % 100) < 55 ? 1.0 : 0.0;
        Array values = doubles({rows, cols}, v);
        EXPECT_SAME_BITS(label(module, values), sweepLabels(v, rows, cols)) << "trial " << trial;
    }
}

TEST(LabelBlobs, OutOfContractCallsRaiseNamedErrors) {
    ModuleUnderTest module("labelBlobs");
    Array good = doubles({2, 2});
    // These have the same 2 x 2 shape as the valid array, so the class alone is what gets them
    // refused.
    Array ints = int32s({2, 2});
    Array flags = logicals({2, 2});
    Array floats = singles({2, 2});
    EXPECT_TRUE(raised(module.call(1, {}), "labelBlobs:arguments", "0 inputs given"));
    EXPECT_TRUE(raised(module.call(1, {good.get(), good.get()}), "labelBlobs:arguments"));
    EXPECT_TRUE(raised(module.call(1, {ints.get()}), "labelBlobs:class", "int32"));
    EXPECT_TRUE(raised(module.call(1, {flags.get()}), "labelBlobs:class", "logical"));
    EXPECT_TRUE(raised(module.call(1, {floats.get()}), "labelBlobs:class", "single"));
}

}  // namespace
