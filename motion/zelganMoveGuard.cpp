/*
 * zelganMoveGuard: one planar step of the subject, stopped short of the wall
 * outlines it would cross and turned into a slide along them.
 *
 * The subject's body radius is part of the outlines, so against them the
 * subject is a point.  A finite dpResolution steps: the point approaches the
 * outline it meets up to a standoff of dpResolution / 100, then the rest of
 * the step slides along it in slices of at most dpResolution across the
 * outline, the step's own direction being tried again after every slice.
 * An infinite or NaN dpResolution turns the whole step into a slide at once.
 */
#include <math.h>

#include "geometry.h"
#include "zelganHost.h"
#include "moduleUsage.h"

static const char *const kModule = "zelganMoveGuard";

enum { POS, DP, ENDPOINTS, RADIUS2, ANGLE, BORDER1, BORDER2, DP_RESOLUTION, INPUT_COUNT };
enum { DP_OUT, COLLISION_OUT };

static constexpr ZelganInput kInputs[] = {
    {POS, "pos", mxDOUBLE_CLASS},
    {DP, "dp", mxDOUBLE_CLASS},
    {ENDPOINTS, "endpoints", mxDOUBLE_CLASS},
    {RADIUS2, "radius2", mxDOUBLE_CLASS},
    {ANGLE, "angle", mxDOUBLE_CLASS},
    {BORDER1, "border1", mxDOUBLE_CLASS},
    {BORDER2, "border2", mxDOUBLE_CLASS},
    {DP_RESOLUTION, "dpResolution", mxDOUBLE_CLASS},
};
static_assert(zelganTableInOrder(kInputs, INPUT_COUNT), "one entry per input, in order");

/* Turns into a slide give up after this many; the slide is then dropped. */
static const int kMaxSlideTurns = 50;

/* A stepping call takes up to |dp| / dpResolution slices along the outlines,
 * and a slice tests every wall it searches, up to kMaxSlideTurns + 1 times
 * when a corner keeps turning the slide.  More slices times walls searched
 * than this would hold the host for seconds. */
static const double kMaxWallSlices = 5e4;

/* A stepping call searches only the walls its paths can reach, copied in
 * their order (so ties resolve as among all walls) into a table on the
 * stack; with more of them than it holds, it searches every wall. */
static const size_t kNearCapacity = 256;
static const size_t kWallColumns = 14; /* endpoints, border1, border2, radius2, angle */

/* Every path of a stepping call stays within |dp| of pos: a pass moves by the
 * approach and a slide no longer than the part of the rest it uses up, and
 * the rest only shrinks.  Over the at most 71 000 passes the slice bound
 * allows a call that meets a wall, rounding adds less than a tenth of this
 * share of |dp| and |pos|. */
static const double kReachSlack = 1e-7;

/* The walls of one call, as the caller precomputed their outlines. */
struct Walls {
    size_t count;
    const double *endpoints, *radius2, *angle, *border1, *border2;
};

static bool nearest(const Walls &walls, const double *start, const double *step,
                    double &hitParam, double &hitAngle, double *tangent) {
    return nearestIntersection(start, step, walls.count, walls.endpoints, walls.radius2,
                               walls.angle, walls.border1, walls.border2, hitParam, hitAngle,
                               tangent);
}

static bool slide(const Walls &walls, const double *start, const double *step, double tolerance,
                  double *resolved) {
    return detectCollision(start, step, walls.count, walls.endpoints, walls.radius2, walls.angle,
                           walls.border1, walls.border2, tolerance, resolved, kMaxSlideTurns);
}

/* Copies the walls that the paths of a stepping call from pos along dp may
 * meet into `store`, as the table `near`.  Returns false, leaving `near`
 * alone, when pos, dp or the standoff lie outside what the test of reach
 * handles, or when more walls may be met than the store holds. */
