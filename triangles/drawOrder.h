/*
 * The draw order of the triangle pipeline, shared by the modules that give
 * it: the order of the triangles' nearest distances far to near, as
 * sort(nearestDistances, 'descend') gives it.
 */
#ifndef ZELGAN_DRAW_ORDER_H
#define ZELGAN_DRAW_ORDER_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "zelganThreads.h"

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
 * wide tally. */
enum { kMinDigitBits = 4, kMaxDigitBits = 12, kTallySize = 1 << kMaxDigitBits, kShortRun = 32 };

/* Large sorts are cut into as many pieces as there are threads, each of at
 * least this many keys.  Each piece tallies and scatters its own keys, into
 * the slots the pieces before it leave free: a stable sort has one result,
 * whatever the count of pieces.  Below a few hundred thousand keys the sort
 * fits a core's caches, and a second core writing into the same buffers
 * costs more than it does. */
static const ptrdiff_t kSortPiece = 131072;

struct SortPieces {
    ptrdiff_t count;
    ptrdiff_t bound[kZelganMaxThreads + 1]; /* piece p holds keys bound[p] ... bound[p + 1] - 1 */
};

static inline SortPieces sortPieces(ptrdiff_t keyCount, ptrdiff_t most) {
    SortPieces pieces;
    pieces.count = keyCount / kSortPiece;
    if (pieces.count > most) pieces.count = most;
    if (pieces.count < 1) pieces.count = 1;
    for (ptrdiff_t p = 0; p <= pieces.count; ++p) pieces.bound[p] = keyCount * p / pieces.count;
    return pieces;
}

/* Runs work(p) for every piece, on the calling thread alone for one piece. */
template <typename Work>
static inline void forEachPiece(const SortPieces &pieces, const Work &work) {
    if (pieces.count == 1) {
        work(0);
        return;
    }
    zelganSplit(pieces.count, 1, [&](ptrdiff_t begin, ptrdiff_t end) -> ptrdiff_t {
        for (ptrdiff_t p = begin; p < end; ++p) work(p);
        return -1;
    });
}

static inline int bitLength(uint64_t value) {
    return value == 0 ? 0 : 64 - __builtin_clzll(value);
}

/* The kernels of a pass, on plain values, so that nothing the loops write
 * can be taken to change their bounds. */
static inline void countDigits(const uint32_t *keys, ptrdiff_t count, uint32_t base, int shift,
                               uint32_t mask, uint32_t *tally) {
    for (ptrdiff_t k = 0; k < count; ++k) ++tally[((keys[k] - base) >> shift) & mask];
}

/* Stable: each key and its item go to the next slot of their digit's run. */
static inline void scatterByDigit(const uint32_t *fromKeys, const uint64_t *fromItems,
                                  ptrdiff_t count, uint32_t base, int shift, uint32_t mask,
                                  uint32_t *slots, uint32_t *toKeys, uint64_t *toItems) {
    for (ptrdiff_t k = 0; k < count; ++k) {
        const uint32_t key = fromKeys[k];
        const uint32_t slot = slots[((key - base) >> shift) & mask]++;
        toKeys[slot] = key;
        toItems[slot] = fromItems[k];
    }
}

/* Sorts the `count` keys of keys[0] with their items in items[0], stable,
 * over the range the keys span, using keys[1] and items[1] as room and a
 * tally of kTallySize for each piece; returns which of the two buffers holds
 * the result. */
