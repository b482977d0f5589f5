/*
 * Checks zelganGlyphStrokes, which copies numbered strokes from a font table into slots of the
 * caller's buffers, shifts and scales them, and gives both ends of a stroke the text colour. The
 * module returns nothing and writes into the stroke buffer, the colour buffer and the count it
 * receives, so the tests build a Layout, make the call and read the Layout's own arrays
 * afterwards. The count tells where the next stroke goes and is advanced by the call, which is how
 * successive calls append. Calls that break the contract must raise an error and change nothing.
 */
#include <cmath>
#include <random>

#include "harness.h"

using namespace harness;

namespace {

const double kUntouched = -7.0; /* what the buffers hold before a call */

/* One text layout: the caller's buffers and the other inputs, each a separate
 * array so a test can replace one. */
struct Layout {
    // The module writes the first three; the other six are only read, a split that place relies
    // on.
    Array strokes, colors, count, font, ids, scale, origin, column, color;

    // A slot takes 4 stroke values and 6 colour values, one colour column per stroke end.
    // fontValues must come in whole groups of four. The default column 1, scale 1 and origin 0
    // leave small whole font coordinates as they are, since (x + 1) - 1 is x.
    Layout(int slots, double strokeCount, std::vector<double> fontValues, std::vector<double> idValues)
        : strokes(doubles({4, slots}, std::vector<double>(4 * slots, kUntouched))),
          colors(doubles({3, 2 * slots}, std::vector<double>(6 * slots, kUntouched))),
          count(scalar(strokeCount)),
          font(doubles({4, int(fontValues.size() / 4)}, fontValues)),
          ids(doubles({1, int(idValues.size())}, idValues)),
          scale(scalar(1.0)),
          origin(doubles({2, 1}, {0.0, 0.0})),
          column(scalar(1.0)),
          color(doubles({1, 3}, {1.0, 1.0, 1.0})) {}

