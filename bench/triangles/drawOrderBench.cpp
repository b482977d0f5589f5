/* The draw order at N vertices and T = 2N triangles: zelganFaceNearest asked
 * for both outputs, beside the same call for the nearest distances alone and
 * beside a std::stable_sort of the same nearest distances by the same rule
 * (NaN first, far to near, ties in column order) into one-based positions,
 * the usual way to order them in C++.  The two-output call is paired with a
 * memcpy of the bytes it reads and writes.
 *
 * Triangle t joins vertices t/2, t/2 + 1 and t/2 + 2 (a strip); distances
 * are uniform in [0.5, 30), as vertices around a viewer in a room give them. */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "benchSupport.h"

namespace {

struct Strip {
    ownhost::Array distances, triangles;
};

Strip strip(int n) {
    const int t = 2 * n;
    Strip s{bench::randomDoubles({1, n}, 0.5, 30, 11), ownhost::create(mxINT32_CLASS, {3, t})};
    int32_t *tri = static_cast<int32_t *>(mxGetData(s.triangles.get()));
    for (int k = 0; k < 3 * t; ++k) tri[k] = (k / 6 + k % 3) % n;
    return s;
}

void nearestWithOrder(benchmark::State &state, int nlhs) {
    Strip s = strip(static_cast<int>(state.range(0)));
    auto &m = bench::module("zelganFaceNearest");
    for (auto _ : state) bench::call(state, m, nlhs, {s.distances.get(), s.triangles.get()});
}

void twoOutputs(benchmark::State &state) { nearestWithOrder(state, 2); }
void oneOutput(benchmark::State &state) { nearestWithOrder(state, 1); }

/* triangles and distances read, nearest distances and draw order written */
void twoOutputsFloor(benchmark::State &state) {
    const size_t n = static_cast<size_t>(state.range(0)), t = 2 * n;
    bench::memcpyFloor(state, 12 * t + 8 * n, 16 * t);
}

void stableSort(benchmark::State &state) {
    Strip s = strip(static_cast<int>(state.range(0)));
    auto &m = bench::module("zelganFaceNearest");
    auto r = m.call(1, {s.distances.get(), s.triangles.get()});
    const double *nearest = mxGetPr(r.outputs[0].get());
    const size_t t = mxGetN(r.outputs[0].get());
    std::vector<uint32_t> order(t);
    std::vector<double> positions(t);
    for (auto _ : state) {
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(), [nearest](uint32_t a, uint32_t b) {
            return std::isnan(nearest[a]) ? !std::isnan(nearest[b]) : nearest[a] > nearest[b];
        });
        for (size_t k = 0; k < t; ++k) positions[k] = order[k] + 1.0;
        benchmark::DoNotOptimize(positions.data());
    }
}

}  // namespace

BENCHMARK(twoOutputs)->Name("zelganFaceNearest.drawOrder")->ZELGAN_SIZES;
BENCHMARK(twoOutputsFloor)->Name("zelganFaceNearest.drawOrder.floor")->ZELGAN_SIZES;
BENCHMARK(oneOutput)->Name("zelganFaceNearest.nearestOnly")->ZELGAN_SIZES;
BENCHMARK(stableSort)->Name("drawOrder.stableSort")->ZELGAN_SIZES;
