/*
 * zelganPointers: relative motion read from pointing devices themselves, by
 * device, whichever window has the focus: two optical sensors under one
 * ball read apart.  Times are on the host's monotonic clock (zelganClock's).
 * The commands list, open, read and close the devices.
 *
 * One set of devices is open at a time.  The platform's reader thread
 * (zelganPointers.h) files every motion; a call takes it without waiting.
 */
#include <math.h>
#include <stdarg.h>
#include <stdio.h>

#include <algorithm>
#include <type_traits>

#include "zelganHost.h"
#include "zelganPointers.h"
#include "moduleUsage.h"

namespace {

const char *const kModule = "zelganPointers";
#define POINTERS_PLATFORM "platform" /* this system or build cannot read devices apart */
#define POINTERS_DEVICE "device"     /* no such device, or a name two devices share */
#define POINTERS_OPEN "open"         /* devices are open already */
#define POINTERS_CLOSED "closed"     /* no devices are open */
#define POINTERS_LOST "lost"         /* reading ended: a device or the connection went */

enum Command { LIST, OPEN, READ, CLOSE };
enum { COMMAND, DEVICE };

constexpr ZelganInput kCommandInput = {COMMAND, "command", mxDOUBLE_CLASS};
constexpr ZelganInput kCommandInputs[] = {kCommandInput};
/* the device is ids (double) or a name (char): its class is checked below */
constexpr ZelganInput kOpenInputs[] = {kCommandInput, {DEVICE, "device", mxUNKNOWN_CLASS}};
static_assert(zelganTableInOrder(kCommandInputs, COMMAND + 1), "the command alone");
static_assert(zelganTableInOrder(kOpenInputs, DEVICE + 1), "open's inputs in order");

/* Devices opened together: a ball's two or three sensors, with room to spare. */
const size_t kMaxDevices = 16;
const size_t kMaxName = 255;

/* The open devices: the inbox the reader files into, and the reader. */
PointerInbox *inbox = nullptr;
PointerReader *reader = nullptr;

/* The reader's thread ends with the devices: at close, at clear and at exit. */
void closePointers() {
    delete reader;
    reader = nullptr;
    delete inbox;
    inbox = nullptr;
}

std::vector<PointerDevice> listOrFail(const char *usage) {
    std::vector<PointerDevice> devices;
    PointerReason why;
    if (!pointersList(devices, &why))
        zelganFail(kModule, POINTERS_PLATFORM, "%s: cannot read pointing devices apart here: %s", usage,
                   why.text);
    return devices;
}

/* A device's name, from a char row: characters beyond one byte (MATLAB's
 * UTF-16) are refused, since the platforms' names here are plain bytes. */
std::string nameOf(const ZelganCall &call) {
    const mxArray *a = call.prhs[DEVICE];
    const size_t count = mxGetNumberOfElements(a);
    if (count == 0 || count > kMaxName || mxGetM(a) != 1)
        zelganFailInput(call, DEVICE, ZELGAN_SHAPE, "must be one row of 1 to %zu characters", kMaxName);
    std::string name(count, ' ');
    for (size_t k = 0; k < count; ++k) {
#if defined(ZELGAN_OWN_MEX_H)
        const unsigned code = static_cast<const unsigned char *>(mxGetData(a))[k];
#else
        const unsigned code = static_cast<const std::make_unsigned<mxChar>::type *>(mxGetData(a))[k];
#endif
        if (code == 0 || code > 255)
            zelganFailInput(call, DEVICE, ZELGAN_VALUE, "must hold characters with codes 1 to 255, not %u at %zu",
                            code, k + 1);
        name[k] = (char)code;
    }
    return name;
}

/* The ids of the devices a call asks for: its ids as given, or the one
 * device of its name. */
std::vector<double> devicesAskedFor(const ZelganCall &call) {
    const mxArray *a = call.prhs[DEVICE];
    const mxClassID id = mxGetClassID(a);
    if ((id != mxCHAR_CLASS && id != mxDOUBLE_CLASS) || mxIsComplex(a) || mxIsSparse(a))
        zelganFailInput(call, DEVICE, ZELGAN_CLASS, "must be device ids (double) or a device's name (char)");
    std::vector<double> asked;
    if (id == mxCHAR_CLASS) {
        const std::string name = nameOf(call);
        for (const PointerDevice &d : listOrFail(call.usage))
            if (d.name == name) asked.push_back(d.id);
        if (asked.empty())
            zelganFail(kModule, POINTERS_DEVICE, "no pointing device is named '%s'; see zelganPointers(0)",
                       name.c_str());
        if (asked.size() > 1)
            zelganFail(kModule, POINTERS_DEVICE,
                       "%zu pointing devices are named '%s': open them by their ids (zelganPointers(0))",
                       asked.size(), name.c_str());
        return asked;
    }
    const size_t count = mxGetNumberOfElements(a);
    if (count == 0 || count > kMaxDevices)
        zelganFailInput(call, DEVICE, ZELGAN_SHAPE, "must hold 1 to %zu ids", kMaxDevices);
    asked.assign(mxGetPr(a), mxGetPr(a) + count);
    for (size_t k = 0; k < count; ++k)
        if (std::find(asked.begin(), asked.begin() + k, asked[k]) != asked.begin() + k)
            zelganFailInput(call, DEVICE, ZELGAN_VALUE, "names the device %g twice", asked[k]);
    const std::vector<PointerDevice> devices = listOrFail(call.usage);
    for (double wanted : asked)
        if (std::none_of(devices.begin(), devices.end(), [&](const PointerDevice &d) { return d.id == wanted; }))
            zelganFail(kModule, POINTERS_DEVICE, "no pointing device has the id %g; see zelganPointers(0)",
                       wanted);
    return asked;
}

void listPointers(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const char *usage = kCallForms[0];
    zelganCheckInputCount({kModule, usage, kCommandInputs, nrhs, prhs}, COMMAND + 1);
    const std::vector<PointerDevice> devices = listOrFail(usage);
    const size_t n = devices.size();
    plhs[0] = mxCreateDoubleMatrix((mwSize)n, 1, mxREAL);
    for (size_t k = 0; k < n; ++k) mxGetPr(plhs[0])[k] = devices[k].id;
    if (nlhs < 2) return;
    /* each name's character codes, a row padded with zeros: the hosts' one
     * class both make (deblank(char(row)) is the name) */
    size_t longest = 0;
    for (const PointerDevice &d : devices) longest = std::max(longest, d.name.size());
    plhs[1] = mxCreateDoubleMatrix((mwSize)n, (mwSize)longest, mxREAL);
    for (size_t k = 0; k < n; ++k)
        for (size_t c = 0; c < devices[k].name.size(); ++c)
            mxGetPr(plhs[1])[c * n + k] = (unsigned char)devices[k].name[c];
}

void openPointers(int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kCallForms[1], kOpenInputs, nrhs, prhs};
    zelganCheckInputCount(call, DEVICE + 1);
    if (inbox != nullptr)
        zelganFail(kModule, POINTERS_OPEN, "devices are open: close them first with zelganPointers(3)");
    const std::vector<double> ids = devicesAskedFor(call);
    PointerInbox *opened = new PointerInbox(ids);
    PointerReason why;
    PointerReader *started = pointersStart(opened, &why);
    if (started == nullptr) {
        delete opened;
        zelganFail(kModule, POINTERS_PLATFORM, "cannot read the pointing devices: %s", why.text);
    }
    mexAtExit(closePointers);
    inbox = opened;
    reader = started;
}

