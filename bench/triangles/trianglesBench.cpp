/* The triangle pipeline at N vertices, T = 2N triangles and V = 2 views,
 * each module beside a memcpy of the bytes it must read and write and beside
 * the host's cost of creating its output.
 *
 * The scene is a mesh in the usual storage order: triangle t joins vertices
 * near t/2, as a grid of quads gives them.  Flags and enable bytes vary in
 * runs, as visibility does in a real view.  drawOrder is a random
 * permutation, as sorting nearest distances gives it.
 *
 * "name.serial" runs a module on one thread, the plain name with the default
 * threads.
 *
 * "name.checks" runs the modules' index check alone over every triangle, the
 * block check they share: the part of their time spent on checking. */
#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "benchSupport.h"
#include "triangles.h"

namespace {

const int kViews = 2;
const int kRowLength = 1000; /* vertices per grid row */

struct Scene {
    int n, t;
    ownhost::Array triangles, screen, distances, enabled, visible, order, views, vertices,
        triangleCount;
};

Scene scene(int n) {
    Scene s;
    s.n = n;
    s.t = 2 * n;
    s.triangles = ownhost::create(mxINT32_CLASS, {3, s.t});
    int32_t *tri = static_cast<int32_t *>(mxGetData(s.triangles.get()));
    for (int t = 0; t < s.t; ++t) {
        const int corner = t / 2;
        tri[3 * t] = corner;
        tri[3 * t + 1] = (corner + 1 + (t % 2) * kRowLength) % n;
        tri[3 * t + 2] = (corner + kRowLength + 1 - (t % 2)) % n;
    }
    s.screen = bench::randomDoubles({3, n, kViews}, -1, 1, 5);
    double *screen = mxGetPr(s.screen.get());
    for (int k = 0; k < n * kViews; ++k) screen[3 * k + 2] = (k / 700) % 3 != 0 ? 1.0 : 0.0;
    s.distances = bench::randomDoubles({1, n}, 0, 50, 6);
    s.enabled = ownhost::create(mxLOGICAL_CLASS, {1, s.t});
    uint8_t *enabled = static_cast<uint8_t *>(mxGetData(s.enabled.get()));
    for (int t = 0; t < s.t; ++t) enabled[t] = (t / 5000) % 8 != 0;
    s.visible = ownhost::create(mxINT32_CLASS, {3, s.t, kViews});
    std::copy(tri, tri + 3 * s.t, static_cast<int32_t *>(mxGetData(s.visible.get())));
    std::copy(tri, tri + 3 * s.t, static_cast<int32_t *>(mxGetData(s.visible.get())) + 3 * s.t);
    std::vector<int> order(s.t);
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    s.order = ownhost::create(mxDOUBLE_CLASS, {1, s.t});
    std::copy(order.begin(), order.end(), mxGetPr(s.order.get()));
    s.views = ownhost::create(mxDOUBLE_CLASS, {1, 1});
    *mxGetPr(s.views.get()) = kViews;
    s.vertices = ownhost::create(mxDOUBLE_CLASS, {1, 1});
    *mxGetPr(s.vertices.get()) = n;
    s.triangleCount = ownhost::create(mxDOUBLE_CLASS, {1, 1});
    *mxGetPr(s.triangleCount.get()) = s.t;
    return s;
}

size_t vertices(benchmark::State &state) { return static_cast<size_t>(state.range(0)); }

void cull(benchmark::State &state) {
    Scene s = scene(static_cast<int>(state.range(0)));
    auto &m = bench::module("zelganFaceCull");
    for (auto _ : state)
        bench::call(state, m, 1,
                    {s.triangles.get(), s.screen.get(), s.views.get(), s.vertices.get(),
                     s.enabled.get()});
}

/* triangles and enable bytes once; every cache line of both screen slices, as
 * the flags lie in them one per 24 bytes; the result */
void cullFloor(benchmark::State &state) {
    const size_t n = vertices(state), t = 2 * n;
    bench::memcpyFloor(state, 12 * t + t + 24 * n * kViews, 12 * t * kViews);
}

void nearest(benchmark::State &state) {
    Scene s = scene(static_cast<int>(state.range(0)));
    auto &m = bench::module("zelganFaceNearest");
    for (auto _ : state) bench::call(state, m, 1, {s.distances.get(), s.triangles.get()});
}

void nearestFloor(benchmark::State &state) {
    const size_t n = vertices(state), t = 2 * n;
    bench::memcpyFloor(state, 12 * t + 8 * n, 8 * t);
}

void sequence(benchmark::State &state) {
    Scene s = scene(static_cast<int>(state.range(0)));
    auto &m = bench::module("zelganFaceSequence");
    for (auto _ : state)
        bench::call(state, m, 1,
                    {s.visible.get(), s.triangleCount.get(), s.views.get(), s.order.get()});
}

void sequenceFloor(benchmark::State &state) {
    const size_t n = vertices(state), t = 2 * n;
    bench::memcpyFloor(state, 12 * t * kViews + 8 * t, 12 * t * kViews);
}

void stamp(benchmark::State &state) {
    Scene s = scene(static_cast<int>(state.range(0)));
    auto &m = bench::module("zelganDepthStamp");
    for (auto _ : state)
        bench::call(state, m, 1,
                    {s.screen.get(), s.distances.get(), s.vertices.get(), s.views.get()});
}

void stampFloor(benchmark::State &state) {
    const size_t n = vertices(state);
    bench::memcpyFloor(state, 24 * n * kViews + 8 * n, 24 * n * kViews);
}

void perViewOutput(benchmark::State &state, mxClassID id, int columnsPerVertex) {
    bench::outputCost(state, id, {3, columnsPerVertex * static_cast<int>(state.range(0)), kViews});
}

void cullOutput(benchmark::State &state) { perViewOutput(state, mxINT32_CLASS, 2); }
void stampOutput(benchmark::State &state) { perViewOutput(state, mxDOUBLE_CLASS, 1); }
void nearestOutput(benchmark::State &state) {
    bench::outputCost(state, mxDOUBLE_CLASS, {1, 2 * static_cast<int>(state.range(0))});
}

void cullSerial(benchmark::State &state) { bench::serial(state, cull); }
void sequenceSerial(benchmark::State &state) { bench::serial(state, sequence); }
void stampSerial(benchmark::State &state) { bench::serial(state, stamp); }

/* The shared block check over every triangle, and nothing else. */
void indexChecks(benchmark::State &state) {
    Scene s = scene(static_cast<int>(state.range(0)));
    const int32_t *tri = static_cast<const int32_t *>(mxGetData(s.triangles.get()));
    const uint32_t bound = vertexBound(s.n);
    for (auto _ : state) {
        ptrdiff_t checked = 0;
        for (ptrdiff_t first = 0; first < s.t; first += kTriangleCheckBlock)
            checked += checkedBlock(tri, first, s.t, bound);
        benchmark::DoNotOptimize(checked);
    }
}

}  // namespace

