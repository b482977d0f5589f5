/*
 * Planar geometry of the wall outlines: small vector routines over raw double
 * arrays, the crossing tests of a straight path against border segments and
 * end caps, and the two layers built on them that turn a step into a slide.
 *
 * A path runs from a start point P along a step D: the points P + t·D for a
 * path parameter t from 0 to 1.  Points and steps are 2 doubles, x then y.
 *
 * A wall table of W walls holds, per wall i: a segment matrix row (W x 4,
 * column-major, columns x1, y1, x2, y2, so row i of column j is at j·W + i)
 * for the wall's end points and one for each of its two border segments, the
 * squared radius radius2[i] of its two end caps, and its direction angle[i]
 * (radians from +x towards +y), the slide direction along its borders.
 *
 * The crossing tests keep the nearest crossing found so far in the caller's
 * hitParam / hitAngle and change them only for a strictly smaller parameter,
 * so tests chain and on a tie the candidate met first keeps the crossing.
 * Nothing here checks its inputs, holds state or allocates.
 */
#ifndef ZELGAN_MOTION_GEOMETRY_H
#define ZELGAN_MOTION_GEOMETRY_H

#include <stddef.h>

/* Element-wise routines: the count comes first and the destination second; a count of 0 or
 * less does nothing.  Elements go in increasing index, so dst may also be the source. */
void copyTo(int n, double *dst, const double *src, double scale); /* dst = src·scale */
void copyTo(int n, double *dst, double value);                    /* dst = value */
void addTo(int n, double *dst, const double *src, double scale);  /* dst = src·scale + dst */
void multiplyTo(int n, double *dst, const double *src, double scale); /* dst = (src·scale)·dst */
void multiplyTo(int n, double *dst, double scale);                    /* dst = dst·scale */

/* Sums added from 0 in index order. */
double norm2(int n, const double *v);
double norm(int n, const double *v);
double dot(int n, const double *a, const double *b);
double sqr(double x);

/* The range every crossing parameter must fall in: 0 < x <= 1, so a path does not cross what
 * it starts on but does cross what it ends on.  NaN is outside. */
bool isInSegment(double x);

/* Crossings of the path with the W segments of `segments`; a crossing takes the slide
 * direction angle[i] of its wall.  Parallel paths never cross. */
void lineLineIntersection(const double *start, const double *step, size_t wallCount,
                          const double *segments, const double *angle, double &hitParam,
                          double &hitAngle);

/* Crossings of the path with the end caps, circles of squared radius radius2[i] about the two
 * end points of wall i; the angle of a crossing is the circle's tangent there.  A path starting
 * inside a cap crosses where it leaves it. */
void lineCircleIntersection(const double *start, const double *step, size_t wallCount,
                            const double *endpoints, const double *radius2, double &hitParam,
                            double &hitAngle);

/* The earliest crossing of the path with any outline: true when there is one, with its path
 * parameter, its slide angle and the unit tangent (cos, sin) of that angle. */
bool nearestIntersection(const double *start, const double *step, size_t wallCount,
                         const double *endpoints, const double *radius2, const double *angle,
                         const double *border1, const double *border2, double &hitParam,
                         double &hitAngle, double *tangent);

/* Turns `step` into a slide from `start`: while it crosses an outline it is replaced by its
 * component along the tangent there, at most maxIterations times.  A resolved step that crosses
 * nothing is returned in `resolved`; a negligible one (both components below tolerance) or one
 * still crossing after maxIterations turns becomes (0, 0).  Returns true when it was turned. */
bool detectCollision(const double *start, const double *step, size_t wallCount,
                     const double *endpoints, const double *radius2, const double *angle,
                     const double *border1, const double *border2, double tolerance,
                     double *resolved, int maxIterations);

/* A square that every path of a stepping call stays in: its centre and half side, and the size
 * of the coordinates involved, |x| + |y| + 3 times the half side. */
struct PathBox {
    double x, y, half;
    double scale;
};

/* False only when no crossing test of wall i can accept any path that lies in `box` and has a
 * component of at least kSmallestValue in magnitude, the rounding of every test included: a
 * wall for which it is false can be left out of a search without changing its result.  Values
 * that are not finite, very large or very small make it true. */
bool outlineMayMeet(const PathBox &box, size_t i, size_t wallCount, const double *endpoints,
                    const double *radius2, const double *border1, const double *border2);

/* Magnitudes between which outlineMayMeet can tell walls apart: coordinates and steps beyond
 * kLargestValue (squared radii beyond its square), and paths with no component of at least
 * kSmallestValue, are outside its reasoning. */
extern const double kLargestValue;
extern const double kSmallestValue;

#endif