    // The order is the module's argument order. The pointers belong to the arrays held now, so the
    // list must be fetched again after a member is replaced.
    std::vector<const mxArray *> inputs() const {
        return {strokes.get(), colors.get(), count.get(), font.get(), ids.get(),
                scale.get(),   origin.get(), column.get(), color.get()};
    }
};

/* Calls the module on the layout; the inputs it does not write must stay as they were. */
ownhost::CallResult place(ModuleUnderTest &module, const Layout &layout) {
    std::vector<const mxArray *> in = layout.inputs();
    // The copies are taken before the call because the module writes into its inputs, and a later
    // copy would hide a change.
    std::vector<Array> before;
    for (const mxArray *a : in) before.push_back(ownhost::copyOf(a));
    auto r = module.call(0, in, true);
    // Index 3 is the font, the first input after the three that are written.
    for (size_t k = 3; k < in.size(); ++k)
        EXPECT_SAME_BITS(doubleValues(in[k]), doubleValues(before[k].get())) << "input " << k + 1;
    // MATLAB gives a function room for one output even when none is requested, so that place can
    // be inspected with nlhs 0.
    EXPECT_EQ(r.outputs[0], nullptr) << "the module returns nothing";
    return r;
}

// Slots count from 0: with 4 values per slot, slot 1 is values 4 to 7.
std::vector<double> slotValues(const Array &buffer, int perSlot, int slot) {
    std::vector<double> all = doubleValues(buffer.get());
    return std::vector<double>(all.begin() + perSlot * slot, all.begin() + perSlot * (slot + 1));
}

const std::vector<double> kUntouchedStroke(4, kUntouched), kUntouchedColor(6, kUntouched);

TEST(GlyphStrokes, PlacesScalesAndColoursAStroke) {
    ModuleUnderTest module("zelganGlyphStrokes");
    // The first end becomes x = (0 + 3 - 1) * 0.5 - 1 = 0 and y = 0 * 0.5 + 0.25 = 0.25; the
    // second becomes 0.5 and 0.75.
    Layout layout(1, 0, {0, 0, 1, 1}, {1});
    layout.column = scalar(3);
    layout.scale = scalar(0.5);
    // The origin is a row and the colour a column, the reverse of the Layout defaults, so both
    // orientations must be accepted.
    layout.origin = doubles({1, 2}, {-1, 0.25});
    layout.color = doubles({3, 1}, {1, 0.5, 0});
    auto r = place(module, layout);
    ASSERT_FALSE(r.raised) << r.message;
    EXPECT_SAME_BITS(doubleValues(layout.strokes.get()), (std::vector<double>{0, 0.25, 0.5, 0.75}));
    EXPECT_SAME_BITS(doubleValues(layout.colors.get()), (std::vector<double>{1, 0.5, 0, 1, 0.5, 0}));
    EXPECT_SAME_BITS(doubleValues(layout.count.get()), (std::vector<double>{1}));
}

/* Which slots a call fills and what the count becomes. */
TEST(GlyphStrokes, FillsTheSlotsFromTheCount) {
    ModuleUnderTest module("zelganGlyphStrokes");
    // Stroke i, counted from 0, goes to slot count + i, truncated toward zero, and the count grows
    // by the number of strokes with its fraction kept. From 2.5, two strokes fill slots 2 and 3
    // and leave 4.5. From -0.5 the positions -0.5 and 0.5 both truncate to 0, so the second stroke
    // overwrites the first. The number of strokes is the column count of ids, so a 3 by 1 array
    // names one.
    struct Case {
        const char *what;
        double count;
        std::vector<int> idDims;
        std::vector<double> ids;
        std::vector<int> filled; /* slot of each stroke laid out */
        double countAfter;
    } cases[] = {
        {"count 5, three strokes", 5, {1, 3}, {3, 1, 2}, {5, 6, 7}, 8},
        {"fractional count", 2.5, {1, 2}, {2, 2}, {2, 3}, 4.5},
        {"a column of ids is its first stroke", 1, {3, 1}, {2, 1, 3}, {1}, 2},
        {"no strokes", 3, {1, 0}, {}, {}, 3},
        {"fractional stroke numbers truncate", 0, {1, 2}, {1.9, 3.2}, {0, 1}, 2},
        {"a negative fraction truncates to slot 0", -0.5, {1, 2}, {1, 2}, {0, 0}, 1.5},
    };
    const std::vector<double> font = {0, 0, 1, 0, 0, 1, 0, 2, 0, 3, 3, 3};
    for (const Case &c : cases) {
        Layout layout(8, c.count, font, {});
        // The constructor can only make a row of ids, so the case's own dimensions are put in
        // here.
        layout.ids = doubles(c.idDims, c.ids);
        layout.color = doubles({1, 3}, {0.25, 0.5, 0.75});
        auto r = place(module, layout);
        ASSERT_FALSE(r.raised) << c.what << ": " << r.message;
        // Whole buffers of 8 slots are compared, so a write outside the listed slots fails the
        // test too.
        std::vector<double> expectedStrokes(32, kUntouched), expectedColors(48, kUntouched);
        for (size_t i = 0; i < c.filled.size(); ++i) {
            // The loop follows filled rather than ids, because the column case lays out only the
            // first of its three ids. The cast truncates as the module must: 1.9 names stroke 1,
            // at index 0 of the font.
            const int s = int(c.ids[i]) - 1, k = c.filled[i];
            std::copy(font.begin() + 4 * s, font.begin() + 4 * s + 4, expectedStrokes.begin() + 4 * k);
            const double rgb[6] = {0.25, 0.5, 0.75, 0.25, 0.5, 0.75};
            std::copy(rgb, rgb + 6, expectedColors.begin() + 6 * k);
        }
        EXPECT_SAME_BITS(doubleValues(layout.strokes.get()), expectedStrokes) << c.what;
        EXPECT_SAME_BITS(doubleValues(layout.colors.get()), expectedColors) << c.what;
        EXPECT_SAME_BITS(doubleValues(layout.count.get()), (std::vector<double>{c.countAfter})) << c.what;
    }
}

/* Random font values, scales and places: every operation in the stated order. */
TEST(GlyphStrokes, TransformKeepsItsOrderOfOperations) {
    ModuleUnderTest module("zelganGlyphStrokes");
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> value(-3.0, 3.0);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<double> font(8);
        for (double &x : font) x = value(rng);
        Layout layout(2, 0, font, {2});
        // The added 0.3 gives the column a fraction, so that (f + column) - 1 and f + (column - 1)
        // can round differently and the comparison of bits can notice a changed order.
        const double column = std::floor(value(rng) * 10) + 0.3, scale = value(rng);
        const double ox = value(rng), oy = value(rng);
        layout.column = scalar(column);
        layout.scale = scalar(scale);
        layout.origin = doubles({1, 2}, {ox, oy});
        ASSERT_FALSE(place(module, layout).raised);
        // The only id is 2, so the expected values start from the second group of four in the
        // font.
        const double *f = font.data() + 4;
        EXPECT_SAME_BITS(slotValues(layout.strokes, 4, 0),
                         (std::vector<double>{((f[0] + column) - 1.0) * scale + ox, f[1] * scale + oy,
                                              ((f[2] + column) - 1.0) * scale + ox, f[3] * scale + oy}))
            << "trial " << trial;
        // One stroke was laid out, so the second slot must still hold the filler.
        EXPECT_SAME_BITS(slotValues(layout.strokes, 4, 1), kUntouchedStroke);
    }
}

