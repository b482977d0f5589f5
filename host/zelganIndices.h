/*
 * The scan that tells whether indices lie in range, shared by the modules
 * that take vertex indices: the triangle kernels before they use a block,
 * the renderer before it hands indices to OpenGL.
 */
#ifndef ZELGAN_INDICES_H
#define ZELGAN_INDICES_H

#include <stddef.h>
#include <stdint.h>

/* Top bit set when one of `count` indices, read as unsigned, lies outside
 * 0 ... last (last below 2^31): an index from 2^31 on (a negative int32) has
 * it set itself, one above last sets it in last - index.  Four running ORs
 * fill one vector register, so the scan runs at memory speed. */
static inline uint32_t zelganOutsideBits(const uint32_t *indices, ptrdiff_t count, uint32_t last) {
    uint32_t lanes[4] = {0, 0, 0, 0};
    const ptrdiff_t whole = count - count % 4;
    for (ptrdiff_t k = 0; k < whole; k += 4)
        for (int lane = 0; lane < 4; ++lane)
            lanes[lane] |= indices[k + lane] | (last - indices[k + lane]);
    uint32_t bits = lanes[0] | lanes[1] | lanes[2] | lanes[3];
    for (ptrdiff_t k = whole; k < count; ++k) bits |= indices[k] | (last - indices[k]);
    return bits;
}

#endif
