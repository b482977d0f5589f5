/*
 * The viewer-frame rule, shared by zelganEyeSpace and the modules that run it
 * inside a longer pass, so that every caller gets the same bits.  It is
 * applied a stretch of columns at a time, in two steps, in the same shape in
 * every caller: where two NaNs meet, which one comes out is the compiled
 * code's choice.
 */
#ifndef ZELGAN_VIEW_EYE_SPACE_H
#define ZELGAN_VIEW_EYE_SPACE_H

#include <math.h>
#include <stddef.h>

/* Differences from the viewer and their lengths; the distance is measured
 * before the turn, from the plain differences. */
static inline void subtractViewer(const double *world, ptrdiff_t begin, ptrdiff_t end,
                                  const double *viewer, double *eye, double *distances) {
    for (ptrdiff_t j = begin; j < end; ++j) {
        const double dx = world[3 * j] - viewer[0];
        const double dy = world[3 * j + 1] - viewer[1];
        const double dz = world[3 * j + 2] - viewer[2];
        eye[3 * j] = dx;
        eye[3 * j + 1] = dy;
        eye[3 * j + 2] = dz;
        distances[j] = sqrt((dx * dx + dy * dy) + dz * dz);
    }
}

/* Turns every column about the vertical axis by -heading; row 3 stays. */
static inline void turnByHeading(double *eye, ptrdiff_t begin, ptrdiff_t end, double heading) {
    const double ca = cos(-heading);
    const double sa = sin(-heading);
    for (ptrdiff_t j = begin; j < end; ++j) {
        const double x = eye[3 * j];
        const double y = eye[3 * j + 1];
        eye[3 * j] = x * ca - y * sa;
        eye[3 * j + 1] = y * ca + x * sa;
    }
}

#endif
