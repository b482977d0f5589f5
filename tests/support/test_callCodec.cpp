/*
 * Checks that callcodec turns lists of calls into bytes and back without loss. Calls are built
 * from hand-made arrays, sent through encode and decode, and compared input by input, down to the
 * value bits and to which inputs are one shared array. Calls past the format's limits must be
 * refused with the byte buffer left empty, and random bytes must still decode to calls inside
 * those limits. A Call built here holds plain pointers, so the arrays in a test must outlive the
 * calls that name them.
 */
#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

#include "callCodec.h"
#include "harness.h"

using namespace harness;
using callcodec::Call;

namespace {

// v must not hold more values than the dimensions d make room for, because its whole length is
// copied.
Array uint32s(const std::vector<int> &d, const std::vector<uint32_t> &v) {
    Array a = ownhost::create(mxUINT32_CLASS, d);
    std::memcpy(mxGetData(a.get()), v.data(), v.size() * sizeof(uint32_t));
    return a;
}

/* Same class, dimensions and bits; a repeated input repeats the same earlier one. */
void expectSameCall(const Call &got, const Call &want) {
    EXPECT_EQ(got.nlhs, want.nlhs);
    // A failed ASSERT leaves only this helper, not the test that called it; here it guards the
    // indexing below.
    ASSERT_EQ(got.inputs.size(), want.inputs.size());
    for (size_t k = 0; k < want.inputs.size(); ++k) {
        const mxArray *a = got.inputs[k], *b = want.inputs[k];
        EXPECT_EQ(mxGetClassID(a), mxGetClassID(b)) << "input " << k + 1;
        EXPECT_EQ(dims(a), dims(b)) << "input " << k + 1;
        // memcmp reads this many bytes from both arrays, so unequal sizes must stop the comparison
        // first.
        ASSERT_EQ(ownhost::byteCount(a), ownhost::byteCount(b)) << "input " << k + 1;
        // Comparing bytes lets a NaN match itself and tells -0.0 from 0.0, which == would not do.
        EXPECT_EQ(0, std::memcmp(mxGetData(a), mxGetData(b), ownhost::byteCount(a)))
            << "input " << k + 1;
        // For the inputs special, flags, special, flags, decoded input 3 must be the same pointer
        // as input 1 and differ from input 2.
        for (size_t j = 0; j < k; ++j)
            EXPECT_EQ(got.inputs[j] == a, want.inputs[j] == b) << "inputs " << j + 1 << ", " << k + 1;
    }
}

callcodec::Sequence roundTrip(const std::vector<Call> &calls, int maxCalls) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(callcodec::encode(calls, maxCalls, bytes));
    return callcodec::decode(bytes.data(), bytes.size(), maxCalls);
}

TEST(CallCodec, EncodedCallsDecodeToTheSameCalls) {
    Array special = doubles({2, 3, 2}, {0.0, -0.0, NAN, INFINITY, -INFINITY, 5, -128, 127, 0.5,
                                        1e300, DBL_MIN, 4.9406564584124654e-324});
    Array wide = doubles({3, 100}, {1.5, -2.25, 3});
    Array none = doubles({0, 4});
    Array floats = singles({1, 4}, {NAN, -0.0f, FLT_MAX, -INFINITY});
    Array ints = int32s({2, 2, 1, 3}, {INT32_MIN, INT32_MAX, -1, 200, 7});
    Array flags = logicals({1, 3}, {1, 0, 1});
    Array unsigneds = uint32s({1, 3}, {0xffffffffu, 0x80000000u, 9});

    // The size of twelve doubles as the counter, so the scalars hold 0 to 11. A pointer is taken
    // only after its array has been assigned.
    Array scalars[12];
    std::vector<const mxArray *> twelve;
    for (Array &s : scalars) {
        s = scalar(static_cast<double>(twelve.size()));
        twelve.push_back(s.get());
    }

    // Eight outputs and twelve inputs are accepted here; nine and thirteen are refused in
    // CallsBeyondTheDecodersReachAreNotEncoded.
    const std::vector<Call> cases[] = {
        {Call{0, {}}},
        {Call{2, {special.get(), wide.get(), none.get()}}},
        {Call{8, {floats.get(), ints.get(), flags.get(), unsigneds.get()}}},
        {Call{1, {special.get(), flags.get(), special.get(), flags.get()}}},
        {Call{3, twelve}},
    };
    for (const std::vector<Call> &calls : cases) {
        callcodec::Sequence got = roundTrip(calls, 1);
        ASSERT_EQ(got.calls.size(), 1u);
        expectSameCall(got.calls[0], calls[0]);
    }
}

