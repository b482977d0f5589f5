/*
 * The draw order of the triangle pipeline, shared by the modules that give
 * it: each triangle's nearest vertex distance, and the order of those
 * distances far to near, as sort(nearestDistances, 'descend') gives it.
 */
#ifndef ZELGAN_DRAW_ORDER_H
#define ZELGAN_DRAW_ORDER_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

/* The two comparisons below, in this order, are the whole rule: a NaN at the
 * first vertex is passed over, one at the second wins, one at the third is
 * passed over. */
static inline double nearestOfTriangle(const double *distances, const int32_t *triangle) {
    const double dp = distances[triangle[0]];
    const double dq = distances[triangle[1]];
    const double dr = distances[triangle[2]];
    double m = dp < dq ? dp : dq;
    if (m > dr) m = dr;
    return m;
}

/* The draw order is a stable radix sort on keys whose unsigned order is the
 * wanted one: every NaN first, then +Inf down to -Inf, with -0 and +0 equal.
 * Eight-bit digits take eight passes over 64-bit keys, and a pass whose digit
 * is the same in every key leaves the order as it is and is skipped.  Wider
 * digits would save passes but spread each pass over more places than the
 * caches hold at a million triangles, and run slower. */
enum { kDigitBits = 8, kDigitValues = 1 << kDigitBits, kDigitCount = 64 / kDigitBits };

static inline uint64_t descendingKey(double value) {
    if (value != value) return 0; /* every NaN alike, whatever its sign and payload */
    if (value == 0) value = 0;    /* -0 takes the key of +0 */
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    /* the bits of a negative value grow as it falls, and serve as they are; those
     * of a positive value are turned round, which puts them below every negative
     * key and above the NaNs' 0 */
    return bits >> 63 ? bits : bits ^ UINT64_C(0x7fffffffffffffff);
}

static inline unsigned digitOf(uint64_t key, int digit) {
    return (unsigned)(key >> (kDigitBits * digit)) & (kDigitValues - 1);
}

/* Turns the counts of each digit value into the first slot of its run. */
static inline void runStarts(uint32_t *slots) {
    uint32_t next = 0;
    for (int v = 0; v < kDigitValues; ++v) {
        const uint32_t keysWithV = slots[v];
        slots[v] = next;
        next += keysWithV;
    }
}

/* One pass, stable: each key and its index go to the next slot of the run
 * for the key's digit, in the other runs of keys and indices. */
static inline void scatterByDigit(const uint64_t *fromKeys, const uint32_t *fromIndices, ptrdiff_t count,
                           int digit, uint32_t *slots, uint64_t *toKeys, uint32_t *toIndices) {
    runStarts(slots);
    for (ptrdiff_t k = 0; k < count; ++k) {
        const uint64_t key = fromKeys[k];
        const uint32_t slot = slots[digitOf(key, digit)]++;
        toKeys[slot] = key;
        toIndices[slot] = fromIndices[k];
    }
}

/* The last pass, writing one-based positions. */
static inline void placeByDigit(const uint64_t *fromKeys, const uint32_t *fromIndices, ptrdiff_t count,
                         int digit, uint32_t *slots, double *order) {
    runStarts(slots);
    for (ptrdiff_t k = 0; k < count; ++k)
        order[slots[digitOf(fromKeys[k], digit)]++] = (double)fromIndices[k] + 1;
}

/* Fills `order` with the one-based positions of the `nearest` distances in
 * the draw order.  `scratch` holds two runs of keys and two of indices. */
static inline void drawOrderOf(const double *nearest, ptrdiff_t count, void *scratch, double *order) {
    uint64_t *keys[2] = {(uint64_t *)scratch, (uint64_t *)scratch + count};
    uint32_t *indices[2] = {(uint32_t *)(keys[1] + count), (uint32_t *)(keys[1] + count) + count};
    uint32_t tally[kDigitCount][kDigitValues] = {};
    for (ptrdiff_t k = 0; k < count; ++k) {
        const uint64_t key = descendingKey(nearest[k]);
        keys[0][k] = key;
        indices[0][k] = (uint32_t)k;
        /* unrolled, the eight counters of a key are bumped side by side */
#pragma GCC unroll 8
        for (int d = 0; d < kDigitCount; ++d) ++tally[d][digitOf(key, d)];
    }

    int passes[kDigitCount], passCount = 0;
    for (int d = 0; d < kDigitCount; ++d)
        if (tally[d][digitOf(keys[0][0], d)] != (uint32_t)count) passes[passCount++] = d;
    if (passCount == 0) {
        for (ptrdiff_t k = 0; k < count; ++k) order[k] = (double)k + 1;
        return;
    }
    for (int p = 0; p < passCount - 1; ++p)
        scatterByDigit(keys[p & 1], indices[p & 1], count, passes[p], tally[passes[p]],
                       keys[~p & 1], indices[~p & 1]);
    const int last = passCount - 1;
    placeByDigit(keys[last & 1], indices[last & 1], count, passes[last], tally[passes[last]], order);
}

static inline size_t scratchBytes(ptrdiff_t count) {
    return (size_t)count * 2 * (sizeof(uint64_t) + sizeof(uint32_t));
}

#endif
