/* zelganMoveGuard with W walls, in stepping and in plain sliding mode, for a step that meets a
 * wall obliquely and slides along it; the other walls lie around it without touching the path.
 * The floor is a memcpy of the wall table, what one nearest-crossing search must read. */
#include <cmath>
#include <random>

#include "benchSupport.h"

namespace {

/* Outlines of radius 0.25: wall 0 along the x axis, the rest short walls scattered beyond
 * y = 2 where the step does not reach. */
struct Walls {
    ownhost::Array endpoints, radius2, angle, border1, border2;
};

Walls walls(int w) {
    const double radius = 0.25;
    auto endpoints = ownhost::create(mxDOUBLE_CLASS, {w, 4});
    auto radius2 = ownhost::create(mxDOUBLE_CLASS, {w, 1});
    auto angle = ownhost::create(mxDOUBLE_CLASS, {w, 1});
    auto border1 = ownhost::create(mxDOUBLE_CLASS, {w, 4});
    auto border2 = ownhost::create(mxDOUBLE_CLASS, {w, 4});
    double *e = mxGetPr(endpoints.get()), *b1 = mxGetPr(border1.get()), *b2 = mxGetPr(border2.get());
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> x(-50, 50), y(2.5, 100), turn(-M_PI, M_PI);
    for (int i = 0; i < w; ++i) {
        double line[4] = {-50, 0, 50, 0};
        if (i > 0) {
            const double a = turn(rng);
            line[0] = x(rng);
            line[1] = y(rng);
            line[2] = line[0] + std::cos(a);
            line[3] = line[1] + std::sin(a) + 1.0; /* keep it clear of the step */
        }
        const double dx = line[2] - line[0], dy = line[3] - line[1], len = std::hypot(dx, dy);
        const double shift[4] = {-dy * radius / len, dx * radius / len, -dy * radius / len,
                                 dx * radius / len};
        for (int j = 0; j < 4; ++j) {
            e[j * w + i] = line[j];
            b1[j * w + i] = line[j] + shift[j];
            b2[j * w + i] = line[j] - shift[j];
        }
        mxGetPr(radius2.get())[i] = radius * radius;
        mxGetPr(angle.get())[i] = std::atan2(dy, dx);
    }
    return {std::move(endpoints), std::move(radius2), std::move(angle), std::move(border1),
            std::move(border2)};
}

void moveGuard(benchmark::State &state, double dpResolution) {
    const int w = static_cast<int>(state.range(0));
    Walls table = walls(w);
    auto pos = ownhost::create(mxDOUBLE_CLASS, {1, 2});
    auto dp = ownhost::create(mxDOUBLE_CLASS, {1, 2});
    auto resolution = ownhost::create(mxDOUBLE_CLASS, {1, 1});
    mxGetPr(pos.get())[0] = 0;
    mxGetPr(pos.get())[1] = 0.3; /* an approach, then seven slices */
    mxGetPr(dp.get())[0] = 0.3;
    mxGetPr(dp.get())[1] = -0.4;
    mxGetPr(resolution.get())[0] = dpResolution;
    auto &m = bench::module("zelganMoveGuard");
    for (auto _ : state)
        bench::call(state, m, 2,
                    {pos.get(), dp.get(), table.endpoints.get(), table.radius2.get(),
                     table.angle.get(), table.border1.get(), table.border2.get(),
                     resolution.get()});
}

void stepping(benchmark::State &state) { moveGuard(state, 0.05); }
void sliding(benchmark::State &state) { moveGuard(state, INFINITY); }

void searchFloor(benchmark::State &state) {
    const size_t w = static_cast<size_t>(state.range(0));
    bench::memcpyFloor(state, 14 * w * 8, 0);
}

}  // namespace

BENCHMARK(stepping)->Name("zelganMoveGuard.stepping")->RangeMultiplier(10)->Range(10, 1000);
BENCHMARK(searchFloor)->Name("zelganMoveGuard.stepping.floor")->RangeMultiplier(10)->Range(10, 1000);
BENCHMARK(sliding)->Name("zelganMoveGuard.sliding")->RangeMultiplier(10)->Range(10, 1000);
BENCHMARK(searchFloor)->Name("zelganMoveGuard.sliding.floor")->RangeMultiplier(10)->Range(10, 1000);
