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

/* The draw order is a stable sort on keys whose unsigned order is the wanted
 * one: every NaN first, then +Inf down to -Inf, with -0 and +0 equal.  The
 * distances of a scene share their sign and most of their exponent, and the
 * upper halves of their keys (sign, exponent and twenty bits of mantissa)
 * differ where the distances do, but for the exact ties of triangles that
 * share their nearest vertex.  So the keys are sorted by their upper halves
 * alone, a radix sort over the range those span (two passes of up to twelve
 * bits in a scene), carrying the lower halves along; a last pass writes the
 * positions and puts in order, by their lower halves, the rare runs of equal
 * upper halves that are not in order yet: by insertion when short and by the
 * same radix sort when long, so that the time stays linear in the count
 * whatever the keys. */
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

/* Digits of up to twelve bits keep a pass's tally in the first-level cache;
 * fewer keys take narrower digits, so that a short run does not pay for a
 * wide tally.  The tallies of all digits fit kTallySize: a span of up to 24
 * bits takes two digits of up to 12, a wider one three of up to 11. */
enum { kMinDigitBits = 4, kMaxDigitBits = 12, kTallySize = 2 << kMaxDigitBits, kShortRun = 32 };

static inline int bitLength(uint64_t value) {
    return value == 0 ? 0 : 64 - __builtin_clzll(value);
}

/* One pass, stable: each key and its item go to the next slot of the run for
 * the key's digit, in the other buffers.  `slots` holds the counts of each
 * digit value and is turned into the runs' first slots. */
static inline void scatterByDigit(const uint32_t *fromKeys, const uint64_t *fromItems,
                                  ptrdiff_t count, uint32_t least, int shift, uint32_t mask,
                                  uint32_t *slots, uint32_t *toKeys, uint64_t *toItems) {
    uint32_t next = 0;
    for (uint32_t v = 0; v <= mask; ++v) {
        const uint32_t keysWithV = slots[v];
        slots[v] = next;
        next += keysWithV;
    }
    for (ptrdiff_t k = 0; k < count; ++k) {
        const uint32_t key = fromKeys[k];
        const uint32_t slot = slots[((key - least) >> shift) & mask]++;
        toKeys[slot] = key;
        toItems[slot] = fromItems[k];
    }
}

/* Sorts the `count` keys of keys[0] with their items in items[0], stable,
 * over the range the keys span, using keys[1] and items[1] as room; returns
 * which of the two holds the result. */
static inline int sortByKey(uint32_t *keys[2], uint64_t *items[2], ptrdiff_t count) {
    uint32_t least = UINT32_MAX, most = 0;
    for (ptrdiff_t k = 0; k < count; ++k) {
        least = keys[0][k] < least ? keys[0][k] : least;
        most = keys[0][k] > most ? keys[0][k] : most;
    }
    if (least >= most) return 0;
    const int span = bitLength(most - least);
    int widest = bitLength((uint64_t)count);
    widest = widest < kMinDigitBits ? kMinDigitBits : widest > kMaxDigitBits ? kMaxDigitBits : widest;
    const int digitCount = (span + widest - 1) / widest;
    const int digitBits = (span + digitCount - 1) / digitCount;
    const uint32_t mask = (1u << digitBits) - 1;

    uint32_t tally[kTallySize];
    memset(tally, 0, sizeof(uint32_t) * ((size_t)digitCount << digitBits));
    for (ptrdiff_t k = 0; k < count; ++k) {
        const uint32_t offset = keys[0][k] - least;
        for (int d = 0; d < digitCount; ++d)
            ++tally[(d << digitBits) + ((offset >> (d * digitBits)) & mask)];
    }
    int from = 0;
    for (int d = 0; d < digitCount; ++d) {
        uint32_t *slots = tally + (d << digitBits);
        const int shift = d * digitBits;
        /* a digit alike in every key would leave the order as it is */
        if (slots[((keys[0][0] - least) >> shift) & mask] == (uint32_t)count) continue;
        scatterByDigit(keys[from], items[from], count, least, shift, mask, slots, keys[!from],
                       items[!from]);
        from = !from;
    }
    return from;
}

/* An item is a key's lower half over the triangle's index. */
static inline uint32_t lowerHalf(uint64_t item) { return (uint32_t)(item >> 32); }
static inline double positionOf(uint64_t item) { return (double)(uint32_t)item + 1; }

/* Puts the `count` items of a run of equal upper halves in order by their
 * lower halves and writes their positions; `room` and `spareKeys` hold as
 * many keys, `spareItems` as many items. */
static inline void orderRun(uint64_t *items, ptrdiff_t count, uint32_t *room, uint32_t *spareKeys,
                            uint64_t *spareItems, double *order) {
    const uint64_t *sorted = items;
    if (count <= kShortRun) {
        for (ptrdiff_t k = 1; k < count; ++k) {
            const uint64_t item = items[k];
            ptrdiff_t j = k;
            for (; j > 0 && lowerHalf(items[j - 1]) > lowerHalf(item); --j) items[j] = items[j - 1];
            items[j] = item;
        }
    } else {
        for (ptrdiff_t k = 0; k < count; ++k) room[k] = lowerHalf(items[k]);
        uint32_t *keys[2] = {room, spareKeys};
        uint64_t *both[2] = {items, spareItems};
        sorted = both[sortByKey(keys, both, count)];
    }
    for (ptrdiff_t k = 0; k < count; ++k) order[k] = positionOf(sorted[k]);
}

/* Fills `order` with the one-based positions of the `nearest` distances in
 * the draw order.  `scratch` holds two buffers of upper halves and two of
 * items. */
static inline void drawOrderOf(const double *nearest, ptrdiff_t count, void *scratch, double *order) {
    uint64_t *items[2] = {(uint64_t *)scratch, (uint64_t *)scratch + count};
    uint32_t *keys[2] = {(uint32_t *)(items[1] + count), (uint32_t *)(items[1] + count) + count};
    for (ptrdiff_t k = 0; k < count; ++k) {
        const uint64_t key = descendingKey(nearest[k]);
        keys[0][k] = (uint32_t)(key >> 32);
        items[0][k] = (key << 32) | (uint64_t)k;
    }
    const int sorted = sortByKey(keys, items, count);
    uint32_t *upper = keys[sorted];
    uint64_t *item = items[sorted];
    for (ptrdiff_t k = 0; k < count; ++k) {
        order[k] = positionOf(item[k]);
        if (k + 1 < count && upper[k] == upper[k + 1] && lowerHalf(item[k]) > lowerHalf(item[k + 1])) {
            /* a run out of order: its upper halves are read no more and serve as room */
            ptrdiff_t first = k, end = k + 2;
            while (first > 0 && upper[first - 1] == upper[k]) --first;
            while (end < count && upper[end] == upper[k]) ++end;
            orderRun(item + first, end - first, upper + first, keys[!sorted] + first,
                     items[!sorted] + first, order + first);
            k = end - 1;
        }
    }
}

static inline size_t scratchBytes(ptrdiff_t count) {
    return (size_t)count * 2 * (sizeof(uint64_t) + sizeof(uint32_t));
}

#endif
