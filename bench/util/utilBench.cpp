/*
 * labelBlobs beside one pass over the same matrix (swapValues with one
 * pair), on square images of side 256, 1024 and 2048:
 *   .large  a few large regions (concentric rings, whose halves meet late)
 *   .small  blocks of 6 x 7 elements of distinct values, ~10^5 regions at 2048
 *   .noise  two values at random: regions of every size and shape
 * and swapValues with K = 1, 16 and 256 pairs on 10^6 elements beside a
 * memcpy of the bytes it reads and writes.
 */
#include <cmath>
#include <random>

#include "benchSupport.h"

namespace {

using ownhost::Array;

// The values are whole ring widths from the centre. With side 256 the width is 32, so a corner at
// distance 181 gets floor(5.66) = 5, and the image holds the values 0 to 5 at every side.
Array rings(int side) {
    Array a = ownhost::create(mxDOUBLE_CLASS, {side, side});
    double *v = mxGetPr(a.get());
    const double centre = 0.5 * side, width = side / 8.0;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            v[i + side * j] = std::floor(std::hypot(i - centre, j - centre) / width);
    return a;
}

Array blocks(int side) {
    Array a = ownhost::create(mxDOUBLE_CLASS, {side, side});
    double *v = mxGetPr(a.get());
    std::mt19937 rng(1);
    // The extra block each way covers the partial blocks at the far edges. Side 256 gives 37
    // across and 43 down, matching the largest indices used below, 255 / 7 = 36 and 255 / 6 = 42.
    const int across = side / 7 + 1, down = side / 6 + 1;
    std::vector<double> blockValue(across * down);
    for (double &x : blockValue) x = double(rng());
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) v[i + side * j] = blockValue[i / 6 + down * (j / 7)];
    return a;
}

Array noise(int side) {
    Array a = ownhost::create(mxDOUBLE_CLASS, {side, side});
    double *v = mxGetPr(a.get());
    std::mt19937 rng(2);
    for (int k = 0; k < side * side; ++k) v[k] = double(rng() & 1);
    return a;
}

// The generator is a template argument, so each image yields a plain function that BENCHMARK can
// register. The image is built before the timed loop.
template <Array (*image)(int)>
void labelBlobs(benchmark::State &state) {
    Array values = image(int(state.range(0)));
    auto &m = bench::module("labelBlobs");
    // One call outside the timed loop supplies the region count. `once` must outlive `labels`,
    // which points into it.
    ownhost::CallResult once = m.call(1, {values.get()});
    const mxArray *labels = once.outputs[0].get();
    const double *l = mxGetPr(labels);
    double regions = 0;
    // The largest label equals the number of regions only while labels run from 1 without gaps.
    for (size_t k = 0; k < mxGetNumberOfElements(labels); ++k) regions = std::max(regions, l[k]);
    state.counters["regions"] = regions;
    for (auto _ : state) bench::call(state, m, 1, {values.get()});
}

template <Array (*image)(int)>
void onePass(benchmark::State &state) {
    Array values = image(int(state.range(0)));
    Array oldValue = ownhost::create(mxDOUBLE_CLASS, {1, 1});
    Array newValue = ownhost::create(mxDOUBLE_CLASS, {1, 1});
    mxGetPr(newValue.get())[0] = 1;
    auto &m = bench::module("swapValues");
    for (auto _ : state) bench::call(state, m, 1, {values.get(), oldValue.get(), newValue.get()});
}

const int kElements = 1000000;

void swapValues(benchmark::State &state) {
    const int pairs = int(state.range(0));
    Array source = ownhost::create(mxDOUBLE_CLASS, {1000, kElements / 1000});
    std::mt19937 rng(3);
    for (int k = 0; k < kElements; ++k) mxGetPr(source.get())[k] = double(rng() % 512);
    Array oldValues = ownhost::create(mxDOUBLE_CLASS, {pairs, 1});
    Array newValues = ownhost::create(mxDOUBLE_CLASS, {pairs, 1});
    // The old values are the even numbers from 0, and the source holds whole numbers from 0 to
    // 511. One pair therefore matches about 1 element in 512, and 256 pairs (0 to 510) about half.
    // The new values are negative, so no replaced element can match another pair.
    for (int j = 0; j < pairs; ++j) {
        mxGetPr(oldValues.get())[j] = 2.0 * j;
        mxGetPr(newValues.get())[j] = -1.0 - j;
    }
    auto &m = bench::module("swapValues");
    for (auto _ : state) bench::call(state, m, 1, {source.get(), oldValues.get(), newValues.get()});
}

// The floor ignores the number of pairs. It is registered with the same arguments so that each
// swapValues row has a counterpart.
void swapValuesFloor(benchmark::State &state) {
    bench::memcpyFloor(state, kElements * 8, kElements * 8);
}

}  // namespace

// The macro starts with an arrow because it continues the registration chain after Name.
#define IMAGE_SIDES ->Arg(256)->Arg(1024)->Arg(2048)
BENCHMARK(labelBlobs<rings>)->Name("labelBlobs.large") IMAGE_SIDES;
BENCHMARK(onePass<rings>)->Name("labelBlobs.large.floor") IMAGE_SIDES;
BENCHMARK(labelBlobs<blocks>)->Name("labelBlobs.small") IMAGE_SIDES;
BENCHMARK(onePass<blocks>)->Name("labelBlobs.small.floor") IMAGE_SIDES;
BENCHMARK(labelBlobs<noise>)->Name("labelBlobs.noise") IMAGE_SIDES;
BENCHMARK(onePass<noise>)->Name("labelBlobs.noise.floor") IMAGE_SIDES;

BENCHMARK(swapValues)->Name("swapValues")->Arg(1)->Arg(16)->Arg(256);
BENCHMARK(swapValuesFloor)->Name("swapValues.floor")->Arg(1)->Arg(16)->Arg(256);
