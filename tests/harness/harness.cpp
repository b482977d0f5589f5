#include "harness.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include "fuzzCodec.h"
#include "fuzzRules.h"

namespace harness {

namespace {

template <typename T>
Array filled(mxClassID id, const std::vector<int> &dims, const std::vector<T> &values) {
    Array a = ownhost::create(id, dims);
    EXPECT_LE(values.size(), mxGetNumberOfElements(a.get())) << "more values than elements";
    if (!values.empty())
        std::memcpy(mxGetData(a.get()), values.data(),
                    std::min(values.size(), mxGetNumberOfElements(a.get())) * sizeof(T));
    return a;
}

uint64_t bitsOf(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

/* The calls as one fuzz seed, <folder>/<module>/<hash>; nothing when a call
 * lies beyond what the fuzzers' decoder can produce. */
void writeSeed(const char *folder, const std::string &module,
               const std::vector<fuzzcodec::Call> &calls) {
    std::vector<uint8_t> bytes;
    if (!fuzzcodec::encode(calls, fuzzrules::rulesFor(module.c_str()).maxCalls, bytes)) return;

    uint64_t hash = 14695981039346656037ull; /* FNV-1a: the same calls, the same file */
    for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    char name[17];
    std::snprintf(name, sizeof name, "%016" PRIx64, hash);
    const std::filesystem::path dir = std::filesystem::path(folder) / module;
    std::filesystem::create_directories(dir);
    std::FILE *file = std::fopen((dir / name).string().c_str(), "wb");
    ASSERT_NE(file, nullptr) << "cannot write a seed into " << dir;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

/* ZELGAN_THREADS where the modules read it: on Windows the process's
 * environment, which the C runtime's copy of it does not reach
 * (host/zelganThreads.cpp).  A null value unsets it. */
#ifdef _WIN32
bool readThreads(std::string &value) {
    char text[64];
    const DWORD length = GetEnvironmentVariableA("ZELGAN_THREADS", text, sizeof text);
    if (length == 0 || length >= sizeof text) return false;
    value = text;
    return true;
}
void writeThreads(const char *value) { SetEnvironmentVariableA("ZELGAN_THREADS", value); }
#else
bool readThreads(std::string &value) {
    const char *text = std::getenv("ZELGAN_THREADS");
    if (text != nullptr) value = text;
    return text != nullptr;
}
void writeThreads(const char *value) {
    if (value != nullptr)
        setenv("ZELGAN_THREADS", value, 1);
    else
        unsetenv("ZELGAN_THREADS");
}
#endif

}  // namespace

const char *const kThreadSettings[5] = {"", "1", "2", "3", "7"};

ThreadSetting::ThreadSetting(const char *setting) {
    wasSet_ = readThreads(before_);
    writeThreads(*setting != '\0' ? setting : nullptr);
}

ThreadSetting::~ThreadSetting() { writeThreads(wasSet_ ? before_.c_str() : nullptr); }

Array doubles(const std::vector<int> &d, const std::vector<double> &v) {
    return filled(mxDOUBLE_CLASS, d, v);
}
Array singles(const std::vector<int> &d, const std::vector<float> &v) {
    return filled(mxSINGLE_CLASS, d, v);
}
Array int32s(const std::vector<int> &d, const std::vector<int32_t> &v) {
    return filled(mxINT32_CLASS, d, v);
}
Array logicals(const std::vector<int> &d, const std::vector<uint8_t> &v) {
    return filled(mxLOGICAL_CLASS, d, v);
}
Array scalar(double value) { return doubles({1, 1}, {value}); }

std::vector<double> doubleValues(const mxArray *a) {
    EXPECT_EQ(mxGetClassID(a), mxDOUBLE_CLASS);
    const double *p = mxGetPr(a);
    return std::vector<double>(p, p + mxGetNumberOfElements(a));
}

std::vector<int32_t> int32Values(const mxArray *a) {
    EXPECT_EQ(mxGetClassID(a), mxINT32_CLASS);
    const int32_t *p = static_cast<const int32_t *>(mxGetData(a));
    return std::vector<int32_t>(p, p + mxGetNumberOfElements(a));
}

std::vector<int> dims(const mxArray *a) {
    const mwSize *d = mxGetDimensions(a);
    return std::vector<int>(d, d + mxGetNumberOfDimensions(a));
}

bool sameBits(double a, double b) { return bitsOf(a) == bitsOf(b); }

::testing::AssertionResult sameDoubles(const std::vector<double> &actual,
                                       const std::vector<double> &expected) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << actual.size() << " values, expected " << expected.size();
    for (size_t k = 0; k < actual.size(); ++k)
        if (!sameBits(actual[k], expected[k]))
            return ::testing::AssertionFailure()
                   << "element " << k << " is " << actual[k] << " (0x" << std::hex
                   << bitsOf(actual[k]) << "), expected " << std::dec << expected[k] << " (0x"
                   << std::hex << bitsOf(expected[k]) << ")";
    return ::testing::AssertionSuccess();
}

std::string modulePath(const std::string &name) {
    return std::string(ZELGAN_MODULE_DIR) + "/" + name + ZELGAN_MODULE_SUFFIX;
}

/* A module with state is fuzzed with sequences of calls: its seed is the
 * call with the calls made before it since the module was loaded, as many as
 * a fuzz input holds.  Their inputs are kept as copies, since the test may
 * change or free its arrays between calls. */
void ModuleUnderTest::recordSeed(int nlhs, const std::vector<const mxArray *> &inputs) {
    const char *folder = std::getenv("ZELGAN_RECORD_SEEDS");
    if (folder == nullptr) return;
    RecordedCall recorded;
    for (size_t k = 0; k < inputs.size(); ++k) {
        size_t earlier = 0;
        while (earlier < k && inputs[earlier] != inputs[k]) ++earlier;
        if (earlier == k) recorded.copies.push_back(ownhost::copyOf(inputs[k]));
        recorded.call.inputs.push_back(earlier == k ? recorded.copies.back().get()
                                                    : recorded.call.inputs[earlier]);
    }
    recorded.call.nlhs = nlhs;
    recent_.push_back(std::move(recorded));
    const size_t maxCalls = static_cast<size_t>(fuzzrules::rulesFor(name_.c_str()).maxCalls);
    while (recent_.size() > maxCalls) recent_.pop_front();

    std::vector<fuzzcodec::Call> calls;
    for (const RecordedCall &r : recent_) calls.push_back(r.call);
    writeSeed(folder, name_, calls);
}

ownhost::CallResult ModuleUnderTest::call(int nlhs, const std::vector<const mxArray *> &inputs,
                                          bool writesInputs) {
    recordSeed(nlhs, inputs);
    std::vector<Array> before;
    for (const mxArray *a : inputs) before.push_back(ownhost::copyOf(a));

    ownhost::CallResult r = module_.call(nlhs, inputs);

    EXPECT_FALSE(r.wrotePastOutputs) << "the module stored past the caller's output slots";
    EXPECT_EQ(r.hostFault, "") << "the module misused the host";
    if (!writesInputs || r.raised) {
        for (size_t k = 0; k < inputs.size(); ++k) {
            EXPECT_EQ(0, std::memcmp(mxGetData(inputs[k]), mxGetData(before[k].get()),
                                     ownhost::byteCount(inputs[k])))
                << "input " << k + 1 << " was changed" << (r.raised ? " by a call that failed" : "");
        }
    }
    EXPECT_FALSE(r.storedBeforeError) << "output stored before an error";
    return r;
}

::testing::AssertionResult raised(const ownhost::CallResult &r, const std::string &id,
                                  const std::string &fragment) {
    if (!r.raised) return ::testing::AssertionFailure() << "no error raised, expected " << id;
    if (r.id != id)
        return ::testing::AssertionFailure()
               << "raised " << r.id << " (" << r.message << "), expected " << id;
    if (r.message.find(fragment) == std::string::npos)
        return ::testing::AssertionFailure()
               << "message \"" << r.message << "\" does not mention \"" << fragment << "\"";
    return ::testing::AssertionSuccess();
}

}  // namespace harness
