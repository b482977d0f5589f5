/*
 * Benchmark support: modules called through our own host, and a main that
 * prints, after the usual table, each kernel's time beside its floor.
 *
 * A kernel registered as "name/size" is paired with the floor registered as
 * "name.floor/size" (a memcpy of the bytes the kernel must read and write, or
 * the libm calls alone); the ratio kernel / floor is printed for every pair.
 * Where "name.output/size" is measured too (the host creating and freeing the
 * module's outputs, nothing else), the table also shows that cost and the
 * ratio of the rest, (kernel - output) / floor.  "name.serial/size" is the
 * kernel held to one thread (ZELGAN_THREADS=1), paired with the same floor
 * and output as "name/size", which runs with the default threads.
 */
#ifndef ZELGAN_BENCH_SUPPORT_H
#define ZELGAN_BENCH_SUPPORT_H

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ownHost.h"

/* The sizes every kernel is measured at: 10^4, 10^5 and 10^6 vertices. */
#define ZELGAN_SIZES RangeMultiplier(10)->Range(10000, 1000000)

namespace bench {

/* A module from build/own, loaded once per benchmark program. */
ownhost::Module &module(const std::string &name);

/* Calls the module; aborts the benchmark if it raised an error. */
void call(benchmark::State &state, ownhost::Module &m, int nlhs,
          const std::vector<const mxArray *> &inputs);

/* Runs the benchmark `kernel` with the modules held to one thread. */
void serial(benchmark::State &state, void (*kernel)(benchmark::State &));

/* Floor of a kernel that reads `readBytes` and writes `writeBytes`: one memcpy of each. */
void memcpyFloor(benchmark::State &state, size_t readBytes, size_t writeBytes);

/* The host's own cost for a module's output: creating it zero-filled, bringing
 * its memory pages in, and freeing it. */
void outputCost(benchmark::State &state, mxClassID id, const std::vector<int> &dims);

/* A double array of uniform random values in [lo, hi). */
ownhost::Array randomDoubles(const std::vector<int> &dims, double lo, double hi, unsigned seed);

}  // namespace bench

#endif
