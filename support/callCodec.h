/*
 * Module calls from a fuzzer's bytes, and back.
 *
 * Any byte string decodes to a sequence of calls; bytes past the end read as
 * zero.  The encoder writes the bytes of a given call, so the seed corpora
 * come from the unit tests' own calls and can be made again at any time.
 *
 *   sequence  [call count, 1 + b % maxCalls: only when maxCalls > 1] call...
 *   call      nlhs (b % 9), nrhs (b % 13), nrhs arrays
 *   array     kind (b % 7): double, single, int32, logical, uint32,
 *             empty (0 x 0 double), or the same array as an earlier input
 *             (then one byte picks which);
 *             the numeric kinds go on with ndims (2 + b % 3), each dimension
 *             (b < 128: b % 8, else b - 128) and one value per element
 *
 * Values are a code byte, sometimes followed by payload bytes: zeros of both
 * signs, NaN, infinities, small integers (indices and counts), halves,
 * extremes of the integer and floating-point ranges, raw bits.  Arrays stay
 * small (kMaxElements values at most) so that a call takes microseconds.
 */
#ifndef ZELGAN_CALL_CODEC_H
#define ZELGAN_CALL_CODEC_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ownHost.h"

namespace callcodec {

const int kMaxOutputs = 8;
const int kMaxInputs = 12;
const size_t kMaxElements = 4096;

struct Call {
    int nlhs;
    std::vector<const mxArray *> inputs; /* in order; one array may stand at several places */
};

struct Sequence {
    std::vector<ownhost::Array> arrays; /* every array the calls' inputs point to */
    std::vector<Call> calls;
};

Sequence decode(const uint8_t *data, size_t size, int maxCalls);

/* The bytes that decode to these calls; false
 * when a call lies beyond what the decoder can produce (too many inputs or
 * outputs, too many calls, an array too large, a logical other than 0 or 1). */
bool encode(const std::vector<Call> &calls, int maxCalls, std::vector<uint8_t> &bytes);

}  // namespace callcodec

#endif
