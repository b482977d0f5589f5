/* zelganPointers' refused calls, the X server it cannot reach, and every
 * device the platform lists opened, read and closed (on Windows, under
 * Wine, its one virtual mouse); motion is read under Xvfb
 * (test_zelganPointers.m). */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>

#include <chrono>
#include <thread>
#endif

#include "harness.h"

using namespace harness;

namespace {

TEST(Pointers, RefusesCallsOutsideItsContract) {
    ModuleUnderTest pointers("zelganPointers");
    /* the call of a command, and of a device where one is given, must raise `id` */
    auto refused = [&](const char *id, const char *fragment, Array command, Array device = Array()) {
        std::vector<const mxArray *> in = {command.get()};
        if (device) in.push_back(device.get());
        EXPECT_TRUE(raised(pointers.call(3, in), id, fragment)) << id << " " << fragment;
    };
    EXPECT_TRUE(raised(pointers.call(1, {}), "zelganPointers:arguments", "zelganPointers(command, ...)"));
    refused("zelganPointers:class", "command", int32s({1, 1}, {0}));
    refused("zelganPointers:shape", "command", doubles({0, 0}));
    for (double command : {-1.0, 4.0, (double)NAN}) refused("zelganPointers:value", "0 to 3", scalar(command));
    refused("zelganPointers:arguments", "zelganPointers(1, device)", scalar(1));
    for (double command : {0.0, 2.0, 3.0}) refused("zelganPointers:arguments", "zelganPointers(", scalar(command), scalar(4));
    refused("zelganPointers:class", "ids (double) or a device's name", scalar(1), int32s({1, 1}, {4}));
    refused("zelganPointers:class", "ids (double) or a device's name", scalar(1), logicals({1, 1}, {1}));
    refused("zelganPointers:shape", "1 to 16 ids", scalar(1), doubles({1, 0}));
    refused("zelganPointers:shape", "1 to 16 ids", scalar(1), doubles({1, 17}));
    refused("zelganPointers:value", "the device 4 twice", scalar(1), doubles({1, 3}, {4, 6, 4}));
    refused("zelganPointers:closed", "no devices are open", scalar(2));
    /* closing with nothing open does nothing */
    Array close = scalar(3);
    EXPECT_FALSE(pointers.call(0, {close.get()}).raised);
}

/* Where the platform lists devices, all of them open together, each read
 * call gives a row per device in the order asked for, and closing ends the
 * reading; elsewhere listing is the platform's error. */
TEST(Pointers, EveryListedDeviceOpensReadsAndCloses) {
    ModuleUnderTest pointers("zelganPointers");
    Array list = scalar(0), open = scalar(1), read = scalar(2), close = scalar(3);
    ownhost::CallResult listed = pointers.call(2, {list.get()});
    if (listed.raised) {
        EXPECT_EQ(listed.id, "zelganPointers:platform") << listed.message;
        return;
    }
    std::vector<double> ids = doubleValues(listed.outputs[0].get());
    ASSERT_EQ(dims(listed.outputs[1].get())[0], (int)ids.size());
    if (ids.empty()) return;
    std::reverse(ids.begin(), ids.end());
    Array asked = doubles({1, (int)ids.size()}, ids);
    ownhost::CallResult opened = pointers.call(0, {open.get(), asked.get()});
    ASSERT_FALSE(opened.raised) << opened.id << ": " << opened.message;
    for (int k = 0; k < 3; ++k) {
        ownhost::CallResult r = pointers.call(3, {read.get()});
        ASSERT_FALSE(r.raised) << r.id << ": " << r.message;
        const std::vector<double> motion = doubleValues(r.outputs[0].get());
        ASSERT_EQ(dims(r.outputs[0].get()), (std::vector<int>{(int)ids.size(), 3}));
        EXPECT_EQ(std::vector<double>(motion.begin(), motion.begin() + ids.size()), ids);
        EXPECT_EQ(dims(r.outputs[1].get())[1], 4);
        EXPECT_EQ(doubleValues(r.outputs[2].get()), std::vector<double>{0});
    }
    EXPECT_TRUE(raised(pointers.call(0, {open.get(), asked.get()}), "zelganPointers:open", "close them first"));
    EXPECT_FALSE(pointers.call(0, {close.get()}).raised);
    EXPECT_TRUE(raised(pointers.call(1, {read.get()}), "zelganPointers:closed", "no devices are open"));
    /* and again, by the host's unloading the module with the devices open */
    ASSERT_FALSE(pointers.call(0, {open.get(), asked.get()}).raised);
    pointers.unload();
}

#if defined(_WIN32)
/* A window of the host that registers for the mice's raw input takes them
 * from the module's: the module's next read finds so and raises. */
TEST(Pointers, AnotherWindowTakingTheMiceEndsTheReading) {
    ModuleUnderTest pointers("zelganPointers");
    Array list = scalar(0), open = scalar(1), read = scalar(2);
    ownhost::CallResult listed = pointers.call(1, {list.get()});
    ASSERT_FALSE(listed.raised) << listed.message;
    const std::vector<double> ids = doubleValues(listed.outputs[0].get());
    if (ids.empty()) GTEST_SKIP() << "no mouse is listed";
    Array first = scalar(ids[0]);
    ownhost::CallResult opened = pointers.call(0, {open.get(), first.get()});
    ASSERT_FALSE(opened.raised) << opened.message;
    HWND other = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    const RAWINPUTDEVICE mice = {0x01, 0x02, 0, other};
    ASSERT_TRUE(RegisterRawInputDevices(&mice, 1, sizeof mice));
    ownhost::CallResult r;
    /* the module looks every 50 ms; 10 s bounds a hang */
    for (int k = 0; k < 1000 && !r.raised; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        r = pointers.call(1, {read.get()});
    }
    EXPECT_TRUE(raised(r, "zelganPointers:lost", "took the mice's raw input"));
    EXPECT_TRUE(raised(pointers.call(1, {read.get()}), "zelganPointers:closed", "no devices are open"));
    const RAWINPUTDEVICE remove = {0x01, 0x02, RIDEV_REMOVE, nullptr};
    RegisterRawInputDevices(&remove, 1, sizeof remove);
    DestroyWindow(other);
}
#endif

#if !defined(_WIN32) && !defined(__APPLE__)
/* Listing and opening need the X server: without one they raise the
 * platform's error (or, in a build without XInput2, say so). */
TEST(Pointers, NoXServerIsThePlatformsError) {
    const char *was = getenv("DISPLAY");
    const std::string saved = was ? was : "";
    setenv("DISPLAY", ":65000", 1); /* no server listens there */
    ModuleUnderTest pointers("zelganPointers");
    Array list = scalar(0), open = scalar(1), id = scalar(2);
    EXPECT_TRUE(raised(pointers.call(2, {list.get()}), "zelganPointers:platform", "cannot read pointing devices"));
    EXPECT_TRUE(raised(pointers.call(0, {open.get(), id.get()}), "zelganPointers:platform", ""));
    Array read = scalar(2);
    EXPECT_TRUE(raised(pointers.call(1, {read.get()}), "zelganPointers:closed", ""));
    if (was)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
}
#endif

}  // namespace
