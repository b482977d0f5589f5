/*
 * A module's large per-element loops split across the machine's cores.
 *
 * The loop's range is cut into contiguous pieces, which the calling thread
 * and the threads it starts take in order until none is left; the calling
 * thread joins the others before it returns, so no thread outlives the call.
 * Every element is computed by the same code whichever thread computes it, so
 * the results are the same to the last bit for any number of threads.
 *
 * Workers never call the host (no mx*, mex* or zelganFail): a piece that
 * meets a value it refuses stops there and returns its position, and the
 * calling thread raises the error for the lowest such position, the one a
 * single pass in order would have stopped at.
 *
 * The count comes from the environment variable ZELGAN_THREADS, read at every
 * call, so that setenv('ZELGAN_THREADS', '1') from MATLAB or Octave takes
 * effect at the next call: a whole number from 1 (serial) up; unset or
 * anything else means the machine's cores, at most kZelganDefaultThreads.
 */
#ifndef ZELGAN_THREADS_H
#define ZELGAN_THREADS_H

#include <stddef.h>

/* Beyond this many the memory-bound loops stop gaining, and each thread costs its start. */
static const int kZelganDefaultThreads = 8;
/* An explicit ZELGAN_THREADS above this is read as this. */
static const int kZelganMaxThreads = 64;

/* The threads a call may use now, at least 1. */
int zelganThreadCount(void);

/* Work on the elements begin ... end - 1: returns -1 when it did them all, or
 * the first position it refused (it may then leave the rest undone). */
typedef ptrdiff_t (*ZelganChunkWork)(void *context, ptrdiff_t begin, ptrdiff_t end);

/* Runs `work` over 0 ... count - 1 on at most zelganThreadCount() threads,
 * each with a share of at least `minChunk` elements (a thread with less
 * costs more to start than it saves); with one thread, in one call of `work`
 * on the calling thread.  Returns the lowest position refused, or -1. */
ptrdiff_t zelganSplitLoop(ptrdiff_t count, ptrdiff_t minChunk, ZelganChunkWork work,
                          void *context);

/* The same for any callable `work(begin, end)` returning ptrdiff_t. */
template <typename Work>
static inline ptrdiff_t zelganSplit(ptrdiff_t count, ptrdiff_t minChunk, const Work &work) {
    return zelganSplitLoop(
        count, minChunk,
        [](void *context, ptrdiff_t begin, ptrdiff_t end) {
            return (*static_cast<const Work *>(context))(begin, end);
        },
        const_cast<Work *>(&work));
}

#endif
