/*
 * Loops split across threads (see zelganThreads.h).
 */
#include "zelganThreads.h"

#include <stdint.h>
#include <stdlib.h>

#include <atomic>
#include <exception>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

/* Pieces a loop is cut into per thread. */
const ptrdiff_t kPiecesPerThread = 8;

/* The machine's cores, asked once: the answer costs a file read on some systems. */
int machineCores() {
    static const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return cores > 0 ? cores : 1;
}

/* ZELGAN_THREADS as the host's setenv left it.  On Windows the C runtime
 * keeps a copy of the environment that the host's setenv may not update. */
bool readSetting(char *text, size_t size) {
#ifdef _WIN32
    const DWORD length = GetEnvironmentVariableA("ZELGAN_THREADS", text, (DWORD)size);
    return length > 0 && length < size;
#else
    const char *value = getenv("ZELGAN_THREADS");
    if (value == nullptr) return false;
    size_t k = 0;
    for (; value[k] != '\0' && k + 1 < size; ++k) text[k] = value[k];
    text[k] = '\0';
    return value[k] == '\0';
#endif
}

/* A whole number from 1 up, or 0 for anything else. */
int parseCount(const char *text) {
    char *end = nullptr;
    const long count = strtol(text, &end, 10);
    if (end == text || *end != '\0' || count < 1) return 0;
    return count > kZelganMaxThreads ? kZelganMaxThreads : static_cast<int>(count);
}

/* No position refused yet. */
const ptrdiff_t kNone = PTRDIFF_MAX;

/* Lowers `lowest` to `position` unless another thread lowered it further. */
void lowerTo(std::atomic<ptrdiff_t> &lowest, ptrdiff_t position) {
    ptrdiff_t seen = lowest.load();
    while (position < seen && !lowest.compare_exchange_weak(seen, position)) {
    }
}

}  // namespace

int zelganThreadCount(void) {
    char text[32];
    const int chosen = readSetting(text, sizeof text) ? parseCount(text) : 0;
    if (chosen > 0) return chosen;
    const int cores = machineCores();
    return cores < kZelganDefaultThreads ? cores : kZelganDefaultThreads;
}

ptrdiff_t zelganSplitLoop(ptrdiff_t count, ptrdiff_t minChunk, ZelganChunkWork work,
                          void *context) {
    ptrdiff_t threads = zelganThreadCount();
    const ptrdiff_t most = count / (minChunk > 0 ? minChunk : 1);
    if (threads > most) threads = most;
    if (threads <= 1) return work(context, 0, count);

    /* Every thread takes the next piece in order until none is left.  The
     * pieces are a fraction of a thread's share, so that a thread the system
     * holds back (on a machine busy with other work) delays the call by one
     * piece, not by a whole share.  A piece that starts past a refused
     * position cannot hold a lower one and is skipped. */
    const ptrdiff_t piece = (count + threads * kPiecesPerThread - 1) / (threads * kPiecesPerThread);
    std::atomic<ptrdiff_t> next(0);
    std::atomic<ptrdiff_t> lowest(kNone);
    auto takePieces = [&] {
        for (;;) {
            const ptrdiff_t begin = next.fetch_add(piece);
            if (begin >= count || begin > lowest.load()) return;
            const ptrdiff_t end = count - begin > piece ? begin + piece : count;
            const ptrdiff_t refused = work(context, begin, end);
            if (refused >= 0) lowerTo(lowest, refused);
        }
    };
    std::thread workers[kZelganMaxThreads];
    for (ptrdiff_t t = 1; t < threads; ++t) {
        try {
            workers[t] = std::thread(takePieces);
        } catch (const std::exception &) {
            break; /* no more threads to be had: the ones running take every piece */
        }
    }
    takePieces();
    for (ptrdiff_t t = 1; t < threads; ++t)
        if (workers[t].joinable()) workers[t].join();
    const ptrdiff_t first = lowest.load();
    return first == kNone ? -1 : first;
}