static bool gatherNearWalls(const Walls &all, const double *pos, const double *dp,
                            double standoff, double *store, Walls &near) {
    if (!(standoff >= kSmallestValue && fabs(pos[0]) <= kLargestValue &&
          fabs(pos[1]) <= kLargestValue && fabs(dp[0]) <= kLargestValue &&
          fabs(dp[1]) <= kLargestValue))
        return false;
    const double reach = sqrt(dp[0] * dp[0] + dp[1] * dp[1]) +
                         kReachSlack * (fabs(dp[0]) + fabs(dp[1]) + fabs(pos[0]) + fabs(pos[1]));
    const PathBox box = {pos[0], pos[1], reach, fabs(pos[0]) + fabs(pos[1]) + 3.0 * reach};
    size_t rows[kNearCapacity];
    size_t n = 0;
    for (size_t i = 0; i < all.count; ++i) {
        if (!outlineMayMeet(box, i, all.count, all.endpoints, all.radius2, all.border1,
                            all.border2))
            continue;
        if (n == kNearCapacity) return false;
        rows[n++] = i;
    }
    const size_t w = all.count;
    double *endpoints = store, *border1 = store + 4 * n, *border2 = store + 8 * n;
    double *radius2 = store + 12 * n, *angle = store + 13 * n;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = rows[k];
        for (size_t j = 0; j < 4; ++j) {
            endpoints[j * n + k] = all.endpoints[j * w + i];
            border1[j * n + k] = all.border1[j * w + i];
            border2[j * n + k] = all.border2[j * w + i];
        }
        radius2[k] = all.radius2[i];
        angle[k] = all.angle[i];
    }
    near = {n, endpoints, radius2, angle, border1, border2};
    return true;
}

/* Stepping mode: moves newPos along dp, approaching and sliding pass by pass; returns whether an
 * outline was met.  Every pass either uses up the rest of the step or shortens it by at least
 * dpResolution, and a rest no longer than the standoff in both components is dropped. */
static bool stepThrough(const Walls &walls, const double *dp, double dpResolution,
                        double *newPos) {
    const double standoff = 0.01 * dpResolution;
    const double moveAngle = atan2(dp[1], dp[0]); /* restStep keeps dp's direction */
    double restStep[2] = {dp[0], dp[1]};
    bool collision = false;
    while (fabs(restStep[0]) > standoff || fabs(restStep[1]) > standoff) {
        double hitParam, hitAngle = 0.0, tangent[2];
        if (!nearest(walls, newPos, restStep, hitParam, hitAngle, tangent)) {
            addTo(2, newPos, restStep, 1.0);
            break;
        }
        /* the length of the rest's part across the outline, whatever the tangent's sense */
        const double across = fabs(sin(moveAngle - hitAngle)) * sqrt(norm2(2, restStep));
        const double approach = hitParam - standoff / across;
        double left = 1.0;
        if (approach > 0.0) {
            addTo(2, newPos, restStep, approach);
            left = 1.0 - approach;
        }
        const double sliceLimit = dpResolution / across;
        const double slice = sliceLimit < left ? sliceLimit : left;
        double slideStep[2];
        copyTo(2, slideStep, tangent, dot(2, restStep, tangent) * slice);
        double resolved[2];
        slide(walls, newPos, slideStep, standoff, resolved);
        addTo(2, newPos, resolved, 1.0);
        multiplyTo(2, restStep, left - slice);
        collision = true;
    }
    return collision;
}

/* Shape and class checks of a segment matrix: W rows and at least 4 columns. */
static void checkSegments(const ZelganCall &call, int position, size_t wallCount) {
    zelganCheckClass(call, position);
    zelganCheckRows(call, position, wallCount);
    if (wallCount > 0 && mxGetN(call.prhs[position]) < 4)
        zelganFailInput(call, position, ZELGAN_SHAPE,
                        "must have 4 columns (x1, y1, x2, y2), not %zu",
                        (size_t)mxGetN(call.prhs[position]));
}

