/*
 * The renderer's missed-frame rule, apart so that it can be tried on made-up
 * swap times.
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

#endif
