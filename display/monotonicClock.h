/*
 * The one clock every time-stamping module reads (monotonicClock.cpp): the
 * renderer's frames and events, zelganClock, and the I/O board's samples
 * (devices/), so that all of them share one timeline.
 */
#ifndef ZELGAN_MONOTONIC_CLOCK_H
#define ZELGAN_MONOTONIC_CLOCK_H

/* Seconds on the platform's monotonic clock. */
double monotonicSeconds(void);

#endif
