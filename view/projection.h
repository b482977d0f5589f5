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

/* Every projection module takes one input, the viewer-frame vertices. */
enum { EYE_VERTICES, PROJECTION_INPUT_COUNT };

/* Checks the one input of a projection module and returns its vertex count. */
static inline int checkEyeVertices(const char *module, const char *usage, int nrhs,
                                   const mxArray *prhs[]) {
    zelganCheckInputCount(module, nrhs, PROJECTION_INPUT_COUNT, usage);
    zelganCheckClass(module, prhs[EYE_VERTICES], 1, "eyeVertices", mxDOUBLE_CLASS);
    zelganCheckRows(module, prhs[EYE_VERTICES], 1, "eyeVertices", 3);
    return (int)mxGetN(prhs[EYE_VERTICES]);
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

/* Central projection onto the plane at depth 1.  A vertex level with or
 * behind the viewer (y <= 0, -0 included) is pushed off screen and flagged 0;
 * a NaN depth fails that test and keeps its NaN coordinates with flag 1. */
static inline void projectPlanar(const double *eye, double *screen) {
    const double x = eye[0], y = eye[1], z = eye[2];
    double sx = x / y;
    double sy = z / y;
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
 * centre, e = 0.4625 per radian above the horizon plus 0.4929 on it; its
 * horizontal direction sets the direction from the centre.  Elevations
 * outside the disc's band go to the centre (e < 0) or the rim (e > 1) with
 * flag 0.  A NaN e (a vertex at the viewer) fails both tests and keeps flag 1. */
static const double kRingSlope = 0.4625;
static const double kRingHorizon = 0.4929;

static inline void projectRing(const double *eye, double *screen) {
    const double x = eye[0], y = eye[1], z = eye[2];
    double flag = 1.0;
    const double r = sqrt(x * x + y * y);
    double e = atan(z / r) * kRingSlope + kRingHorizon;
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

/* Conical mirror: a vertex lands at (x, y) times e = 1 / (2.0349 r - 0.98988 z),
 * radius 1 / (2.0349 - 0.98988 tan(elevation)).  Where e turns negative or
 * reaches past the rim (e > 1/r) the vertex goes onto the rim, in its own
 * direction, with flag 0.  The rim scale is the reciprocal 1/r multiplied
 * in, not a division by r: x * (1/r) may differ from x / r in the last bit. */
static const double kFunnelRadial = 2.0349;
static const double kFunnelHeight = 0.98988;

static inline void projectFunnel(const double *eye, double *screen) {
    const double x = eye[0], y = eye[1], z = eye[2];
    double flag = 1.0;
    const double r = sqrt(x * x + y * y);
    double e = 1.0 / (r * kFunnelRadial - z * kFunnelHeight);
    const double rim = 1.0 / r;
    if (e < 0.0 || e > rim) {
        flag = 0.0;
        e = rim;
    }
    screen[0] = x * e;
    screen[1] = y * e;
    screen[2] = flag;
}

typedef void (*ProjectionRule)(const double *eye, double *screen);

/* Vertices per thread, at least: below it a thread costs more to start than
 * its share of even the cheapest rule saves. */
static const ptrdiff_t kProjectionChunk = 16384;

/* One view: the rule applied to every column.  Each column is computed on its
 * own, so the split across threads has no effect on the result. */
template <ProjectionRule rule>
static inline void projectEach(const double *eye, ptrdiff_t n, double *screen) {
    zelganSplit(n, kProjectionChunk, [=](ptrdiff_t begin, ptrdiff_t end) -> ptrdiff_t {
        for (ptrdiff_t j = begin; j < end; ++j) rule(eye + 3 * j, screen + 3 * j);
        return -1;
    });
}

/* Two views of the same vertices in one pass: slice 1 by `first`, slice 2
 * (3n values further on) by `second`. */
template <ProjectionRule first, ProjectionRule second>
static inline void projectBoth(const double *eye, ptrdiff_t n, double *screen) {
    double *secondSlice = screen + 3 * n;
    zelganSplit(n, kProjectionChunk, [=](ptrdiff_t begin, ptrdiff_t end) -> ptrdiff_t {
        for (ptrdiff_t j = begin; j < end; ++j) {
            first(eye + 3 * j, screen + 3 * j);
            second(eye + 3 * j, secondSlice + 3 * j);
        }
        return -1;
    });
}

#endif
