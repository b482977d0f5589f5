/*
 * zelganPointers under the X server: XInput2 raw motion (zelganPointers.h).
 *
 * Raw events selected on the root window reach this client whatever window
 * has the focus and whoever grabs the pointer (XInput 2.1 and later): each
 * carries the slave device that moved and its valuators' unaccelerated
 * values, axis 0 across, axis 1 down.  A device removed or disabled ends
 * the reading, as does the server's connection closing.
 *
 * The reader's connection is its own and only its thread uses it after
 * opening; libX11 (1.8 and later) initialises its locking itself, so the
 * host thread's connections (a listing, the renderer's) run beside it.  Xlib ends the process when a connection breaks under one of its
 * calls, so the thread looks for the end of the stream itself before it
 * lets Xlib read.
 */
#if defined(ZELGAN_POINTERS_X11)
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <errno.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>

#include <algorithm>

#include <atomic>
#include <thread>

#include "../display/monotonicClock.h"
#include "zelganPointers.h"

namespace {

/* The longest the thread waits on the connection before it looks at its stop flag. */
const int kLongestWaitMs = 50;

/* A connection to the X server with XInput 2.2 (raw events whatever grabs
 * the pointer): the display, and the extension's opcode; null with the reason. */
Display *connect(int *opcode, PointerReason *why) {
    const char *name = getenv("DISPLAY");
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        pointerReason(why, "cannot reach the X server (DISPLAY is %s)", name ? name : "not set");
        return nullptr;
    }
    int event, error, major = 2, minor = 2;
    if (!XQueryExtension(display, "XInputExtension", opcode, &event, &error)) {
        pointerReason(why, "the X server has no XInput extension");
        XCloseDisplay(display);
        return nullptr;
    }
    if (XIQueryVersion(display, &major, &minor) != Success || major * 100 + minor < 202) {
        pointerReason(why, "the X server's XInput is %d.%d, older than 2.2", major, minor);
        XCloseDisplay(display);
        return nullptr;
    }
    return display;
}

/* A pointing device: a master pointer, a slave one, or a floating slave
 * with axes (a device taken off the cursor with "xinput float"). */
bool isPointer(const XIDeviceInfo &device) {
    if (device.use == XIMasterPointer || device.use == XISlavePointer) return true;
    if (device.use != XIFloatingSlave) return false;
    for (int c = 0; c < device.num_classes; ++c)
        if (device.classes[c]->type == XIValuatorClass) return true;
    return false;
}

/* The counts of a raw event along axes 0 and 1: its values are listed for
 * the axes its mask sets, in their order. */
void rawCounts(const XIRawEvent *raw, double *dx, double *dy) {
    *dx = *dy = 0;
    int value = 0;
    for (int axis = 0; axis < raw->valuators.mask_len * 8 && axis < 2; ++axis) {
        if (!XIMaskIsSet(raw->valuators.mask, axis)) continue;
        (axis == 0 ? *dx : *dy) = raw->raw_values[value++];
    }
}

class X11Reader : public PointerReader {
public:
    X11Reader(Display *display, int opcode, PointerInbox *inbox)
        : display_(display), opcode_(opcode), inbox_(inbox), thread_(&X11Reader::run, this) {}
    ~X11Reader() override {
        stop_ = true;
        thread_.join();
        if (!broken_) XCloseDisplay(display_);
    }

private:
    void run() {
        while (!stop_) {
            pollfd wait = {ConnectionNumber(display_), POLLIN, 0};
            if (poll(&wait, 1, kLongestWaitMs) <= 0) continue;
            if (streamEnded()) {
                /* Xlib's own reading would end the process: the connection is left alone */
                broken_ = true;
                inbox_->fail("the X server closed the connection");
                return;
            }
            while (XPending(display_) > 0) handleNext();
        }
    }

    bool streamEnded() {
        char byte;
        const ssize_t got = recv(ConnectionNumber(display_), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    }

    void handleNext() {
        XEvent event;
        XNextEvent(display_, &event);
        const double now = monotonicSeconds();
        XGenericEventCookie *cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != opcode_ ||
            !XGetEventData(display_, cookie))
            return;
        if (cookie->evtype == XI_RawMotion) {
            const XIRawEvent *raw = static_cast<const XIRawEvent *>(cookie->data);
            double dx, dy;
            rawCounts(raw, &dx, &dy);
            inbox_->file(now, raw->deviceid, dx, dy);
        } else if (cookie->evtype == XI_HierarchyChanged) {
            noteRemovals(static_cast<const XIHierarchyEvent *>(cookie->data));
        }
        XFreeEventData(display_, cookie);
    }

    void noteRemovals(const XIHierarchyEvent *change) {
        const int gone = XISlaveRemoved | XIMasterRemoved | XIDeviceDisabled;
        for (int k = 0; k < change->num_info; ++k) {
            const XIHierarchyInfo &info = change->info[k];
            const std::vector<double> &ids = inbox_->ids();
            if ((info.flags & gone) && std::find(ids.begin(), ids.end(), info.deviceid) != ids.end()) {
                PointerReason why;
                pointerReason(&why, "the device %d was removed or disabled", info.deviceid);
                inbox_->fail(why.text);
            }
        }
    }

    Display *display_;
    int opcode_;
    PointerInbox *inbox_;
    std::atomic<bool> stop_{false};
    bool broken_ = false; /* the thread's own until it ends */
    std::thread thread_;  /* last: it starts once all above is set */
};

}  // namespace

bool pointersList(std::vector<PointerDevice> &devices, PointerReason *why) {
    int opcode;
    Display *display = connect(&opcode, why);
    if (display == nullptr) return false;
    int count = 0;
    XIDeviceInfo *info = XIQueryDevice(display, XIAllDevices, &count);
    for (int k = 0; k < count; ++k)
        if (isPointer(info[k])) devices.push_back(PointerDevice{(double)info[k].deviceid, info[k].name});
    XIFreeDeviceInfo(info);
    XCloseDisplay(display);
    return true;
}

PointerReader *pointersStart(PointerInbox *inbox, PointerReason *why) {
    int opcode;
    Display *display = connect(&opcode, why);
    if (display == nullptr) return nullptr;
    /* every device's raw motion and the hierarchy's changes, filtered by
     * device as they come: selecting a device that has gone meanwhile
     * would be a protocol error, which Xlib's handler makes fatal */
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {0};
    XISetMask(bits, XI_RawMotion);
    XISetMask(bits, XI_HierarchyChanged);
    XIEventMask mask = {XIAllDevices, (int)sizeof bits, bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XSync(display, False);
    return new X11Reader(display, opcode, inbox);
}

#endif
