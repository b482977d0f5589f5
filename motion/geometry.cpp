/*
 * Planar geometry of the wall outlines (see geometry.h).  Every expression
 * keeps the order of operations written here: results are compared bit for
 * bit across builds and hosts.
 */
#include "geometry.h"

#include <math.h>

/* The tangent of an end cap is its radius turned by this angle.  It is the decimal value the
 * engine has always used, 16 units in the last place above the double nearest to pi/2; the
 * angles it produces are part of the module's results. */
static const double kQuarterTurn = 1.5707963267949;

/* Nearest-crossing value before any test: no crossing at all. */
static const double kNoCrossing = 1e308;

void copyTo(int n, double *dst, const double *src, double scale) {
    for (int k = 0; k < n; ++k) dst[k] = src[k] * scale;
}

void copyTo(int n, double *dst, double value) {
    for (int k = 0; k < n; ++k) dst[k] = value;
}

void addTo(int n, double *dst, const double *src, double scale) {
    for (int k = 0; k < n; ++k) dst[k] = src[k] * scale + dst[k];
}

void multiplyTo(int n, double *dst, const double *src, double scale) {
    for (int k = 0; k < n; ++k) dst[k] = (src[k] * scale) * dst[k];
}

void multiplyTo(int n, double *dst, double scale) {
    for (int k = 0; k < n; ++k) dst[k] = dst[k] * scale;
}

double norm2(int n, const double *v) {
    double sum = 0.0;
    for (int k = 0; k < n; ++k) sum += v[k] * v[k];
    return sum;
}

double norm(int n, const double *v) { return sqrt(norm2(n, v)); }

double dot(int n, const double *a, const double *b) {
    double sum = 0.0;
    for (int k = 0; k < n; ++k) sum += a[k] * b[k];
    return sum;
}

double sqr(double x) { return x * x; }

/* Open at 0 on every platform, so that rigs on different systems slide alike. */
bool isInSegment(double x) { return x > 0.0 && x <= 1.0; }

void lineLineIntersection(const double *start, const double *step, size_t wallCount,
                          const double *segments, const double *angle, double &hitParam,
                          double &hitAngle) {
    const double px = start[0], py = start[1];
    const double dx = step[0], dy = step[1];
    const double *x1 = segments, *y1 = segments + wallCount;
    const double *x2 = segments + 2 * wallCount, *y2 = segments + 3 * wallCount;
    for (size_t i = 0; i < wallCount; ++i) {
        /* a zero denominator (parallel path, zero step) gives an infinite or undefined t,
         * which fails the range test */
        const double den = (y1[i] - y2[i]) * dx - (x1[i] - x2[i]) * dy;
        const double t = ((y1[i] - y2[i]) * (x1[i] - px) - (x1[i] - x2[i]) * (y1[i] - py)) / den;
        if (!isInSegment(t)) continue;
        /* where along the segment the lines meet: 0 at its first end, 1 at its second */
        const double s = ((y1[i] - py) * dx - (x1[i] - px) * dy) / den;
        if (isInSegment(s) && t < hitParam) {
            hitParam = t;
            hitAngle = angle[i];
        }
    }
}

/* One end cap about `centre`: the entry root if it is in range, else the exit root, so a
 * start inside the cap meets it where it leaves.  An entry root in range but not nearer than
 * the crossing kept already ends the test: the exit lies beyond it. */
static void crossCap(const double *start, const double *step, const double *centre,
                     double radius2, double &hitParam, double &hitAngle) {
    const double w[2] = {centre[0] - start[0], centre[1] - start[1]};
    const double a = dot(2, step, step);
    const double b = dot(2, step, w);
    const double k = dot(2, w, w) - radius2;
    const double disc = 4.0 * (b * b) - (4.0 * a) * k;
    if (disc < 0.0) return;
    const double r = sqrt(disc);
    const double entry = (2.0 * b - r) / (2.0 * a);
    const double exit = (2.0 * b + r) / (2.0 * a);
    double t;
    if (isInSegment(entry)) {
        if (!(entry < hitParam)) return;
        t = entry;
    } else if (isInSegment(exit) && exit < hitParam) {
        t = exit;
    } else {
        return;
    }
    hitParam = t;
    /* the slope of the radius to the contact point, turned a quarter: the tangent there */
    hitAngle = atan((start[1] + t * step[1] - centre[1]) / (start[0] + t * step[0] - centre[0])) +
               kQuarterTurn;
}

void lineCircleIntersection(const double *start, const double *step, size_t wallCount,
                            const double *endpoints, const double *radius2, double &hitParam,
                            double &hitAngle) {
    for (size_t i = 0; i < wallCount; ++i) {
        const double first[2] = {endpoints[i], endpoints[wallCount + i]};
        const double second[2] = {endpoints[2 * wallCount + i], endpoints[3 * wallCount + i]};
        crossCap(start, step, first, radius2[i], hitParam, hitAngle);
        crossCap(start, step, second, radius2[i], hitParam, hitAngle);
    }
}

bool nearestIntersection(const double *start, const double *step, size_t wallCount,
                         const double *endpoints, const double *radius2, const double *angle,
                         const double *border1, const double *border2, double &hitParam,
                         double &hitAngle, double *tangent) {
    hitParam = kNoCrossing;
    lineLineIntersection(start, step, wallCount, border1, angle, hitParam, hitAngle);
    lineLineIntersection(start, step, wallCount, border2, angle, hitParam, hitAngle);
    lineCircleIntersection(start, step, wallCount, endpoints, radius2, hitParam, hitAngle);
    if (!(hitParam <= 1.0)) return false;
    tangent[0] = cos(hitAngle);
    tangent[1] = sin(hitAngle);
    return true;
}

