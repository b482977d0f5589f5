/*
 * Loops split across threads (see zelganThreads.h).
 */
#include "zelganThreads.h"

#include <stdlib.h>

#include <exception>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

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
    ptrdiff_t chunks = zelganThreadCount();
    const ptrdiff_t most = count / (minChunk > 0 ? minChunk : 1);
    if (chunks > most) chunks = most;
    if (chunks <= 1) return work(context, 0, count);

    /* chunk c covers begin(c) ... begin(c + 1) - 1; their sizes differ by one at most */
    const ptrdiff_t base = count / chunks, extra = count % chunks;
    auto begin = [=](ptrdiff_t c) { return c * base + (c < extra ? c : extra); };
    ptrdiff_t refused[kZelganMaxThreads];
    std::thread workers[kZelganMaxThreads];
    bool started[kZelganMaxThreads] = {};
    for (ptrdiff_t c = 1; c < chunks; ++c) {
        try {
            workers[c] = std::thread(
                [&, c] { refused[c] = work(context, begin(c), begin(c + 1)); });
            started[c] = true;
        } catch (const std::exception &) {
            /* no thread to be had: this chunk runs on the calling thread below */
        }
    }
    refused[0] = work(context, begin(0), begin(1));
    for (ptrdiff_t c = 1; c < chunks; ++c) {
        if (started[c])
            workers[c].join();
        else
            refused[c] = work(context, begin(c), begin(c + 1));
    }
    for (ptrdiff_t c = 0; c < chunks; ++c)
        if (refused[c] >= 0) return refused[c];
    return -1;
}
