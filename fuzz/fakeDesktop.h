/*
 * A desktop made up from the fuzzer's bytes, for the monitor query.
 *
 * Against a real X server each monitor query starts and ends the windowing
 * library, some 40 ms under the sanitizers, and always sees the same
 * monitors.  This stand-in for the library's monitor functions reports a
 * desktop decoded from the fuzz input instead, thousands of times a second:
 * no monitor, no primary one, a library that will not start, video modes it
 * cannot read, positions and sizes anywhere in the int range, a library
 * that runs already (the renderer's windows live in it).  It checks how the
 * module uses it (started before asking, ended before returning unless it
 * ran before the call, no monitor read after the end) and what the module
 * returns.
 *
 *   desktop   flags, monitor count (b % 33), primary (b % count), monitor...
 *   flags     b % 16 == 0: the library does not start;
 *             b / 16 == 0: it names no primary monitor;
 *             b / 16 == 15: it runs before the call
 *   monitor   x, y, width, height (4 bytes each, int32), b % 8 == 0: no video mode
 */
#ifndef ZELGAN_FAKE_DESKTOP_H
#define ZELGAN_FAKE_DESKTOP_H

#include <cstddef>
#include <cstdint>

#include "ownHost.h"

namespace fakedesktop {

/* Decodes the desktop the next calls see from the first bytes of a fuzz
 * input; returns how many bytes it used. */
size_t setUp(const uint8_t *data, size_t size);

/* Aborts, naming the fault, when a call left the library running (or ended
 * it, when it ran before the call) or returned
 * other than the desktop: its monitors as int32 columns [x; y; width; height],
 * the primary one first, 0 x 0 for a mode the library could not read; or a
 * "display" error where the library does not start or reports no monitors. */
void check(int nlhs, const ownhost::CallResult &result);

}  // namespace fakedesktop

#endif