bool detectCollision(const double *start, const double *step, size_t wallCount,
                     const double *endpoints, const double *radius2, const double *angle,
                     const double *border1, const double *border2, double tolerance,
                     double *resolved, int maxIterations) {
    copyTo(2, resolved, step, 1.0);
    bool projected = false;
    for (int iteration = 0; iteration < maxIterations; ++iteration) {
        if (fabs(resolved[0]) < tolerance && fabs(resolved[1]) < tolerance) break;
        double hitParam, hitAngle = 0.0, tangent[2];
        if (!nearestIntersection(start, resolved, wallCount, endpoints, radius2, angle, border1,
                                 border2, hitParam, hitAngle, tangent))
            return projected;
        /* keep only the part along the outline's tangent */
        copyTo(2, resolved, tangent, dot(2, resolved, tangent));
        projected = true;
    }
    /* negligible, or still crossing after every turn: the slide is dropped */
    copyTo(2, resolved, 0.0);
    return projected;
}

/* Which walls a path inside a box can meet.  A crossing test may accept a path that in exact
 * arithmetic misses the outline, by rounding; the margins below bound that, with room to spare,
 * for values between kSmallestValue and kLargestValue in magnitude (no overflow; underflow only
 * where it cannot matter).  Beyond them a wall is always searched. */
const double kLargestValue = 1e60;
const double kSmallestValue = 1e-60;

/* A border segment accepted by its test meets the path's line within a few roundings of the
 * coordinates involved (a few units in the last place, times |A| + |B| + |P| + |D|), and an
 * end cap is met within its radius plus the square root of the rounding of its quadratic
 * (about 1e-7 of the same sum).  The margins take ten times that. */
static const double kBorderSlack = 1e-9;
static const double kCapSlack = 1e-6;
/* What underflow can add, far below any value the reasoning admits. */
static const double kTinySlack = 1e-50;

static bool moderate(double v) { return fabs(v) <= kLargestValue; }

/* Whether [lo, hi] comes within `margin` of the box's extent [centre - half, centre + half]. */
static bool overlaps(double lo, double hi, double centre, double half, double margin) {
    return hi >= centre - half - margin && lo <= centre + half + margin;
}

static bool borderMayMeet(const PathBox &box, double x1, double y1, double x2, double y2) {
    if (!(moderate(x1) && moderate(y1) && moderate(x2) && moderate(y2))) return true;
    const double ex = x1 - x2, ey = y1 - y2;
    /* a segment of zero length has den = 0 for every path: t is undefined or infinite */
    if (ex == 0.0 && ey == 0.0) return false;
    if ((ex != 0.0 && fabs(ex) < kSmallestValue) || (ey != 0.0 && fabs(ey) < kSmallestValue))
        return true;
    const double margin =
        kBorderSlack * (fabs(x1) + fabs(y1) + fabs(x2) + fabs(y2) + box.scale) + kTinySlack;
    /* Along an axis, t and s are quotients of single products, so an accepted crossing lies on
     * the segment up to the margin.  A path close enough to the segment's line for those
     * products to underflow starts exactly on it (its coordinate is at least kSmallestValue in
     * magnitude), where t is 0 and fails. */
    if (ey == 0.0 && fabs(y1) >= kSmallestValue)
        return overlaps(y1, y1, box.y, box.half, margin) &&
               overlaps(fmin(x1, x2), fmax(x1, x2), box.x, box.half, margin);
    if (ex == 0.0 && fabs(x1) >= kSmallestValue)
        return overlaps(x1, x1, box.x, box.half, margin) &&
               overlaps(fmin(y1, y2), fmax(y1, y2), box.y, box.half, margin);
    /* Otherwise den may cancel for a path almost along the segment's line, and then the test
     * can accept far from the segment itself; but only a path within the margin of that line.
     * So the wall is left out only when the whole box lies to one side of the line: when the
     * box's centre is farther from it than the box reaches across it. */
    const double side = (box.x - x1) * ey - (box.y - y1) * ex;
    return fabs(side) <= (box.half + margin) * (fabs(ex) + fabs(ey));
}

/* `radius` is the square root of a squared radius between -kLargestValue^2 and kLargestValue^2,
 * 0 for a negative one (such a cap can only be grazed by rounding). */
static bool capMayMeet(const PathBox &box, double cx, double cy, double radius) {
    if (!(moderate(cx) && moderate(cy))) return true;
    const double reach =
        radius + kCapSlack * (fabs(cx) + fabs(cy) + radius + box.scale) + kTinySlack;
    return overlaps(cx, cx, box.x, box.half, reach) && overlaps(cy, cy, box.y, box.half, reach);
}

bool outlineMayMeet(const PathBox &box, size_t i, size_t wallCount, const double *endpoints,
                    const double *radius2, const double *border1, const double *border2) {
    const size_t w = wallCount;
    if (!(fabs(radius2[i]) <= kLargestValue * kLargestValue)) return true;
    const double radius = radius2[i] > 0.0 ? sqrt(radius2[i]) : 0.0;
    return borderMayMeet(box, border1[i], border1[w + i], border1[2 * w + i], border1[3 * w + i]) ||
           borderMayMeet(box, border2[i], border2[w + i], border2[2 * w + i], border2[3 * w + i]) ||
           capMayMeet(box, endpoints[i], endpoints[w + i], radius) ||
           capMayMeet(box, endpoints[2 * w + i], endpoints[3 * w + i], radius);
}
