/*
 * zelganGlyphStrokes: appends the strokes of one character, scaled and
 * placed in its line of text, with their colour, to the caller's buffers.
 *
 * The module returns nothing: it writes into its first three inputs, which
 * the caller keeps from one character to the next.  Slot k of the buffers is
 * one stroke: x1, y1, x2, y2 at elements 4k ... 4k+3 of strokeBuffer and the
 * colour, twice, at elements 6k ... 6k+5 of colorBuffer.  strokeCount is the
 * first free slot and grows by the number of strokes laid out.
 *
 * Every stroke number and every slot is checked before the first write, so
 * a call that does not fit changes nothing.
 */
#include <math.h>

#include "zelganHost.h"
#include "moduleUsage.h"

static const char *const kModule = "zelganGlyphStrokes";

enum {
    STROKE_BUFFER,
    COLOR_BUFFER,
    STROKE_COUNT,
    FONT_STROKES,
    GLYPH_STROKE_IDS,
    GLYPH_SCALE,
    TEXT_ORIGIN,
    CHAR_COLUMN,
    TEXT_COLOR,
    INPUT_COUNT
};

static constexpr ZelganInput kInputs[] = {
    {STROKE_BUFFER, "strokeBuffer", mxDOUBLE_CLASS},
    {COLOR_BUFFER, "colorBuffer", mxDOUBLE_CLASS},
    {STROKE_COUNT, "strokeCount", mxDOUBLE_CLASS},
    {FONT_STROKES, "fontStrokes", mxDOUBLE_CLASS},
    {GLYPH_STROKE_IDS, "glyphStrokeIds", mxDOUBLE_CLASS},
    {GLYPH_SCALE, "glyphScale", mxDOUBLE_CLASS},
    {TEXT_ORIGIN, "textOrigin", mxDOUBLE_CLASS},
    {CHAR_COLUMN, "charColumn", mxDOUBLE_CLASS},
    {TEXT_COLOR, "textColor", mxDOUBLE_CLASS},
};
static_assert(zelganTableInOrder(kInputs, INPUT_COUNT), "one entry per input, in order");

/* Values each input must hold at least; the buffers are sized by their slots. */
static const size_t kMinValues[INPUT_COUNT] = {0, 0, 1, 0, 0, 1, 2, 1, 3};

enum { STROKE_VALUES = 4, COLOR_VALUES = 6 };

/* The slot of the character's stroke i: the count plus i, truncated toward zero. */
static inline double slotOf(size_t i, double strokeCount) {
    return trunc((double)i + strokeCount);
}

/* A character cell is one font unit wide: column c moves the stroke c - 1
 * units to the right before scaling; y is only scaled and offset. */
static void placeStroke(const double *fontStroke, double column, double scale,
                        const double *origin, double *slot) {
    for (int q = 0; q < STROKE_VALUES; ++q) slot[q] = fontStroke[q];
    slot[0] = ((slot[0] + column) - 1.0) * scale + origin[0];
    slot[1] = slot[1] * scale + origin[1];
    slot[2] = ((slot[2] + column) - 1.0) * scale + origin[0];
    slot[3] = slot[3] * scale + origin[1];
}

/* Both end points of a stroke take the character's colour. */
static void colorStroke(const double *rgb, double *slot) {
    for (int q = 0; q < COLOR_VALUES; ++q) slot[q] = rgb[q % 3];
}

static void checkInputs(const ZelganCall &call) {
    const mxArray *const *prhs = call.prhs;
    zelganCheckInputCount(call, INPUT_COUNT);
    for (int k = 0; k < INPUT_COUNT; ++k) {
        zelganCheckClass(call, k);
        zelganCheckMinElements(call, k, kMinValues[k]);
    }
    zelganCheckRows(call, STROKE_BUFFER, STROKE_VALUES);
    zelganCheckRows(call, FONT_STROKES, STROKE_VALUES);
    const size_t slots = mxGetN(prhs[STROKE_BUFFER]);
    zelganCheckMinElements(call, COLOR_BUFFER, COLOR_VALUES * slots);
    /* The stroke list is a row: a column of ids is one stroke, its first. */
    const size_t strokes = mxGetN(prhs[GLYPH_STROKE_IDS]);
    zelganCheckMinElements(call, GLYPH_STROKE_IDS, strokes);

    const double *ids = mxGetPr(prhs[GLYPH_STROKE_IDS]);
    const double fontSize = (double)mxGetN(prhs[FONT_STROKES]);
    const double count = mxGetScalar(prhs[STROKE_COUNT]);
    for (size_t i = 0; i < strokes; ++i) {
        const double id = trunc(ids[i]);
        if (!(id >= 1.0 && id <= fontSize))
            zelganFailInput(call, GLYPH_STROKE_IDS, ZELGAN_INDEX,
                            "names stroke %.17g at position %zu; fontStrokes has strokes 1 to %.0f",
                            ids[i], i + 1, fontSize);
        const double slot = slotOf(i, count);
        if (!(slot >= 0.0 && slot < (double)slots))
            zelganFail(kModule, ZELGAN_INDEX,
                       "stroke %zu goes to slot %.17g (input %d, %s, is %.17g), outside the %zu "
                       "slots of %s, numbered from 0",
                       i + 1, slot, STROKE_COUNT + 1, kInputs[STROKE_COUNT].name, count, slots,
                       zelganInputLabel(call, STROKE_BUFFER).text);
    }
}

void mexFunction(int, mxArray *[], int nrhs, const mxArray *prhs[]) {
    checkInputs({kModule, kUsage, kInputs, nrhs, prhs});
    double *strokeBuffer = mxGetPr(prhs[STROKE_BUFFER]);
    double *colorBuffer = mxGetPr(prhs[COLOR_BUFFER]);
    double *strokeCount = mxGetPr(prhs[STROKE_COUNT]);
    const double *font = mxGetPr(prhs[FONT_STROKES]);
    const double *ids = mxGetPr(prhs[GLYPH_STROKE_IDS]);
    const size_t strokes = mxGetN(prhs[GLYPH_STROKE_IDS]);
    const double scale = mxGetScalar(prhs[GLYPH_SCALE]);
    const double *origin = mxGetPr(prhs[TEXT_ORIGIN]);
    const double column = mxGetScalar(prhs[CHAR_COLUMN]);
    const double *rgb = mxGetPr(prhs[TEXT_COLOR]);
    const double count = *strokeCount;

    for (size_t i = 0; i < strokes; ++i) {
        const size_t s = (size_t)trunc(ids[i]);
        const size_t k = (size_t)slotOf(i, count);
        placeStroke(font + STROKE_VALUES * (s - 1), column, scale, origin,
                    strokeBuffer + STROKE_VALUES * k);
        colorStroke(rgb, colorBuffer + COLOR_VALUES * k);
    }
    *strokeCount = (double)strokes + count;
}