TEST(GlyphStrokes, SuccessiveCharactersAppend) {
    ModuleUnderTest module("zelganGlyphStrokes");
    Layout layout(3, 0, {0, 0, 1, 0, 0, 1, 1, 1}, {1, 2});
    ASSERT_FALSE(place(module, layout).raised);
    // The first call left the count at 2, so this stroke goes to slot 2. Column 2 shifts its x
    // values by one: 0, 1, 1, 1 becomes 1, 1, 2, 1.
    layout.ids = doubles({1, 1}, {2});
    layout.column = scalar(2);
    ASSERT_FALSE(place(module, layout).raised);
    EXPECT_SAME_BITS(doubleValues(layout.strokes.get()),
                     (std::vector<double>{0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 2, 1}));
    EXPECT_SAME_BITS(doubleValues(layout.count.get()), (std::vector<double>{3}));
}

/* A call that does not fit raises and writes nothing (the harness compares
 * every input after a failed call). */
TEST(GlyphStrokes, OutOfContractCallsRaiseAndWriteNothing) {
    ModuleUnderTest module("zelganGlyphStrokes");
    const std::vector<double> font = {0, 0, 1, 1, 1, 1, 0, 0};
    struct Case {
        const char *what, *id, *fragment;
        // The lambdas in the table capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*spoil)(Layout &);
    } cases[] = {
        {"stroke 0", "zelganGlyphStrokes:index", "names stroke 0 at position 2",
         [](Layout &l) { l.ids = doubles({1, 2}, {1, 0}); }},
        {"stroke past the font", "zelganGlyphStrokes:index", "strokes 1 to 2",
         [](Layout &l) { l.ids = doubles({1, 2}, {1, 3}); }},
        {"NaN stroke", "zelganGlyphStrokes:index", "names stroke nan",
         [](Layout &l) { l.ids = doubles({1, 1}, {NAN}); }},
        {"last slot past the buffer", "zelganGlyphStrokes:index", "outside the 4 slots",
         [](Layout &l) { l.count = scalar(3); }},
        {"negative count", "zelganGlyphStrokes:index", "slot -1",
         [](Layout &l) { l.count = scalar(-1); }},
        {"NaN count", "zelganGlyphStrokes:index", "strokeCount", [](Layout &l) { l.count = scalar(NAN); }},
        {"huge count", "zelganGlyphStrokes:index", "strokeCount", [](Layout &l) { l.count = scalar(1e300); }},
        {"colour buffer too short", "zelganGlyphStrokes:shape", "at least 24 values",
         [](Layout &l) { l.colors = doubles({1, 23}); }},
        {"stroke buffer of 2 rows", "zelganGlyphStrokes:shape", "input 1 (strokeBuffer) must have 4 rows",
         [](Layout &l) { l.strokes = doubles({2, 8}); }},
        {"font of 2 rows", "zelganGlyphStrokes:shape", "input 4 (fontStrokes) must have 4 rows",
         [](Layout &l) { l.font = doubles({2, 4}); }},
        {"ids with no values", "zelganGlyphStrokes:shape", "input 5 (glyphStrokeIds)",
         [](Layout &l) { l.ids = doubles({0, 2}); }},
        {"empty scale", "zelganGlyphStrokes:shape", "input 6 (glyphScale)", [](Layout &l) { l.scale = doubles({0, 0}); }},
        {"origin of one value", "zelganGlyphStrokes:shape", "input 7 (textOrigin)",
         [](Layout &l) { l.origin = scalar(0); }},
        {"empty column", "zelganGlyphStrokes:shape", "input 8 (charColumn)", [](Layout &l) { l.column = doubles({1, 0}); }},
        {"colour of two values", "zelganGlyphStrokes:shape", "input 9 (textColor)",
         [](Layout &l) { l.color = doubles({1, 2}); }},
        {"int32 stroke buffer", "zelganGlyphStrokes:class", "input 1 (strokeBuffer)",
         [](Layout &l) { l.strokes = int32s({4, 4}); }},
        {"single count", "zelganGlyphStrokes:class", "input 3 (strokeCount)",
         [](Layout &l) { l.count = singles({1, 1}); }},
        {"int32 ids", "zelganGlyphStrokes:class", "input 5 (glyphStrokeIds)",
         [](Layout &l) { l.ids = int32s({1, 2}, {1, 2}); }},
    };
    for (const Case &c : cases) {
        // This layout is valid until spoiled: two strokes from count 1 fill slots 1 and 2 of 4.
        // From count 3 they would need slots 3 and 4, and slot 4 does not exist. Four slots also
        // need 4 * 6 = 24 colour values, so 23 are too few.
        Layout layout(4, 1, font, {1, 2});
        c.spoil(layout);
        EXPECT_TRUE(raised(module.call(0, layout.inputs(), true), c.id, c.fragment)) << c.what;
    }
    Layout layout(4, 0, font, {1});
    // Dropping the last input, the colour, leaves a call of eight whose remaining inputs are in
    // order.
    std::vector<const mxArray *> eight = layout.inputs();
    eight.pop_back();
    EXPECT_TRUE(raised(module.call(0, eight, true), "zelganGlyphStrokes:arguments", "8 inputs given, 9"));
}

}  // namespace
