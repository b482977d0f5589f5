/*
 * zelganPointers on Windows: Raw Input (zelganPointers.h).
 *
 * The reader's thread makes a message-only window and registers it for the
 * mice's raw input with RIDEV_INPUTSINK, so that it receives WM_INPUT
 * whatever window has the focus: each message names the device that moved
 * and its counts, unaccelerated.  Windows keeps one such registration per
 * usage in a process: a window that registers the mice after it (a
 * renderer window capturing the cursor with raw motion) takes them, which
 * the thread finds and reports as the end of reading, as it does a device
 * unplugged.
 */
#if defined(_WIN32)
#include <windows.h>

#include <string.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "../display/monotonicClock.h"
#include "zelganPointers.h"

#if defined(_MSC_VER)
#pragma comment(lib, "user32.lib")
#endif

namespace {

/* The longest the thread waits for messages before it looks at its stop flag. */
const DWORD kLongestWaitMs = 50;
const char kWindowClass[] = "zelganPointers";
/* The mice: the generic desktop page, its mouse usage. */
const USHORT kDesktopPage = 0x01, kMouseUsage = 0x02;

double idOf(HANDLE device) { return (double)(uintptr_t)device; }

std::string deviceName(HANDLE device) {
    UINT size = 0;
    if (GetRawInputDeviceInfoA(device, RIDI_DEVICENAME, nullptr, &size) != 0 || size == 0) return "";
    std::string name(size, '\0');
    if (GetRawInputDeviceInfoA(device, RIDI_DEVICENAME, &name[0], &size) == (UINT)-1) return "";
    name.resize(strlen(name.c_str()));
    return name;
}

/* The window the mice's raw input goes to in this process, or null. */
HWND mouseTarget() {
    UINT count = 0;
    if (GetRegisteredRawInputDevices(nullptr, &count, sizeof(RAWINPUTDEVICE)) != 0 || count == 0) return nullptr;
    std::vector<RAWINPUTDEVICE> registered(count);
    const UINT got = GetRegisteredRawInputDevices(registered.data(), &count, sizeof registered[0]);
    for (UINT k = 0; got != (UINT)-1 && k < got; ++k)
        if (registered[k].usUsagePage == kDesktopPage && registered[k].usUsage == kMouseUsage)
            return registered[k].hwndTarget;
    return nullptr;
}

class WindowsReader : public PointerReader {
public:
    explicit WindowsReader(PointerInbox *inbox) : inbox_(inbox), thread_(&WindowsReader::run, this) {
        std::unique_lock<std::mutex> hold(lock_);
        ready_.wait(hold, [this] { return settled_; });
    }
    ~WindowsReader() override {
        stop_ = true;
        thread_.join();
    }
    /* Whether the thread's window got the mice, with the reason where not. */
    bool started(PointerReason *why) const {
        *why = failure_;
        return registered_;
    }

private:
    void settle(bool registered, const char *reason, DWORD error) {
        std::lock_guard<std::mutex> hold(lock_);
        registered_ = registered;
        if (!registered) pointerReason(&failure_, "%s (error %lu)", reason, error);
        settled_ = true;
        ready_.notify_one();
    }

    void run() {
        HINSTANCE instance = GetModuleHandleA(nullptr);
        /* the window's procedure is Windows' own, so the class outlives this module safely */
        WNDCLASSEXA windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kWindowClass;
        RegisterClassExA(&windowClass); /* or it is registered from before */
        HWND window = CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                                      nullptr);
        if (window == nullptr) return settle(false, "cannot make a message-only window", GetLastError());
        const RAWINPUTDEVICE mice = {kDesktopPage, kMouseUsage, RIDEV_INPUTSINK | RIDEV_DEVNOTIFY, window};
        if (!RegisterRawInputDevices(&mice, 1, sizeof mice)) {
            const DWORD error = GetLastError();
            DestroyWindow(window);
            return settle(false, "cannot register for the mice's raw input", error);
        }
        settle(true, nullptr, 0);
        while (!stop_) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kLongestWaitMs, QS_ALLINPUT);
            MSG message;
            while (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) {
                if (message.message == WM_INPUT) file((HRAWINPUT)message.lParam);
                if (message.message == WM_INPUT_DEVICE_CHANGE && message.wParam == GIDC_REMOVAL)
                    noteRemoval((HANDLE)message.lParam);
                DispatchMessageA(&message);
            }
            if (mouseTarget() != window)
                inbox_->fail("another window of this program took the mice's raw input (one capturing the cursor)");
        }
        if (mouseTarget() == window) {
            const RAWINPUTDEVICE remove = {kDesktopPage, kMouseUsage, RIDEV_REMOVE, nullptr};
            RegisterRawInputDevices(&remove, 1, sizeof remove);
        }
        DestroyWindow(window);
    }

    void file(HRAWINPUT input) {
        const double now = monotonicSeconds();
        RAWINPUT raw;
        UINT size = sizeof raw;
        if (GetRawInputData(input, RID_INPUT, &raw, &size, sizeof(RAWINPUTHEADER)) == (UINT)-1) return;
        /* a device reporting positions (a tablet, a remote desktop) has no counts to give */
        if (raw.header.dwType != RIM_TYPEMOUSE || (raw.data.mouse.usFlags & MOUSE_MOVE_ABSOLUTE)) return;
        inbox_->file(now, idOf(raw.header.hDevice), raw.data.mouse.lLastX, raw.data.mouse.lLastY);
    }

    void noteRemoval(HANDLE device) {
        const std::vector<double> &ids = inbox_->ids();
        if (std::find(ids.begin(), ids.end(), idOf(device)) == ids.end()) return;
        PointerReason why;
        pointerReason(&why, "the device %.0f was unplugged", idOf(device));
        inbox_->fail(why.text);
    }

    PointerInbox *inbox_;
    std::atomic<bool> stop_{false};
    std::mutex lock_; /* guards what follows until settled */
    std::condition_variable ready_;
    bool settled_ = false, registered_ = false;
    PointerReason failure_ = {""};
    std::thread thread_; /* last: it starts once all above is set */
};

}  // namespace

bool pointersList(std::vector<PointerDevice> &devices, PointerReason *why) {
    UINT count = 0;
    if (GetRawInputDeviceList(nullptr, &count, sizeof(RAWINPUTDEVICELIST)) == (UINT)-1) {
        pointerReason(why, "Windows cannot list its input devices (error %lu)", GetLastError());
        return false;
    }
    std::vector<RAWINPUTDEVICELIST> list(count);
    const UINT got = count == 0 ? 0 : GetRawInputDeviceList(list.data(), &count, sizeof list[0]);
    if (got == (UINT)-1) {
        pointerReason(why, "Windows cannot list its input devices (error %lu)", GetLastError());
        return false;
    }
    for (UINT k = 0; k < got; ++k)
        if (list[k].dwType == RIM_TYPEMOUSE)
            devices.push_back(PointerDevice{idOf(list[k].hDevice), deviceName(list[k].hDevice)});
    return true;
}

PointerReader *pointersStart(PointerInbox *inbox, PointerReason *why) {
    WindowsReader *reader = new WindowsReader(inbox);
    if (reader->started(why)) return reader;
    delete reader;
    return nullptr;
}

#endif
