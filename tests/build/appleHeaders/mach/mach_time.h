/*
 * Declares the Mach tick counter and the numer/denom ratio that turns its ticks into nanoseconds.
 */
#include <stdint.h>
typedef struct {
    uint32_t numer;
    uint32_t denom;
} mach_timebase_info_data_t;
extern "C" int mach_timebase_info(mach_timebase_info_data_t *info);
extern "C" uint64_t mach_absolute_time(void);