/* What every read takes: kept between calls so that its storage is reused. */
PointerTaken taken;

void readPointers(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const char *usage = kCallForms[2];
    zelganCheckInputCount({kModule, usage, kCommandInputs, nrhs, prhs}, COMMAND + 1);
    if (inbox == nullptr)
        zelganFail(kModule, POINTERS_CLOSED, "%s: no devices are open; open them with zelganPointers(1, device)",
                   usage);
    PointerReason why;
    if (!inbox->take(taken, &why)) {
        closePointers();
        zelganFail(kModule, POINTERS_LOST, "reading the pointing devices ended: %s; they are closed, open them again",
                   why.text);
    }
    const std::vector<double> &ids = inbox->ids();
    const size_t k = ids.size(), n = taken.motions.size();
    plhs[0] = mxCreateDoubleMatrix((mwSize)k, 3, mxREAL);
    double *m = mxGetPr(plhs[0]);
    for (size_t j = 0; j < k; ++j) {
        m[j] = ids[j];
        m[k + j] = taken.dx[j];
        m[2 * k + j] = taken.dy[j];
    }
    if (nlhs < 2) return;
    plhs[1] = mxCreateDoubleMatrix((mwSize)n, 4, mxREAL);
    double *e = mxGetPr(plhs[1]);
    for (size_t j = 0; j < n; ++j) {
        e[j] = taken.motions[j].time;
        e[n + j] = taken.motions[j].id;
        e[2 * n + j] = taken.motions[j].dx;
        e[3 * n + j] = taken.motions[j].dy;
    }
    if (nlhs < 3) return;
    plhs[2] = mxCreateDoubleMatrix(1, 1, mxREAL);
    mxGetPr(plhs[2])[0] = taken.discarded;
}

