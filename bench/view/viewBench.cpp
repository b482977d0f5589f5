/* zelganEyeSpace and mapPlanar beside a memcpy of the bytes they read and
 * write; "name.serial" runs a module on one thread, the plain name with the
 * default threads. */
#include "benchSupport.h"

namespace {

// The matrix holds one vertex per column, and the single pose is shared by all of them. Inputs are
// made before the loop, so only the calls repeat.
void eyeSpace(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    auto world = bench::randomDoubles({3, n}, -100, 100, 1);
    auto pose = bench::randomDoubles({1, 4}, -1, 1, 2);
    auto &m = bench::module("zelganEyeSpace");
    for (auto _ : state) bench::call(state, m, 2, {world.get(), pose.get()});
}

void eyeSpaceFloor(benchmark::State &state) {
    const size_t n = static_cast<size_t>(state.range(0));
    // Three doubles are read and four written per vertex, so 1000 vertices mean 24000 bytes in and
    // 32000 out. The pose's four doubles are left out, as they do not grow with n.
    bench::memcpyFloor(state, 3 * n * 8, 4 * n * 8);
}

void planar(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    auto eye = bench::randomDoubles({3, n}, -10, 10, 3);
    auto &m = bench::module("mapPlanar");
    for (auto _ : state) bench::call(state, m, 1, {eye.get()});
}

void planarFloor(benchmark::State &state) {
    const size_t n = static_cast<size_t>(state.range(0));
    // Here three doubles go in and three come out per vertex.
    bench::memcpyFloor(state, 3 * n * 8, 3 * n * 8);
}

// The serial variants pass the whole benchmark function on, so both variants share one setup and
// loop.
void eyeSpaceSerial(benchmark::State &state) { bench::serial(state, eyeSpace); }
void planarSerial(benchmark::State &state) { bench::serial(state, planar); }

}  // namespace

BENCHMARK(eyeSpace)->Name("zelganEyeSpace")->ZELGAN_SIZES;
BENCHMARK(eyeSpaceSerial)->Name("zelganEyeSpace.serial")->ZELGAN_SIZES;
BENCHMARK(eyeSpaceFloor)->Name("zelganEyeSpace.floor")->ZELGAN_SIZES;
BENCHMARK(planar)->Name("mapPlanar")->ZELGAN_SIZES;
BENCHMARK(planarSerial)->Name("mapPlanar.serial")->ZELGAN_SIZES;
BENCHMARK(planarFloor)->Name("mapPlanar.floor")->ZELGAN_SIZES;