static inline int sortByKey(uint32_t *keys[2], uint64_t *items[2], ptrdiff_t count,
                            const SortPieces &pieces, uint32_t *tallies) {
    uint32_t least[kZelganMaxThreads], most[kZelganMaxThreads];
    forEachPiece(pieces, [&](ptrdiff_t p) {
        uint32_t low = UINT32_MAX, high = 0;
        for (ptrdiff_t k = pieces.bound[p]; k < pieces.bound[p + 1]; ++k) {
            low = keys[0][k] < low ? keys[0][k] : low;
            high = keys[0][k] > high ? keys[0][k] : high;
        }
        least[p] = low;
        most[p] = high;
    });
    for (ptrdiff_t p = 1; p < pieces.count; ++p) {
        least[0] = least[p] < least[0] ? least[p] : least[0];
        most[0] = most[p] > most[0] ? most[p] : most[0];
    }
    const uint32_t base = least[0];
    if (base >= most[0]) return 0;
    const int span = bitLength(most[0] - base);
    int widest = bitLength((uint64_t)count);
    widest = widest < kMinDigitBits ? kMinDigitBits : widest > kMaxDigitBits ? kMaxDigitBits : widest;
    const int digitCount = (span + widest - 1) / widest;
    const int digitBits = (span + digitCount - 1) / digitCount;
    const uint32_t mask = (1u << digitBits) - 1;

    int from = 0;
    for (int d = 0; d < digitCount; ++d) {
        const int shift = d * digitBits;
        const uint32_t *fromKeys = keys[from];
        const uint64_t *fromItems = items[from];
        /* each piece counts the digit values of the keys it holds now */
        forEachPiece(pieces, [&](ptrdiff_t p) {
            uint32_t *tally = tallies + p * kTallySize;
            memset(tally, 0, sizeof(uint32_t) << digitBits);
            countDigits(fromKeys + pieces.bound[p], pieces.bound[p + 1] - pieces.bound[p], base,
                        shift, mask, tally);
        });
        /* a digit alike in every key would leave the order as it is */
        const uint32_t firstDigit = ((fromKeys[0] - base) >> shift) & mask;
        ptrdiff_t alike = 0;
        for (ptrdiff_t p = 0; p < pieces.count; ++p) alike += tallies[p * kTallySize + firstDigit];
        if (alike == count) continue;
        /* the counts become each piece's first slot for each digit value */
        uint32_t next = 0;
        for (uint32_t v = 0; v <= mask; ++v)
            for (ptrdiff_t p = 0; p < pieces.count; ++p) {
                uint32_t *slot = tallies + p * kTallySize + v;
                const uint32_t keysWithV = *slot;
                *slot = next;
                next += keysWithV;
            }
        uint32_t *toKeys = keys[!from];
        uint64_t *toItems = items[!from];
        forEachPiece(pieces, [&](ptrdiff_t p) {
            const ptrdiff_t first = pieces.bound[p];
            scatterByDigit(fromKeys + first, fromItems + first, pieces.bound[p + 1] - first, base,
                           shift, mask, tallies + p * kTallySize, toKeys, toItems);
        });
        from = !from;
    }
    return from;
}

/* An item is a key's lower half over the triangle's index. */
static inline uint32_t lowerHalf(uint64_t item) { return (uint32_t)(item >> 32); }
static inline uint32_t triangleOf(uint64_t item) { return (uint32_t)item; }

/* Puts the `count` items of a run of equal upper halves in order by their
 * lower halves, in place; `room` and `spareKeys` hold as many keys,
 * `spareItems` as many items. */
static inline void orderRun(uint64_t *items, ptrdiff_t count, uint32_t *room, uint32_t *spareKeys,
                            uint64_t *spareItems) {
    if (count <= kShortRun) {
        for (ptrdiff_t k = 1; k < count; ++k) {
            const uint64_t item = items[k];
            ptrdiff_t j = k;
            for (; j > 0 && lowerHalf(items[j - 1]) > lowerHalf(item); --j) items[j] = items[j - 1];
            items[j] = item;
        }
        return;
    }
    for (ptrdiff_t k = 0; k < count; ++k) room[k] = lowerHalf(items[k]);
    uint32_t *keys[2] = {room, spareKeys};
    uint64_t *both[2] = {items, spareItems};
    uint32_t tally[kTallySize];
    if (sortByKey(keys, both, count, sortPieces(count, 1), tally) == 1)
        memcpy(items, spareItems, sizeof(uint64_t) * (size_t)count);
}

/* Puts right, from the first run of equal upper halves that starts at or
 * after `begin` to the last that starts before `bound`, the runs that are
 * out of order: the rare places where a key falls, its upper half equal to
 * the next one's and its lower half above.  Writes their one-based positions
 * to `order` unless it is NULL. */
