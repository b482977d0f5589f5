/*
 * zelganClock's cost per reading: the call through the host, paired with its
 * floor, the system's clock read directly, and with the host's cost of the
 * one scalar output.
 */
#include <time.h>

#include "benchSupport.h"

namespace {

void reading(benchmark::State &state) {
    auto &m = bench::module("zelganClock");
    for (auto _ : state) bench::call(state, m, 1, {});
}

void systemClock(benchmark::State &state) {
    for (auto _ : state) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        benchmark::DoNotOptimize(now);
    }
}

void scalarOutput(benchmark::State &state) { bench::outputCost(state, mxDOUBLE_CLASS, {1, 1}); }

}  // namespace

BENCHMARK(reading)->Name("zelganClock")->Unit(benchmark::kNanosecond);
BENCHMARK(systemClock)->Name("zelganClock.floor")->Unit(benchmark::kNanosecond);
BENCHMARK(scalarOutput)->Name("zelganClock.output")->Unit(benchmark::kNanosecond);
