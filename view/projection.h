/*
 * Per-vertex projection rules, shared by the single and the combined
 * projection modules so that every view is computed by the same code, to the
 * last bit.  Each rule reads one viewer-frame column (x right, y ahead, z up)
 * and writes one screen column: screen x, screen y, visible flag.
 */
#ifndef ZELGAN_VIEW_PROJECTION_H
#define ZELGAN_VIEW_PROJECTION_H

#include "zelganHost.h"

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

/* One view: the rule applied to every column, in column order. */
template <void (*rule)(const double *, double *)>
static inline void projectEach(const double *eye, int n, double *screen) {
    for (int j = 0; j < n; ++j) rule(eye + 3 * j, screen + 3 * j);
}

#endif
