/*
 * The renderer's missed-frame rule and its measure of the refresh period,
 * apart so that they can be tried on made-up swap times.
 */
#ifndef ZELGAN_MISSED_FRAMES_H
#define ZELGAN_MISSED_FRAMES_H

#include <math.h>

/* Refreshes missed between two swaps `interval` seconds apart on a display
 * that refreshes every `period` seconds: none while the interval stays
 * within one and a half periods (jitter), else the periods it spans less the
 * one expected.  An unknown interval (NaN: a window's first frame) or period
 * (NaN or 0) counts none. */
static inline double missedFramesBetween(double interval, double period) {
    if (!(period > 0.0) || !(interval > 1.5 * period)) return 0.0;
    return round(interval / period) - 1.0;
}

/* The most swap times refreshPeriodOf reads. */
#define MAX_TIMED_SWAPS 65

/* The refresh period that `count` swap times show, each swap having waited
 * for one refresh: the median of their intervals, which a few late swaps do
 * not move.  NaN for fewer than four or more than MAX_TIMED_SWAPS times, and
 * where the median lies outside 2.5 ms to 100 ms (400 Hz to 10 Hz): then
 * the swaps did not wait for the refresh (a hidden window, a driver that
 * ignores the swap interval). */
static inline double refreshPeriodOf(const double *swapTimes, int count) {
    if (count < 4 || count > MAX_TIMED_SWAPS) return NAN;
    double intervals[MAX_TIMED_SWAPS - 1];
    const int n = count - 1;
    for (int k = 0; k < n; ++k) {
        const double interval = swapTimes[k + 1] - swapTimes[k];
        int at = k;
        for (; at > 0 && intervals[at - 1] > interval; --at) intervals[at] = intervals[at - 1];
        intervals[at] = interval;
    }
    const double median = n % 2 ? intervals[n / 2] : (intervals[n / 2 - 1] + intervals[n / 2]) / 2;
    return median >= 0.0025 && median <= 0.1 ? median : NAN;
}

#endif
