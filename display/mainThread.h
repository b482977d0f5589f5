/*
 * The thread the window system is called on.  GLFW's window functions
 * (starting and ending the library, making and destroying windows, polling
 * events, reading monitors and sizes) belong on the process's main thread.
 * On Linux and Windows they work from the one thread the host calls the
 * modules on, so there the calls go straight through.  Cocoa enforces the
 * rule, and MATLAB (as Octave's GUI) calls MEX functions on another thread:
 * on macOS a command called off the main thread raises "module:thread"
 * instead of crashing the host.  Built with ZELGAN_MAIN_QUEUE defined, the
 * calls instead run on the main dispatch queue, which needs a host whose
 * main thread serves that queue: untried until run on a Mac (docs/macos.md).
 * Drawing and the swap stay on the caller's thread, its context current.
 *
 * The code for __APPLE__ has not been compiled: no Apple SDK is on the
 * machines these sources are built and tested on.
 */
#ifndef ZELGAN_MAIN_THREAD_H
#define ZELGAN_MAIN_THREAD_H

#include "zelganHost.h"

#ifdef __APPLE__
#include <dispatch/dispatch.h>
#include <pthread.h>
#endif

/* Reason of the error raised for a call from a thread the window system refuses. */
#define ZELGAN_THREAD "thread"

/* Raises "module:thread" where the window system cannot be called from this
 * thread: before a command changes anything. */
static inline void requireWindowThread(const char *module) {
#if defined(__APPLE__) && !defined(ZELGAN_MAIN_QUEUE)
    if (!pthread_main_np())
        zelganFail(module, ZELGAN_THREAD,
                   "macOS lets only the process's main thread open and run windows, and this host "
                   "calls modules on another (MATLAB and Octave's GUI do): run the session in "
                   "octave-cli (see docs/macos.md)");
#else
    (void)module;
#endif
}

/* Runs work() where the window system may be called, and returns when it is
 * done.  work must not raise: it leaves its results in what it captures,
 * and the caller raises on its own thread. */
template <class Work>
static inline void onMainThread(Work work) {
#if defined(__APPLE__) && defined(ZELGAN_MAIN_QUEUE)
    if (!pthread_main_np()) {
        dispatch_sync_f(dispatch_get_main_queue(), &work,
                        [](void *context) { (*static_cast<Work *>(context))(); });
        return;
    }
#endif
    work();
}

#endif
