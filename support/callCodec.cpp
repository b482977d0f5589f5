/*
 * Translates between bytes and host calls through two mirrored chains of functions. decode draws
 * every choice from one Reader, in order: the calls, their inputs through readArray, and the
 * elements through readDouble or readInt. encode goes down through putCall, putArray and putDouble
 * or putInt, which must push bytes in exactly the order the readers take them. Remainders turn an
 * arbitrary byte into a valid choice, so decoding has no failure path, while encoding returns
 * false for what the format cannot hold. A change to one side needs its counterpart on the other.
 */
#include "callCodec.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace callcodec {

namespace {

// These values stand in the encoded bytes, so reordering them changes what saved bytes decode to.
// The kinds before EMPTY also serve as indices into kClassOfKind.
enum Kind { DOUBLE, SINGLE, INT32, LOGICAL, UINT32, EMPTY, REPEAT, KIND_COUNT };
enum DoubleCode {
    PLUS_ZERO, MINUS_ZERO, NOT_A_NUMBER, PLUS_INF, MINUS_INF, SMALL_INTEGER, BYTE_INTEGER,
    HALF, SPECIAL, RAW_DOUBLE, ONE, FRACTION, DOUBLE_CODE_COUNT
};
enum IntCode { ZERO, PLUS_ONE, MINUS_ONE, LOWEST, HIGHEST, SMALL, BYTE, RAW_INT, INT_CODE_COUNT };

const int kMinDims = 2;
const int kDimsChoices = 3; /* 2, 3 or 4 dimensions */
const int kSmallDimLimit = 128; /* dimension bytes below it give 0 ... 7 */
// The largest dimension a single byte can carry: 255 - 128 = 127.
const int kLargestDim = 255 - kSmallDimLimit;

/* Values where truncation, index arithmetic and range checks go wrong. */
const double kSpecialValues[] = {
    2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0, 4294967295.0, 4294967296.0,
    9007199254740992.0, 9223372036854775808.0, -9223372036854775808.0, 1e300, -1e300, DBL_MAX,
    -DBL_MAX, DBL_MIN, 4.9406564584124654e-324, 1e-300, 0.99999999999999989, 2.9999999999999996,
    -0.5, 0.5, 99.5, 100.0, 101.0, 255.0, 256.0, 65535.0, 65536.0, 1e9, -1e9, 1e12,
    3.141592653589793, 6.283185307179586, 1.8, 1.7999999523162842, FLT_MAX, 3.4028235677973366e38};
const int kSpecialCount = sizeof kSpecialValues / sizeof kSpecialValues[0];

// Hands out the bytes front to back. It only borrows the data, which must outlive it.
class Reader {
public:
    Reader(const uint8_t *data, size_t size) : next_(data), end_(data + size) {}
    uint8_t byte() { return next_ < end_ ? *next_++ : 0; }
    template <typename T>
    T raw() {
        // Filled through byte(), so a value cut short by the end of the data is completed with
        // zeros. memcpy then avoids a misaligned read.
        uint8_t bytes[sizeof(T)];
        for (uint8_t &b : bytes) b = byte();
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

private:
    const uint8_t *next_;
    const uint8_t *end_;
};

template <typename T>
void putRaw(std::vector<uint8_t> &bytes, T value) {
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof value);
    bytes.insert(bytes.end(), raw, raw + sizeof raw);
}

// The code byte is reduced modulo the 12 codes, so 13 gives code 1, minus zero. The default case
// is FRACTION: a payload of 128 gives 128 / 256 = 0.5, and 1 is never reached.
double readDouble(Reader &in) {
    switch (in.byte() % DOUBLE_CODE_COUNT) {
        case PLUS_ZERO: return 0.0;
        case MINUS_ZERO: return -0.0;
        case NOT_A_NUMBER: return std::numeric_limits<double>::quiet_NaN();
        case PLUS_INF: return INFINITY;
        case MINUS_INF: return -INFINITY;
        case SMALL_INTEGER: return static_cast<int8_t>(in.byte());
        case BYTE_INTEGER: return in.byte();
        case HALF: return static_cast<int8_t>(in.byte()) + 0.5;
        case SPECIAL: return kSpecialValues[in.byte() % kSpecialCount];
        case RAW_DOUBLE: return in.raw<double>();
        case ONE: return 1.0;
        default: return in.byte() / 256.0;
    }
}

void putDouble(std::vector<uint8_t> &bytes, double v) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Compares bits, since a NaN equals nothing, itself included. A NaN with other bits fails
    // every test below too and goes out raw, which keeps its payload.
    if (std::memcmp(&v, &nan, sizeof v) == 0) {
        bytes.push_back(NOT_A_NUMBER);
    } else if (v == 0.0) {
        // Zeros must be caught before the small integers, whose int8_t form would lose the sign of
        // -0.0.
        bytes.push_back(std::signbit(v) ? MINUS_ZERO : PLUS_ZERO);
    } else if (std::isinf(v)) {
        bytes.push_back(v > 0 ? PLUS_INF : MINUS_INF);
    } else if (v >= -128.0 && v <= 127.0 && v == std::trunc(v)) {
        bytes.push_back(SMALL_INTEGER);
        bytes.push_back(static_cast<uint8_t>(static_cast<int8_t>(v)));
    } else {
        bytes.push_back(RAW_DOUBLE);
        putRaw(bytes, v);
    }
}

