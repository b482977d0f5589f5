/*
 * Test harness: loads a built module through our own host, calls it, and
 * checks what every call must keep (support/callRules.h): no store past the
 * output slots, no misuse of the host, inputs unchanged (unless the module
 * writes them).
 */
#ifndef ZELGAN_TEST_HARNESS_H
#define ZELGAN_TEST_HARNESS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "callWatch.h"
#include "ownHost.h"

namespace harness {

using ownhost::Array;

/* New arrays, values in column-major order; fewer values than elements leave zeros. */
Array doubles(const std::vector<int> &dims, const std::vector<double> &values = {});
Array singles(const std::vector<int> &dims, const std::vector<float> &values = {});
Array int32s(const std::vector<int> &dims, const std::vector<int32_t> &values = {});
Array logicals(const std::vector<int> &dims, const std::vector<uint8_t> &values = {});
Array scalar(double value);

std::vector<double> doubleValues(const mxArray *a);
std::vector<int32_t> int32Values(const mxArray *a);
std::vector<int> dims(const mxArray *a);

/* Bit-for-bit comparison: NaN equals a NaN of the same bits, -0 differs from +0. */
bool sameBits(double a, double b);
::testing::AssertionResult sameDoubles(const std::vector<double> &actual,
                                       const std::vector<double> &expected);
#define EXPECT_SAME_BITS(actual, expected) EXPECT_TRUE(::harness::sameDoubles(actual, expected))

/* Path of a module built for the variant under test. */
std::string modulePath(const std::string &name);

class ModuleUnderTest {
public:
    explicit ModuleUnderTest(const std::string &name)
        : name_(name), module_(modulePath(name)), watcher_(callwatch::watcherOf(name)) {}

    /* Calls with max(nlhs, 1) output slots and checks the rules every call keeps.
     * Inputs must come back unchanged unless `writesInputs` is set.  A call
     * watcher, where one is installed (support/callWatch.h), sees the call
     * first. */
    ownhost::CallResult call(int nlhs, const std::vector<const mxArray *> &inputs,
                             bool writesInputs = false);

    void unload() {
        module_.unload();
        watcher_ = callwatch::watcherOf(name_);
    }

private:
    std::string name_;
    ownhost::Module module_;
    std::unique_ptr<callwatch::Watcher> watcher_;
};

/* The thread settings a split loop is tested under: "" for the default
 * (ZELGAN_THREADS unset), then 1 (serial), 2, 3 and 7 threads. */
extern const char *const kThreadSettings[5];

/* Sets ZELGAN_THREADS for its lifetime ("" unsets it) and restores it after. */
class ThreadSetting {
public:
    explicit ThreadSetting(const char *setting);
    ~ThreadSetting();
    ThreadSetting(const ThreadSetting &) = delete;
    ThreadSetting &operator=(const ThreadSetting &) = delete;

private:
    bool wasSet_;
    std::string before_;
};

/* The call raised the error `id`, with a message containing `fragment`. */
::testing::AssertionResult raised(const ownhost::CallResult &r, const std::string &id,
                                  const std::string &fragment = "");

}  // namespace harness

#endif
