/* The own host keeps the rules the modules and the tests rely on. */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "ownHost.h"

namespace {

// Makes the 1 x 1 input that picks the probe's action. The returned handle owns the array, so it
// has to stay alive until the call that uses it returns.
ownhost::Array number(double v) {
    ownhost::Array a = ownhost::create(mxDOUBLE_CLASS, {1, 1});
    *mxGetPr(a.get()) = v;
    return a;
}

TEST(OwnHost, CreatesZeroFilledArraysAndCountsTrailingDimensionsAsColumns) {
    ownhost::Module probe(PROBE_PATH);
    auto what = number(0);
    auto r = probe.call(2, {what.get()});
    ASSERT_FALSE(r.raised);
    const mxArray *a = r.outputs[0].get();
    EXPECT_EQ(mxGetM(a), 2u);
    // Every dimension after the first is folded into the column count: 3 * 4 = 12.
    EXPECT_EQ(mxGetN(a), 12u);
    EXPECT_EQ(mxGetNumberOfElements(a), 24u);
    for (size_t k = 0; k < 24; ++k) EXPECT_EQ(mxGetPr(a)[k], 0.0);
    EXPECT_EQ(mxGetClassID(r.outputs[1].get()), mxLOGICAL_CLASS);
    EXPECT_EQ(*static_cast<unsigned char *>(mxGetData(r.outputs[1].get())), 1);
}

TEST(OwnHost, HandsOutOneSlotWhenNoOutputIsAskedFor) {
    ownhost::Module probe(PROBE_PATH);
    auto what = number(0);
    // The probe stores its first output even when nlhs is 0, and its second only when nlhs is
    // above 1, so one slot is enough here.
    auto r = probe.call(0, {what.get()});
    EXPECT_EQ(r.outputs.size(), 1u);
    EXPECT_FALSE(r.wrotePastOutputs);
}

TEST(OwnHost, ErrorsReachTheCallerWithIdentifierAndMessage) {
    ownhost::Module probe(PROBE_PATH);
    auto what = number(1);
    auto r = probe.call(1, {what.get()});
    EXPECT_TRUE(r.raised);
    EXPECT_EQ(r.id, "hostProbe:asked");
    EXPECT_EQ(r.message, "asked to fail with 42");
    EXPECT_EQ(r.outputs[0], nullptr);
}

TEST(OwnHost, ShowsAnOutputStoredByACallThatThenRaised) {
    ownhost::Module probe(PROBE_PATH);
    auto what = number(5);
    auto r = probe.call(1, {what.get()});
    EXPECT_TRUE(r.raised);
    EXPECT_TRUE(r.storedBeforeError);
    EXPECT_EQ(r.outputs[0], nullptr);
    EXPECT_FALSE(probe.call(1, {number(0).get()}).storedBeforeError);
}

TEST(OwnHost, CallsAnInputStoredAsAnOutputAHostFault) {
    ownhost::Module probe(PROBE_PATH);
    auto what = number(8);
    auto r = probe.call(1, {what.get()});
    EXPECT_NE(r.hostFault.find("output 1"), std::string::npos) << r.hostFault;
    EXPECT_EQ(r.outputs[0], nullptr);
}

TEST(OwnHost, CatchesAStorePastTheOutputSlots) {
    ownhost::Module probe(PROBE_PATH);
    auto what = number(2);
    // The probe stores at index max(nlhs, 1), the first one past the slots: index 1 for nlhs 0 and
    // 1, index 3 for nlhs 3.
    for (int nlhs : {0, 1, 3}) EXPECT_TRUE(probe.call(nlhs, {what.get()}).wrotePastOutputs) << nlhs;
}

TEST(OwnHost, RunsTheExitHookWhenTheModuleIsUnloaded) {
#ifdef _WIN32
    _putenv_s("ZELGAN_PROBE_EXIT", ""); /* an empty value removes it */
#else
    unsetenv("ZELGAN_PROBE_EXIT");
#endif
    // The variable is cleared before this point because a value left in the process would make the
    // null check below fail.
    ownhost::Module probe(PROBE_PATH);
    auto what = number(3);
    probe.call(0, {what.get()});
    // Still unset after the call, which shows that registering the hook does not run it; only the
    // unload below does.
    EXPECT_EQ(std::getenv("ZELGAN_PROBE_EXIT"), nullptr);
    probe.unload();
    ASSERT_NE(std::getenv("ZELGAN_PROBE_EXIT"), nullptr);
    EXPECT_STREQ(std::getenv("ZELGAN_PROBE_EXIT"), "ran");
}

}  // namespace
