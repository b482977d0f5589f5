/*
 * Builds the arrays that tests pass to a module, reads results back, and wraps each module call in
 * checks. The typed builders share one filling routine, and the readers copy elements into vectors
 * so that results compare by value. A module call copies its inputs, runs, then turns each broken
 * rule into a test failure while still returning the result. Thread settings are saved and
 * restored through a platform-specific pair of functions that act on the whole process's
 * environment.
 */
#include "harness.h"

#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include "callRules.h"

namespace harness {

namespace {

// T must be the element type that id stands for, because the byte count comes from sizeof(T). With
// doubles, dims {2, 2} and three values, 24 bytes are copied and the fourth element stays as
// created.
template <typename T>
Array filled(mxClassID id, const std::vector<int> &dims, const std::vector<T> &values) {
    Array a = ownhost::create(id, dims);
    // This failure does not end the test, so the copy below is clipped to the array's size and
    // cannot run past its end.
    EXPECT_LE(values.size(), mxGetNumberOfElements(a.get())) << "more values than elements";
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes.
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

/* ZELGAN_THREADS where the modules read it: on Windows the process's
 * environment, which the C runtime's copy of it does not reach
 * (host/zelganThreads.cpp).  A null value unsets it. */
#ifdef _WIN32
bool readThreads(std::string &value) {
    char text[64];
    const DWORD length = GetEnvironmentVariableA("ZELGAN_THREADS", text, sizeof text);
    // Zero means unset or empty; 64 or more means the value did not fit, so text cannot be used.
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
    // The old value must be read before it is overwritten; nested settings then unwind in reverse
    // order, each putting back what it found.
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
    // Sizes are compared first because the loop indexes both vectors up to actual's length.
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

ownhost::CallResult ModuleUnderTest::call(int nlhs, const std::vector<const mxArray *> &inputs,
                                          bool writesInputs) {
    if (watcher_) watcher_->called(nlhs, inputs);
    // Copied before the module runs, since afterwards nothing else would show what the inputs held
    // if the module wrote to them.
    const std::vector<Array> before = callrules::copiesOf(inputs);

    ownhost::CallResult r = module_.call(nlhs, inputs);

    for (const std::string &rule : callrules::brokenRules(r, nlhs, inputs, before,
                                                          writesInputs ? ~0u : 0u))
        ADD_FAILURE() << name_ << " " << rule;
    return r;
}

::testing::AssertionResult raised(const ownhost::CallResult &r, const std::string &id,
                                  const std::string &fragment) {
    if (!r.raised) return ::testing::AssertionFailure() << "no error raised, expected " << id;
    if (r.id != id)
        return ::testing::AssertionFailure()
               << "raised " << r.id << " (" << r.message << "), expected " << id;
    // The default empty fragment is found at position 0 of any message, so then only the
    // identifier decides.
    if (r.message.find(fragment) == std::string::npos)
        return ::testing::AssertionFailure()
               << "message \"" << r.message << "\" does not mention \"" << fragment << "\"";
    return ::testing::AssertionSuccess();
}

}  // namespace harness