static void checkValues(const ZelganCall &call, int position, size_t count) {
    zelganCheckClass(call, position);
    zelganCheckMinElements(call, position, count);
}

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kUsage, kInputs, nrhs, prhs};
    if (nrhs != INPUT_COUNT)
        zelganFail(kModule, ZELGAN_ARGUMENTS,
                   "Invalid number of arguments %d != %d, syntax should be: %s", nrhs, INPUT_COUNT,
                   kUsage);
    const size_t wallCount = mxGetM(prhs[ENDPOINTS]);
    checkValues(call, POS, 2);
    checkValues(call, DP, 2);
    checkSegments(call, ENDPOINTS, wallCount);
    checkValues(call, RADIUS2, wallCount);
    checkValues(call, ANGLE, wallCount);
    checkSegments(call, BORDER1, wallCount);
    checkSegments(call, BORDER2, wallCount);
    checkValues(call, DP_RESOLUTION, 1);
    const double dpResolution = mxGetScalar(prhs[DP_RESOLUTION]);
    /* With a standoff of 0 (dpResolution 0, negative, or so small that a hundredth of it
     * underflows) the steps would never end, or the point would stop on the outline, from
     * where the next step passes through it. */
    if (mxIsFinite(dpResolution) && !(0.01 * dpResolution > 0.0))
        zelganFailInput(call, DP_RESOLUTION, ZELGAN_VALUE,
                        "must be positive, with a hundredth of it above 0, or Inf or NaN for "
                        "plain sliding, not %g",
                        dpResolution);

    const double *pos = mxGetPr(prhs[POS]);
    const double *dp = mxGetPr(prhs[DP]);
    const Walls all = {wallCount,           mxGetPr(prhs[ENDPOINTS]), mxGetPr(prhs[RADIUS2]),
                       mxGetPr(prhs[ANGLE]), mxGetPr(prhs[BORDER1]),  mxGetPr(prhs[BORDER2])};
    Walls walls = all;
    double nearStore[kWallColumns * kNearCapacity];
    if (mxIsFinite(dpResolution))
        gatherNearWalls(all, pos, dp, 0.01 * dpResolution, nearStore, walls);
    const double maxSlices = kMaxWallSlices / (double)(walls.count > 0 ? walls.count : 1);
    if (mxIsFinite(dpResolution) &&
        !(fabs(dp[0]) <= maxSlices * dpResolution && fabs(dp[1]) <= maxSlices * dpResolution) &&
        !(isnan(dp[0]) || isnan(dp[1])))
        zelganFailInput(call, DP, ZELGAN_VALUE,
                        "is (%g, %g), more than %g times dpResolution (%g): sliding along the "
                        "%zu walls within its reach would take too many slices; use a larger "
                        "dpResolution or a shorter step",
                        dp[0], dp[1], maxSlices, dpResolution, walls.count);

    double newPos[2] = {pos[0], pos[1]};
    bool collision;
    if (mxIsFinite(dpResolution)) {
        collision = stepThrough(walls, dp, dpResolution, newPos);
    } else {
        double resolved[2];
        collision = slide(walls, pos, dp, 0.0, resolved);
        addTo(2, newPos, resolved, 1.0);
    }

    /* only the outputs asked for are created; with none, the one slot stays empty */
    if (nlhs > DP_OUT) {
        mxArray *out = mxCreateDoubleMatrix((mwSize)mxGetM(prhs[DP]), (mwSize)mxGetN(prhs[DP]),
                                            mxREAL);
        double *allowed = mxGetPr(out);
        allowed[0] = newPos[0] - pos[0];
        allowed[1] = newPos[1] - pos[1];
        plhs[DP_OUT] = out;
    }
    if (nlhs > COLLISION_OUT) plhs[COLLISION_OUT] = mxCreateLogicalScalar(collision);
}