static inline void placeRuns(const uint32_t *upper, uint64_t *item, ptrdiff_t count,
                             ptrdiff_t begin, ptrdiff_t bound, uint32_t *room,
                             uint32_t *spareKeys, uint64_t *spareItems, double *order) {
    ptrdiff_t k = begin;
    while (k > 0 && k < bound && upper[k] == upper[k - 1]) ++k;
    for (; k < count && (k < bound || upper[k] == upper[k - 1]); ++k) {
        /* one comparison of whole keys: the upper halves are in order already */
        if (k + 1 < count && ((uint64_t)upper[k] << 32 | lowerHalf(item[k])) >
                                 ((uint64_t)upper[k + 1] << 32 | lowerHalf(item[k + 1]))) {
            ptrdiff_t first = k, end = k + 2;
            while (first > 0 && upper[first - 1] == upper[k]) --first;
            while (end < count && upper[end] == upper[k]) ++end;
            orderRun(item + first, end - first, room + first, spareKeys + first,
                     spareItems + first);
            if (order)
                for (ptrdiff_t m = first; m < end; ++m) order[m] = (double)triangleOf(item[m]) + 1;
            k = end - 1;
            continue;
        }
        if (order) order[k] = (double)triangleOf(item[k]) + 1;
    }
}

/* The memory drawOrderOf works in: two buffers of items and two of upper
 * halves, room for a run's lower halves, and a tally for each piece. */
struct DrawOrderScratch {
    uint64_t *items[2];
    uint32_t *keys[2], *room, *tallies;
};

static inline size_t scratchBytes(ptrdiff_t count) {
    const size_t tallies = (size_t)(count / kSortPiece + 1) * kTallySize;
    return (size_t)count * (2 * sizeof(uint64_t) + 3 * sizeof(uint32_t)) + tallies * sizeof(uint32_t);
}

static inline DrawOrderScratch scratchIn(void *block, ptrdiff_t count) {
    DrawOrderScratch s;
    s.items[0] = (uint64_t *)block;
    s.items[1] = s.items[0] + count;
    s.keys[0] = (uint32_t *)(s.items[1] + count);
    s.keys[1] = s.keys[0] + count;
    s.room = s.keys[1] + count;
    s.tallies = s.room + count;
    return s;
}

/* Sorts the triangles by their `nearest` distances into the draw order, in
 * memory of scratchBytes(count) at `scratch`, and returns their items in that
 * order; writes their one-based positions to `order` too unless it is NULL. */
static inline const uint64_t *sortForDrawing(const double *nearest, ptrdiff_t count, void *scratch,
                                             double *order) {
    DrawOrderScratch s = scratchIn(scratch, count);
    const SortPieces pieces = sortPieces(count, zelganThreadCount());
    forEachPiece(pieces, [&](ptrdiff_t p) {
        for (ptrdiff_t k = pieces.bound[p]; k < pieces.bound[p + 1]; ++k) {
            const uint64_t key = descendingKey(nearest[k]);
            s.keys[0][k] = (uint32_t)(key >> 32);
            s.items[0][k] = (key << 32) | (uint64_t)k;
        }
    });
    const int sorted = sortByKey(s.keys, s.items, count, pieces, s.tallies);
    const uint32_t *upper = s.keys[sorted];
    uint64_t *item = s.items[sorted];
    /* each run of equal upper halves is placed by the piece it starts in */
    forEachPiece(pieces, [&](ptrdiff_t p) {
        placeRuns(upper, item, count, pieces.bound[p], pieces.bound[p + 1], s.room,
                  s.keys[!sorted], s.items[!sorted], order);
    });
    return item;
}

/* Fills `order` with the one-based positions of the `nearest` distances in
 * the draw order. */
static inline void drawOrderOf(const double *nearest, ptrdiff_t count, void *scratch, double *order) {
    sortForDrawing(nearest, count, scratch, order);
}

#endif