/* A double as the nearest single, infinite beyond the single range. */
float toSingle(double v) {
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    // C++ leaves the conversion of a double beyond the float range undefined, so both sides are
    // settled before the cast.
    if (v > FLT_MAX) return INFINITY;
    if (v < -FLT_MAX) return -INFINITY;
    return static_cast<float>(v);
}

/* The bits of an int32 or uint32 element. */
int32_t readInt(Reader &in) {
    switch (in.byte() % INT_CODE_COUNT) {
        case ZERO: return 0;
        case PLUS_ONE: return 1;
        case MINUS_ONE: return -1;
        case LOWEST: return std::numeric_limits<int32_t>::min();
        case HIGHEST: return std::numeric_limits<int32_t>::max();
        case SMALL: return static_cast<int8_t>(in.byte());
        case BYTE: return in.byte();
        default: return in.raw<int32_t>();
    }
}

void putInt(std::vector<uint8_t> &bytes, int32_t v) {
    // Elements of uint32 arrays arrive here as their bits: 4294967295 looks like -1 and takes two
    // bytes, SMALL and 255, instead of the five of RAW_INT.
    if (v >= -128 && v <= 127) {
        bytes.push_back(SMALL);
        bytes.push_back(static_cast<uint8_t>(static_cast<int8_t>(v)));
    } else {
        bytes.push_back(RAW_INT);
        putRaw(bytes, v);
    }
}

// Indexed by Kind, so the entries must follow the order of that enum up to EMPTY.
const mxClassID kClassOfKind[] = {mxDOUBLE_CLASS, mxSINGLE_CLASS, mxINT32_CLASS, mxLOGICAL_CLASS,
                                  mxUINT32_CLASS};

// Expects a kind other than REPEAT, which has no entry in kClassOfKind; decode resolves it
// beforehand.
ownhost::Array readArray(Reader &in, Kind kind) {
    if (kind == EMPTY) return ownhost::create(mxDOUBLE_CLASS, {0, 0});
    const int ndims = kMinDims + in.byte() % kDimsChoices;
    std::vector<int> dims;
    size_t count = 1;
    for (int k = 0; k < ndims; ++k) {
        const uint8_t b = in.byte();
        size_t d = b < kSmallDimLimit ? b % 8 : b - kSmallDimLimit;
        // Cuts the dimension so that the product stays within the limit: after a first dimension
        // of 100, a second of 100 becomes 4096 / 100 = 40. Once a dimension is 0 the product is 0,
        // so the division by count is not reached.
        if (count * d > kMaxElements) d = kMaxElements / count;
        count *= d;
        dims.push_back(static_cast<int>(d));
    }
    /* the host drops trailing singleton dimensions */
    while (dims.size() > 2 && dims.back() == 1) dims.pop_back();

    ownhost::Array a = ownhost::create(kClassOfKind[kind], dims);
    void *data = mxGetData(a.get());
    for (size_t k = 0; k < count; ++k) {
        switch (kind) {
            case DOUBLE: static_cast<double *>(data)[k] = readDouble(in); break;
            case SINGLE: static_cast<float *>(data)[k] = toSingle(readDouble(in)); break;
            case LOGICAL: static_cast<uint8_t *>(data)[k] = in.byte() & 1; break;
            default: {
                const int32_t bits = readInt(in);
                // Both remaining kinds, int32 and uint32, have 4-byte elements, so the same bits
                // serve either.
                std::memcpy(static_cast<char *>(data) + 4 * k, &bits, 4);
            }
        }
    }
    return a;
}