TEST(CallCodec, SequencesKeepTheirCallsInOrder) {
    Array command = scalar(0), params = doubles({5, 2}, {0, 0, 640, 480, 4});
    std::vector<Call> calls = {Call{0, {command.get(), params.get()}}, Call{7, {}},
                               Call{1, {params.get()}}};
    callcodec::Sequence got = roundTrip(calls, 4);
    ASSERT_EQ(got.calls.size(), calls.size());
    for (size_t k = 0; k < calls.size(); ++k) expectSameCall(got.calls[k], calls[k]);

    std::vector<uint8_t> bytes;
    // Three calls do not fit a sequence of two, and an empty list is refused as well; neither
    // attempt may leave bytes behind.
    EXPECT_FALSE(callcodec::encode(calls, 2, bytes)) << "more calls than a sequence holds";
    EXPECT_FALSE(callcodec::encode({}, 2, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(CallCodec, CallsBeyondTheDecodersReachAreNotEncoded) {
    // 65 by 64 makes 4160 elements although neither dimension is large: the round trip above
    // accepts a dimension of 100. So the total is refused here, while 1 by 128 fails on its width.
    Array tooWide = doubles({1, 128}), tooMany = doubles({65, 64}), fiveDims = doubles({1, 2, 3, 4, 5});
    Array notBoolean = logicals({1, 1}, {2}), one = scalar(1);
    const std::vector<Call> cases[] = {
        {Call{9, {}}},
        {Call{1, std::vector<const mxArray *>(13, one.get())}},
        {Call{1, {tooWide.get()}}},
        {Call{1, {tooMany.get()}}},
        {Call{1, {fiveDims.get()}}},
        {Call{1, {one.get(), notBoolean.get()}}},
    };
    for (const std::vector<Call> &calls : cases) {
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(callcodec::encode(calls, 1, bytes));
        EXPECT_TRUE(bytes.empty());
    }
}

TEST(CallCodec, AnyBytesDecodeToCallsWithinTheLimits) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 2000; ++trial) {
        // The length runs from 0 to 299, so decode must produce at least one call even from no
        // bytes.
        std::vector<uint8_t> bytes(rng() % 300);
        for (uint8_t &b : bytes) b = static_cast<uint8_t>(rng());
        const int maxCalls = 1 + trial % 5;
        callcodec::Sequence sequence = callcodec::decode(bytes.data(), bytes.size(), maxCalls);
        ASSERT_GE(sequence.calls.size(), 1u);
        ASSERT_LE(sequence.calls.size(), static_cast<size_t>(maxCalls));
        for (const Call &call : sequence.calls) {
            ASSERT_LE(call.nlhs, callcodec::kMaxOutputs);
            ASSERT_LE(call.inputs.size(), static_cast<size_t>(callcodec::kMaxInputs));
            for (const mxArray *a : call.inputs) {
                std::vector<int> d = dims(a);
                ASSERT_GE(d.size(), 2u);
                ASSERT_LE(d.size(), 4u);
                // MATLAB arrays have at least two dimensions and drop trailing ones of size 1
                // beyond that, so 2 by 3 by 1 must appear as 2 by 3.
                ASSERT_TRUE(d.size() == 2 || d.back() != 1) << "a trailing singleton dimension";
                ASSERT_LE(mxGetNumberOfElements(a), callcodec::kMaxElements);
                // Only logical arrays restrict their bytes, to 0 and 1.
                if (mxGetClassID(a) != mxLOGICAL_CLASS) continue;
                for (size_t k = 0; k < mxGetNumberOfElements(a); ++k)
                    ASSERT_LE(static_cast<const uint8_t *>(mxGetData(a))[k], 1);
            }
        }
    }
}

}  // namespace
