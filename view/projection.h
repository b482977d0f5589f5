/*
 * Per-vertex projection rules, shared by the single and the combined
 * projection modules so that every view is computed by the same code, to the
 * last bit.  Each rule reads one viewer-frame column (x right, y ahead, z up)
 * and writes one screen column: screen x, screen y, visible flag.
 */
#ifndef ZELGAN_VIEW_PROJECTION_H
#define ZELGAN_VIEW_PROJECTION_H

#include <math.h>
#include <stddef.h>

#include "zelganHost.h"
#include "zelganThreads.h"

/* Every projection module takes the viewer-frame vertices first; the inputs
 * after them are optional constants of its rules. */
enum { EYE_VERTICES };

/* Checks the call's input count (1 to `maxInputs`) and the viewer-frame
 * vertices, and returns their count. */
static inline int checkEyeVertices(const ZelganCall &call, int maxInputs) {
    zelganCheckInputRange(call, 1, maxInputs);
    zelganCheckClass(call, EYE_VERTICES);
    zelganCheckRows(call, EYE_VERTICES, 3);
    return (int)mxGetN(call.prhs[EYE_VERTICES]);
}

/* The `count` constants of a rule given at `position`, or `defaults` where
 * the call ends before it.  Where `emptyIsDefault` is set an empty [] stands
 * for the defaults too: a combined module's curved constants, so that the
 * flat view's focal can follow them. */
static inline const double *ruleConstants(const ZelganCall &call, int position,
                                          const double *defaults, size_t count,
                                          bool emptyIsDefault, bool positive) {
    if (call.nrhs <= position) return defaults;
    const mxArray *given = call.prhs[position];
    zelganCheckClass(call, position);
    if (emptyIsDefault && mxGetNumberOfElements(given) == 0) return defaults;
    zelganCheckElementCount(call, position, count);
    zelganCheckFinite(call, position, positive);
    return mxGetPr(given);
}

/* A curved screen's [slope horizon] or [radial height]: any two finite values. */
static inline const double *curvedConstants(const ZelganCall &call, int position,
                                            const double *defaults, bool emptyIsDefault) {
    return ruleConstants(call, position, defaults, 2, emptyIsDefault, false);
}

/* The flat view's focal length: one positive finite value, 1 by default. */
static const double kPlanarFocal = 1.0;
static inline const double *planarFocal(const ZelganCall &call, int position) {
    return ruleConstants(call, position, &kPlanarFocal, 1, false, true);
}

/* The new 3 x n screen array of one view, or 3 x n x 2 of two, left unfilled:
 * the projection writes every value. */
static inline mxArray *createScreenCoords(int n, int views) {
    const mwSize dims[3] = {3, (mwSize)n, (mwSize)views};
    return zelganCreateUnfilled(views == 1 ? 2 : 3, dims, mxDOUBLE_CLASS);
}

/* Screen x of a vertex behind the viewer: 1.8 rounded to single precision,
 * beyond the side edges of any window narrower than 1.8 times its height. */
static const double kPlanarBehindX = 1.7999999523162842;

/* Central projection onto the plane at depth focal[0]: (x / y, z / y) times
 * the focal, the quotient first, so that focal 1 gives the plain quotients.
 * A vertex level with or behind the viewer (y <= 0, -0 included) is pushed
 * off screen and flagged 0, whatever the focal; a NaN depth fails that test
 * and keeps its NaN coordinates with flag 1. */
static inline void projectPlanar(const double *eye, double *screen, const double *focal) {
    const double x = eye[0], y = eye[1], z = eye[2];
    double sx = focal[0] * (x / y);
    double sy = focal[0] * (z / y);
    double flag = 1.0;
    if (y <= 0.0) {
        flag = 0.0;
        sx = x > 0.0 ? kPlanarBehindX : -kPlanarBehindX;
        sy = z > 0.0 ? 1.0 : -1.0;
    }
    screen[0] = sx;
    screen[1] = sy;
    screen[2] = flag;
}