// Appends the array in the layout readArray takes. It can return false after pushing some bytes,
// so the caller must then discard the buffer. A 0 x 0 double is written as DOUBLE with two zero
// dimensions, not as EMPTY.
bool putArray(std::vector<uint8_t> &bytes, const mxArray *a) {
    const mxClassID id = mxGetClassID(a);
    int kind = 0;
    while (kind < EMPTY && kClassOfKind[kind] != id) ++kind;
    const int ndims = mxGetNumberOfDimensions(a);
    const size_t count = mxGetNumberOfElements(a);
    if (kind == EMPTY || ndims < kMinDims || ndims >= kMinDims + kDimsChoices || count > kMaxElements)
        return false;
    bytes.push_back(static_cast<uint8_t>(kind));
    bytes.push_back(static_cast<uint8_t>(ndims - kMinDims));
    for (int k = 0; k < ndims; ++k) {
        const int d = mxGetDimensions(a)[k];
        // This limit holds for each dimension by itself: 1 x 200 is refused although it has few
        // elements. Below it, 5 is written as 5 and 72 as 128 + 72 = 200.
        if (d > kLargestDim) return false;
        bytes.push_back(static_cast<uint8_t>(d < 8 ? d : kSmallDimLimit + d));
    }
    const void *data = mxGetData(a);
    for (size_t k = 0; k < count; ++k) {
        switch (kind) {
            case DOUBLE: putDouble(bytes, static_cast<const double *>(data)[k]); break;
            // Widening a float to double is exact, so toSingle gets the same number back when
            // decoding.
            case SINGLE: putDouble(bytes, static_cast<const float *>(data)[k]); break;
            case LOGICAL: {
                const uint8_t v = static_cast<const uint8_t *>(data)[k];
                // The decoder keeps only the lowest bit of a logical, so a larger value could not
                // come back.
                if (v > 1) return false;
                bytes.push_back(v);
                break;
            }
            default: {
                int32_t bits;
                std::memcpy(&bits, static_cast<const char *>(data) + 4 * k, 4);
                putInt(bytes, bits);
            }
        }
    }
    return true;
}

bool putCall(std::vector<uint8_t> &bytes, int nlhs, const std::vector<const mxArray *> &inputs) {
    if (nlhs < 0 || nlhs > kMaxOutputs || inputs.size() > static_cast<size_t>(kMaxInputs))
        return false;
    bytes.push_back(static_cast<uint8_t>(nlhs));
    bytes.push_back(static_cast<uint8_t>(inputs.size()));
    for (size_t k = 0; k < inputs.size(); ++k) {
        // Inputs count as the same by pointer, not by contents. The index found is below k, the
        // number of inputs the decoder has by then, so its remainder leaves the index unchanged.
        size_t earlier = 0;
        while (earlier < k && inputs[earlier] != inputs[k]) ++earlier;
        if (earlier < k) {
            bytes.push_back(REPEAT);
            bytes.push_back(static_cast<uint8_t>(earlier));
        } else if (!putArray(bytes, inputs[k])) {
            return false;
        }
    }
    return true;
}

}  // namespace

Sequence decode(const uint8_t *data, size_t size, int maxCalls) {
    Reader in(data, size);
    // With maxCalls 4, a byte of 6 gives 1 + 6 % 4 = 3 calls. With maxCalls 1 no byte is used, so
    // both directions must be given the same maxCalls.
    const int callCount = maxCalls > 1 ? 1 + in.byte() % maxCalls : 1;
    Sequence sequence;
    sequence.calls.resize(callCount);
    for (Call &call : sequence.calls) {
        call.nlhs = in.byte() % (kMaxOutputs + 1);
        const int nrhs = in.byte() % (kMaxInputs + 1);
        for (int k = 0; k < nrhs; ++k) {
            Kind kind = static_cast<Kind>(in.byte() % KIND_COUNT);
            if (kind == REPEAT) {
                // This byte is consumed even when there is no earlier input to repeat; the input
                // then becomes an empty array.
                const uint8_t which = in.byte();
                if (!call.inputs.empty()) {
                    call.inputs.push_back(call.inputs[which % call.inputs.size()]);
                    continue;
                }
                kind = EMPTY;
            }
            sequence.arrays.push_back(readArray(in, kind));
            // The call holds a plain pointer, so the sequence's arrays must be kept for as long as
            // its calls are used.
            call.inputs.push_back(sequence.arrays.back().get());
        }
    }
    return sequence;
}

bool encode(const std::vector<Call> &calls, int maxCalls, std::vector<uint8_t> &bytes) {
    // Collects the bytes apart, so that a call refused halfway leaves the caller's vector
    // untouched.
    std::vector<uint8_t> out;
    if (calls.empty() || calls.size() > static_cast<size_t>(maxCalls > 1 ? maxCalls : 1))
        return false;
    if (maxCalls > 1) out.push_back(static_cast<uint8_t>(calls.size() - 1));
    for (const Call &call : calls)
        if (!putCall(out, call.nlhs, call.inputs)) return false;
    bytes.insert(bytes.end(), out.begin(), out.end());
    return true;
}

}  // namespace callcodec