BENCHMARK(cull)->Name("zelganFaceCull")->ZELGAN_SIZES;
BENCHMARK(cullSerial)->Name("zelganFaceCull.serial")->ZELGAN_SIZES;
BENCHMARK(cullFloor)->Name("zelganFaceCull.floor")->ZELGAN_SIZES;
BENCHMARK(cullOutput)->Name("zelganFaceCull.output")->ZELGAN_SIZES;
BENCHMARK(indexChecks)->Name("sceneTriangles.checks")->ZELGAN_SIZES;
BENCHMARK(nearest)->Name("zelganFaceNearest")->ZELGAN_SIZES;
BENCHMARK(nearestFloor)->Name("zelganFaceNearest.floor")->ZELGAN_SIZES;
BENCHMARK(nearestOutput)->Name("zelganFaceNearest.output")->ZELGAN_SIZES;
BENCHMARK(sequence)->Name("zelganFaceSequence")->ZELGAN_SIZES;
BENCHMARK(sequenceSerial)->Name("zelganFaceSequence.serial")->ZELGAN_SIZES;
BENCHMARK(sequenceFloor)->Name("zelganFaceSequence.floor")->ZELGAN_SIZES;
BENCHMARK(cullOutput)->Name("zelganFaceSequence.output")->ZELGAN_SIZES;
BENCHMARK(stamp)->Name("zelganDepthStamp")->ZELGAN_SIZES;
BENCHMARK(stampSerial)->Name("zelganDepthStamp.serial")->ZELGAN_SIZES;
BENCHMARK(stampFloor)->Name("zelganDepthStamp.floor")->ZELGAN_SIZES;
BENCHMARK(stampOutput)->Name("zelganDepthStamp.output")->ZELGAN_SIZES;