/* Motions kept for a caller that does not take them: some 9 minutes of two
 * sensors reporting 1000 times a second (32 MB); later ones are dropped and
 * counted, their counts kept in the sums. */
const size_t kMaxKept = (size_t)1 << 20;

}  // namespace

void pointerReason(PointerReason *why, const char *format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(why->text, sizeof why->text, format, args);
    va_end(args);
}

PointerInbox::PointerInbox(const std::vector<double> &ids)
    : ids_(ids), dx_(ids.size(), 0.0), dy_(ids.size(), 0.0) {}

void PointerInbox::file(double time, double id, double dx, double dy) {
    const size_t k = (size_t)(std::find(ids_.begin(), ids_.end(), id) - ids_.begin());
    if (k == ids_.size()) return;
    std::lock_guard<std::mutex> hold(lock_);
    dx_[k] += dx;
    dy_[k] += dy;
    if (motions_.size() < kMaxKept)
        motions_.push_back(PointerMotion{time, id, dx, dy});
    else
        discarded_ += 1;
}

void PointerInbox::fail(const char *reason) {
    std::lock_guard<std::mutex> hold(lock_);
    if (failed_) return;
    failed_ = true;
    pointerReason(&failure_, "%s", reason);
}

bool PointerInbox::take(PointerTaken &taken, PointerReason *why) {
    taken.motions.clear();
    std::lock_guard<std::mutex> hold(lock_);
    if (failed_ && motions_.empty()) {
        *why = failure_;
        return false;
    }
    taken.motions.swap(motions_);
    taken.dx.assign(ids_.size(), 0.0);
    taken.dy.assign(ids_.size(), 0.0);
    taken.dx.swap(dx_);
    taken.dy.swap(dy_);
    taken.discarded = discarded_;
    return true;
}

#if !defined(ZELGAN_POINTERS_X11) && !defined(_WIN32)
/* Elsewhere (macOS; a Linux build without XInput2) every listing says so. */
bool pointersList(std::vector<PointerDevice> &, PointerReason *why) {
    pointerReason(why, "this build reads devices apart only under the X server (XInput2) and on Windows");
    return false;
}

PointerReader *pointersStart(PointerInbox *, PointerReason *) { return nullptr; }
#endif

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, "zelganPointers(command, ...)", kCommandInputs, nrhs, prhs};
    zelganCheckMinInputs(call, COMMAND + 1);
    zelganCheckClass(call, COMMAND);
    zelganCheckMinElements(call, COMMAND, 1);
    const double command = mxGetPr(prhs[COMMAND])[0];
    switch (command > -1 && command < CLOSE + 1 ? (int)command : -1) {
        case LIST: listPointers(nlhs, plhs, nrhs, prhs); break;
        case OPEN: openPointers(nrhs, prhs); break;
        case READ: readPointers(nlhs, plhs, nrhs, prhs); break;
        case CLOSE:
            zelganCheckInputCount({kModule, kCallForms[3], kCommandInputs, nrhs, prhs}, COMMAND + 1);
            closePointers();
            break;
        default:
            zelganFailInput(call, COMMAND, ZELGAN_VALUE, "must be 0 to 3, not %g", command);
    }
}
