/*
 * The monotonic clock of the modules: seconds from an arbitrary start
 * (usually the machine's start), never set back, unaffected by changes of
 * the wall-clock time.  The renderer stamps its frames and events with it,
 * the I/O board's samples are mapped onto it and zelganClock reads it for
 * the caller, so that all share one timeline.
 */
#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#elif defined(__APPLE__)
#include <mach/mach_time.h>
#else
#include <time.h>
#endif

#include "monotonicClock.h"

#if defined(_WIN32)

/* The counter's rate is fixed at boot: asked once. */
double monotonicSeconds(void) {
    static LARGE_INTEGER frequency; /* zero, as a static, until asked */
    if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return (double)count.QuadPart / (double)frequency.QuadPart;
}

#elif defined(__APPLE__)

/* Ticks become nanoseconds by the timebase's fraction, asked once. */
double monotonicSeconds(void) {
    static mach_timebase_info_data_t timebase = {0, 0};
    if (timebase.denom == 0) mach_timebase_info(&timebase);
    const double nanoseconds = (double)mach_absolute_time() * timebase.numer / timebase.denom;
    return nanoseconds / 1e9;
}

#else

double monotonicSeconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}
#endif