/* Toroidal screen: the elevation of a vertex sets its distance from the image
 * centre, e = ring[0] (slope) per radian above the horizon plus ring[1]
 * (horizon) on it; its horizontal direction sets the direction from the
 * centre.  Elevations outside the disc's band go to the centre (e < 0) or the
 * rim (e > 1) with flag 0.  A NaN e (a vertex at the viewer) fails both tests
 * and keeps flag 1.  The defaults are the measurements of our first screen. */
static const double kRingDefaults[2] = {0.4625, 0.4929};

static inline void projectRing(const double *eye, double *screen, const double *ring) {
    const double x = eye[0], y = eye[1], z = eye[2];
    double flag = 1.0;
    const double r = sqrt(x * x + y * y);
    double e = atan(z / r) * ring[0] + ring[1];
    if (e < 0.0) {
        flag = 0.0;
        e = 0.0;
    } else if (e > 1.0) {
        flag = 0.0;
        e = 1.0;
    }
    screen[0] = (e * x) / r;
    screen[1] = (e * y) / r;
    screen[2] = flag;
}

/* Conical mirror: a vertex lands at (x, y) times e = 1 / (radial r - height z),
 * radius 1 / (radial - height tan(elevation)), with radial = funnel[0] and
 * height = funnel[1].  Where e turns negative or reaches past the rim
 * (e > 1/r) the vertex goes onto the rim, in its own direction, with flag 0.
 * The rim scale is the reciprocal 1/r multiplied in, not a division by r:
 * x * (1/r) may differ from x / r in the last bit.  The defaults are the
 * measurements of our first mirror. */
static const double kFunnelDefaults[2] = {2.0349, 0.98988};

static inline void projectFunnel(const double *eye, double *screen, const double *funnel) {
    const double x = eye[0], y = eye[1], z = eye[2];
    double flag = 1.0;
    const double r = sqrt(x * x + y * y);
    double e = 1.0 / (r * funnel[0] - z * funnel[1]);
    const double rim = 1.0 / r;
    if (e < 0.0 || e > rim) {
        flag = 0.0;
        e = rim;
    }
    screen[0] = x * e;
    screen[1] = y * e;
    screen[2] = flag;
}

/* A rule reads one column and the constants it is given, and writes one. */
typedef void (*ProjectionRule)(const double *eye, double *screen, const double *constants);

/* Vertices per thread, at least: below it a thread costs more to start than
 * its share of even the cheapest rule saves. */
static const ptrdiff_t kProjectionChunk = 16384;

/* One view: the rule applied to every column.  Each column is computed on its
 * own, so the split across threads has no effect on the result. */
template <ProjectionRule rule>
static inline void projectEach(const double *eye, ptrdiff_t n, double *screen,
                               const double *constants) {
    zelganSplit(n, kProjectionChunk, [=](ptrdiff_t begin, ptrdiff_t end) -> ptrdiff_t {
        for (ptrdiff_t j = begin; j < end; ++j) rule(eye + 3 * j, screen + 3 * j, constants);
        return -1;
    });
}

/* Two views of the same vertices in one pass: slice 1 by `first` with its
 * constants, slice 2 (3n values further on) by `second` with its own. */
template <ProjectionRule first, ProjectionRule second>
static inline void projectBoth(const double *eye, ptrdiff_t n, double *screen,
                               const double *firstConstants, const double *secondConstants) {
    double *secondSlice = screen + 3 * n;
    zelganSplit(n, kProjectionChunk, [=](ptrdiff_t begin, ptrdiff_t end) -> ptrdiff_t {
        for (ptrdiff_t j = begin; j < end; ++j) {
            first(eye + 3 * j, screen + 3 * j, firstConstants);
            second(eye + 3 * j, secondSlice + 3 * j, secondConstants);
        }
        return -1;
    });
}

#endif
