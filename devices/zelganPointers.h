/*
 * zelganPointers' two halves: the module's calls (zelganPointers.cpp) and
 * the reader of each platform (zelganPointers_x11.cpp, XInput2 raw motion;
 * zelganPointers_windows.cpp, Raw Input), which meet in a PointerInbox.
 *
 * A reader owns a thread and its own connection to the platform's input.
 * The thread stamps each motion with monotonicSeconds as it reads it and
 * files it in the inbox; it never calls the host.  The module's calls take
 * what the inbox holds, under a lock held for a swap.
 */
#ifndef ZELGAN_POINTERS_H
#define ZELGAN_POINTERS_H

#include <stddef.h>

#include <mutex>
#include <string>
#include <vector>

/* A pointing device as the platform lists it. */
struct PointerDevice {
    double id;
    std::string name;
};

/* One motion of one device: counts as the device reported them, unscaled
 * and unaccelerated. */
struct PointerMotion {
    double time;
    double id;
    double dx, dy;
};

/* Why the platform could not list, open or go on reading. */
struct PointerReason {
    char text[200];
};
void pointerReason(PointerReason *why, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

/* What one call takes: every motion since the last call, oldest first,
 * and each open device's sums of them (kept whole even when motions are
 * discarded), and the count of motions discarded since opening. */
struct PointerTaken {
    std::vector<PointerMotion> motions;
    std::vector<double> dx, dy; /* one per open device, in its order */
    double discarded = 0;
};

/* What the reader filed for the module's calls to take. */
class PointerInbox {
public:
    explicit PointerInbox(const std::vector<double> &ids);

    /* The reader's side: a motion of device `id` (ignored unless it is
     * open), and the end of reading, with its reason. */
    void file(double time, double id, double dx, double dy);
    void fail(const char *reason);

    /* The calls' side: moves what came since the last take into `taken`;
     * false, with the reason, once reading ended and all that came before
     * has been taken. */
    bool take(PointerTaken &taken, PointerReason *why);

    const std::vector<double> &ids() const { return ids_; }

private:
    const std::vector<double> ids_; /* the open devices, in the order they were asked for */
    std::mutex lock_;               /* guards what follows */
    std::vector<PointerMotion> motions_;
    std::vector<double> dx_, dy_;
    double discarded_ = 0;
    bool failed_ = false;
    PointerReason failure_;
};

/* The platform's reader; stopping it (deleting it) ends its thread. */
class PointerReader {
public:
    virtual ~PointerReader() {}
};

/* Lists the platform's pointing devices: false, with the reason, where it
 * cannot (no X server, no XInput2, another platform). */
bool pointersList(std::vector<PointerDevice> &devices, PointerReason *why);

/* Starts reading the inbox's devices, which a list just made holds: null,
 * with the reason, where it cannot. */
PointerReader *pointersStart(PointerInbox *inbox, PointerReason *why);

#endif
