/*
 * drawFrame's cost per frame at 10^3 to 10^5 small random triangles, in one
 * 256 x 256 window of the X server that ./zelgan bench runs under.  Mesa
 * renders in software here: only ratios carry over to real hardware.
 *
 *   drawFrame/T          a frame of T triangles; its floor is the same call
 *                        with indexCount 0 (clear, swap, poll, outputs)
 *   drawFrame.timed/T    the same frame with frameTiming and events asked for,
 *                        which waits until the swap is done
 *   indexChecks/T        every check of drawFrame up to and with the scan of
 *                        the 3T indices, then an error from the overlay's
 *                        check; its floor ends by an error just before the
 *                        scan, so the difference is what the scan costs
 */
#include <random>

#include "benchSupport.h"

namespace {

using ownhost::Array;

enum { DEPTH, TRIANGLES, COLORS, POINTS, LINES, LINE_COLORS, WINDOW, SLICE, LENGTH, COUNT };

ownhost::Module &renderer() {
    static ownhost::Module *opened = nullptr;
    if (opened == nullptr) {
        opened = &bench::module("zelganGLWindows");
        Array command = ownhost::create(mxDOUBLE_CLASS, {1, 1});
        Array params = ownhost::create(mxDOUBLE_CLASS, {5, 1});
        Array skip = ownhost::create(mxDOUBLE_CLASS, {1, 1});
        mxGetPr(params.get())[2] = mxGetPr(params.get())[3] = 256;
        mxGetPr(skip.get())[0] = 1;
        ownhost::CallResult r = opened->call(0, {command.get(), params.get(), skip.get()});
        if (r.raised) std::fprintf(stderr, "cannot open a window: %s\n", r.message.c_str());
    }
    return *opened;
}

Array scalar(double value) {
    Array a = ownhost::create(mxDOUBLE_CLASS, {1, 1});
    mxGetPr(a.get())[0] = value;
    return a;
}

/* drawFrame's ten inputs for t triangles of three vertices each, drawing
 * `indexCount` indices; `badOverlay` gives the overlay points three rows. */
struct Frame {
    Array in[10];
    std::vector<const mxArray *> inputs() const {
        std::vector<const mxArray *> all{command.get()};
        for (const Array &a : in) all.push_back(a.get());
        return all;
    }
    Array command = scalar(1);
};

Frame randomFrame(int t, double indexCount, bool badOverlay = false) {
    const int n = 3 * t;
    Frame f;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> centre(-0.9, 0.9), offset(-0.03, 0.03), z(1, 999);
    f.in[DEPTH] = ownhost::create(mxDOUBLE_CLASS, {3, n});
    double *xyz = mxGetPr(f.in[DEPTH].get());
    for (int k = 0; k < t; ++k) {
        const double cx = centre(rng), cy = centre(rng), depth = z(rng);
        for (int v = 0; v < 3; ++v, xyz += 3) {
            xyz[0] = cx + offset(rng);
            xyz[1] = cy + offset(rng);
            xyz[2] = depth;
        }
    }
    f.in[TRIANGLES] = ownhost::create(mxINT32_CLASS, {3, t});
    int32_t *index = static_cast<int32_t *>(mxGetData(f.in[TRIANGLES].get()));
    for (int k = 0; k < n; ++k) index[k] = k;
    f.in[COLORS] = bench::randomDoubles({3, n}, 0, 1, 8);
    f.in[POINTS] = ownhost::create(mxDOUBLE_CLASS, {badOverlay ? 3 : 2, 0});
    f.in[LINES] = ownhost::create(mxINT32_CLASS, {0, 0});
    f.in[LINE_COLORS] = ownhost::create(mxDOUBLE_CLASS, {badOverlay ? 3 : 0, 0});
    f.in[WINDOW] = scalar(1);
    f.in[SLICE] = scalar(1);
    f.in[LENGTH] = scalar(3 * n);
    f.in[COUNT] = scalar(indexCount);
    return f;
}

void drawFrame(benchmark::State &state, double indexShare, int outputs = 7) {
    const int t = static_cast<int>(state.range(0));
    auto &m = renderer();
    Frame f = randomFrame(t, indexShare * 3 * t);
    for (auto _ : state) bench::call(state, m, outputs, f.inputs());
}

/* Calls expected to fail: the cost of the checks up to the failing one. */
void failingChecks(benchmark::State &state, double indexCount, bool badOverlay) {
    auto &m = renderer();
    Frame f = randomFrame(static_cast<int>(state.range(0)), indexCount, badOverlay);
    for (auto _ : state) {
        ownhost::CallResult r = m.call(7, f.inputs());
        if (!r.raised) state.SkipWithError("the checks passed");
        benchmark::DoNotOptimize(r.id.data());
    }
}

void frame(benchmark::State &state) { drawFrame(state, 1); }
void emptyFrame(benchmark::State &state) { drawFrame(state, 0); }
/* With frameTiming asked for: the frame waits for its swap (glFinish). */
void timedFrame(benchmark::State &state) { drawFrame(state, 1, 9); }

/* Raised by the overlay's check, after the scan. */
void indexChecks(benchmark::State &state) { failingChecks(state, 3 * state.range(0), true); }

/* One index beyond the triangle array: raised before the scan. */
void indexChecksFloor(benchmark::State &state) { failingChecks(state, 3 * state.range(0) + 1, false); }

}  // namespace

BENCHMARK(frame)->Name("drawFrame")->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(timedFrame)->Name("drawFrame.timed")->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(emptyFrame)->Name("drawFrame.floor")->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(indexChecks)->Name("indexChecks")->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(indexChecksFloor)->Name("indexChecks.floor")->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
