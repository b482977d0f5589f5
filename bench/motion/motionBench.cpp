/* zelganMoveGuard with W walls, in stepping and in plain sliding mode, for a step that meets a
 * wall obliquely and slides along it; the other walls lie around it without touching the path.
 * The floor is a memcpy of the wall table, what one nearest-crossing search must read.
 *
 * mazeSlide: a slide of a thousand slices along one wall of a 2000-wall grid maze; its floor is
 * the same call given only the walls near the step, which is what a search of the walls within
 * reach should cost. */
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "benchSupport.h"

namespace {

using Line = std::array<double, 4>; /* a wall's centre line: x1, y1, x2, y2 */

struct Walls {
    ownhost::Array endpoints, radius2, angle, border1, border2;
};

/* Outlines of the given radius around centre lines, as callers build them. */
Walls outlines(const std::vector<Line> &lines, double radius) {
    const int w = static_cast<int>(lines.size());
    auto endpoints = ownhost::create(mxDOUBLE_CLASS, {w, 4});
    auto radius2 = ownhost::create(mxDOUBLE_CLASS, {w, 1});
    auto angle = ownhost::create(mxDOUBLE_CLASS, {w, 1});
    auto border1 = ownhost::create(mxDOUBLE_CLASS, {w, 4});
    auto border2 = ownhost::create(mxDOUBLE_CLASS, {w, 4});
    double *e = mxGetPr(endpoints.get()), *b1 = mxGetPr(border1.get()), *b2 = mxGetPr(border2.get());
    for (int i = 0; i < w; ++i) {
        const Line &line = lines[i];
        const double dx = line[2] - line[0], dy = line[3] - line[1], len = std::hypot(dx, dy);
        const double sx = len > 0 ? -dy * radius / len : 0, sy = len > 0 ? dx * radius / len : 0;
        const double shift[4] = {sx, sy, sx, sy};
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

/* Wall 0 along the x axis, the rest short walls of any direction scattered beyond y = 2, where
 * the step does not reach. */
std::vector<Line> scattered(int w) {
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> x(-50, 50), y(2.5, 100), turn(-M_PI, M_PI);
    std::vector<Line> lines = {{-50, 0, 50, 0}};
    for (int i = 1; i < w; ++i) {
        const double a = turn(rng), x0 = x(rng), y0 = y(rng);
        lines.push_back({x0, y0, x0 + std::cos(a), y0 + std::sin(a) + 1.0});
    }
    return lines;
}

/* 2000 walls on the edges of a 36 x 36 grid of unit cells (each edge taken with chance 0.77),
 * the wall from (18, 18) to (19, 18) among them. */
std::vector<Line> gridMaze() {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Line> lines = {{18, 18, 19, 18}};
    for (int i = 0; i <= 36 && lines.size() < 2000; ++i)
        for (int j = 0; j < 36 && lines.size() < 2000; ++j) {
            if (unit(rng) < 0.77 && !(i == 18 && j == 18))
                lines.push_back({double(j), double(i), j + 1.0, double(i)});
            if (unit(rng) < 0.77 && lines.size() < 2000)
                lines.push_back({double(i), double(j), double(i), j + 1.0});
        }
    return lines;
}

double distanceToLine(const double *p, const Line &l) {
    const double dx = l[2] - l[0], dy = l[3] - l[1], len2 = dx * dx + dy * dy;
    const double s = len2 > 0 ? std::fmin(1.0, std::fmax(0.0, ((p[0] - l[0]) * dx + (p[1] - l[1]) * dy) / len2)) : 0;
    return std::hypot(p[0] - (l[0] + s * dx), p[1] - (l[1] + s * dy));
}

void moveGuard(benchmark::State &state, const Walls &table, const double (&start)[2],
               const double (&step)[2], double dpResolution) {
    auto pos = ownhost::create(mxDOUBLE_CLASS, {1, 2});
    auto dp = ownhost::create(mxDOUBLE_CLASS, {1, 2});
    auto resolution = ownhost::create(mxDOUBLE_CLASS, {1, 1});
    for (int k = 0; k < 2; ++k) {
        mxGetPr(pos.get())[k] = start[k];
        mxGetPr(dp.get())[k] = step[k];
    }
    mxGetPr(resolution.get())[0] = dpResolution;
    auto &m = bench::module("zelganMoveGuard");
    for (auto _ : state)
        bench::call(state, m, 2,
                    {pos.get(), dp.get(), table.endpoints.get(), table.radius2.get(),
                     table.angle.get(), table.border1.get(), table.border2.get(),
                     resolution.get()});
}

/* an approach, then seven slices */
void scatteredStep(benchmark::State &state, double dpResolution) {
    moveGuard(state, outlines(scattered(static_cast<int>(state.range(0))), 0.25), {0, 0.3},
              {0.3, -0.4}, dpResolution);
}

void stepping(benchmark::State &state) { scatteredStep(state, 0.05); }
void sliding(benchmark::State &state) { scatteredStep(state, INFINITY); }

void searchFloor(benchmark::State &state) {
    const size_t w = static_cast<size_t>(state.range(0));
    bench::memcpyFloor(state, 14 * w * 8, 0);
}

/* From just above the wall's outline, 1000 slices of 0.001 across it, 0.4 along it. */
const double kSlideStart[2] = {18.2, 18.3}, kSlideStep[2] = {0.4, -1.0};

void mazeSlide(benchmark::State &state) {
    moveGuard(state, outlines(gridMaze(), 0.2), kSlideStart, kSlideStep, 1e-3);
}

void mazeSlideNearWalls(benchmark::State &state) {
    std::vector<Line> near;
    for (const Line &l : gridMaze())
        if (distanceToLine(kSlideStart, l) <= std::hypot(kSlideStep[0], kSlideStep[1]) + 0.2)
            near.push_back(l);
    state.counters["walls"] = static_cast<double>(near.size());
    moveGuard(state, outlines(near, 0.2), kSlideStart, kSlideStep, 1e-3);
}

}  // namespace

BENCHMARK(stepping)->Name("zelganMoveGuard.stepping")->Arg(10)->Arg(100)->Arg(1000)->Arg(2000);
BENCHMARK(searchFloor)->Name("zelganMoveGuard.stepping.floor")->Arg(10)->Arg(100)->Arg(1000)->Arg(2000);
BENCHMARK(sliding)->Name("zelganMoveGuard.sliding")->Arg(10)->Arg(100)->Arg(1000)->Arg(2000);
BENCHMARK(searchFloor)->Name("zelganMoveGuard.sliding.floor")->Arg(10)->Arg(100)->Arg(1000)->Arg(2000);
BENCHMARK(mazeSlide)->Name("zelganMoveGuard.mazeSlide")->Arg(2000);
BENCHMARK(mazeSlideNearWalls)->Name("zelganMoveGuard.mazeSlide.floor")->Arg(2000);
