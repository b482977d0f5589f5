/* The curved-screen and combined projections beside their floors.
 *
 * These rules are bound by arithmetic, not by memory: a memcpy of their bytes
 * takes a fraction of their time.  Each floor is therefore the long-latency
 * work the rule cannot skip, on the same data and without any store: the
 * libm calls (square root, arc tangent) and, for the conical and planar
 * rules, the reciprocals and divisions they are defined by, which share the
 * processor's divider with the square root.  "name.serial" runs a module on
 * one thread, the plain name with the default threads. */
#include <cmath>
#include <vector>

#include "benchSupport.h"

namespace {

/* Viewer-frame vertices around the viewer, most of them inside the ring's band. */
ownhost::Array eyeVertices(int n) { return bench::randomDoubles({3, n}, -10, 10, 4); }

void callModule(benchmark::State &state, const char *name) {
    const int n = static_cast<int>(state.range(0));
    auto eye = eyeVertices(n);
    auto &m = bench::module(name);
    for (auto _ : state) bench::call(state, m, 1, {eye.get()});
}

void ring(benchmark::State &state) { callModule(state, "mapRingScreen"); }
void funnel(benchmark::State &state) { callModule(state, "mapFunnelScreen"); }
void planarRing(benchmark::State &state) { callModule(state, "mapPlanarRing"); }
void planarFunnel(benchmark::State &state) { callModule(state, "mapPlanarFunnel"); }

void ringSerial(benchmark::State &state) { bench::serial(state, ring); }
void funnelSerial(benchmark::State &state) { bench::serial(state, funnel); }
void planarRingSerial(benchmark::State &state) { bench::serial(state, planarRing); }
void planarFunnelSerial(benchmark::State &state) { bench::serial(state, planarFunnel); }

/* The rules' arguments to the long-latency operations, one entry per vertex. */
struct Arguments {
    std::vector<double> x, y, z, squares, slopes, depths;
};

Arguments arguments(int n) {
    auto eye = eyeVertices(n);
    const double *p = mxGetPr(eye.get());
    Arguments a;
    for (int j = 0; j < n; ++j) {
        a.x.push_back(p[3 * j]);
        a.y.push_back(p[3 * j + 1]);
        a.z.push_back(p[3 * j + 2]);
        a.squares.push_back(p[3 * j] * p[3 * j] + p[3 * j + 1] * p[3 * j + 1]);
        a.slopes.push_back(p[3 * j + 2] / std::sqrt(a.squares[j]));
        a.depths.push_back(std::sqrt(a.squares[j]) * 2.0349 - p[3 * j + 2] * 0.98988);
    }
    return a;
}

/* Flat screen: two divisions.  Ring: sqrt and atan.  Funnel: sqrt and two reciprocals. */
enum Work { PLANAR = 1, RING = 2, FUNNEL = 4 };

void arithmeticFloor(benchmark::State &state, int work) {
    const int n = static_cast<int>(state.range(0));
    const Arguments a = arguments(n);
    for (auto _ : state) {
        double sum = 0;
        for (int j = 0; j < n; ++j) {
            if (work & PLANAR) sum += a.x[j] / a.y[j] + a.z[j] / a.y[j];
            if (work & RING) sum += std::sqrt(a.squares[j]) + std::atan(a.slopes[j]);
            if (work & FUNNEL) {
                const double r = std::sqrt(a.squares[j]);
                sum += 1.0 / a.depths[j] + 1.0 / r;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

void ringFloor(benchmark::State &state) { arithmeticFloor(state, RING); }
void funnelFloor(benchmark::State &state) { arithmeticFloor(state, FUNNEL); }
void planarRingFloor(benchmark::State &state) { arithmeticFloor(state, PLANAR | RING); }
void planarFunnelFloor(benchmark::State &state) { arithmeticFloor(state, PLANAR | FUNNEL); }

}  // namespace

BENCHMARK(ring)->Name("mapRingScreen")->ZELGAN_SIZES;
BENCHMARK(ringSerial)->Name("mapRingScreen.serial")->ZELGAN_SIZES;
BENCHMARK(ringFloor)->Name("mapRingScreen.floor")->ZELGAN_SIZES;
BENCHMARK(funnel)->Name("mapFunnelScreen")->ZELGAN_SIZES;
BENCHMARK(funnelSerial)->Name("mapFunnelScreen.serial")->ZELGAN_SIZES;
BENCHMARK(funnelFloor)->Name("mapFunnelScreen.floor")->ZELGAN_SIZES;
BENCHMARK(planarRing)->Name("mapPlanarRing")->ZELGAN_SIZES;
BENCHMARK(planarRingSerial)->Name("mapPlanarRing.serial")->ZELGAN_SIZES;
BENCHMARK(planarRingFloor)->Name("mapPlanarRing.floor")->ZELGAN_SIZES;
BENCHMARK(planarFunnel)->Name("mapPlanarFunnel")->ZELGAN_SIZES;
BENCHMARK(planarFunnelSerial)->Name("mapPlanarFunnel.serial")->ZELGAN_SIZES;
BENCHMARK(planarFunnelFloor)->Name("mapPlanarFunnel.floor")->ZELGAN_SIZES;

namespace {

void screenOutput(benchmark::State &state, int views) {
    bench::outputCost(state, mxDOUBLE_CLASS, {3, static_cast<int>(state.range(0)), views});
}

void oneViewOutput(benchmark::State &state) { screenOutput(state, 1); }
void twoViewOutput(benchmark::State &state) { screenOutput(state, 2); }

}  // namespace

BENCHMARK(oneViewOutput)->Name("mapRingScreen.output")->ZELGAN_SIZES;
BENCHMARK(oneViewOutput)->Name("mapFunnelScreen.output")->ZELGAN_SIZES;
BENCHMARK(twoViewOutput)->Name("mapPlanarRing.output")->ZELGAN_SIZES;
BENCHMARK(twoViewOutput)->Name("mapPlanarFunnel.output")->ZELGAN_SIZES;
