/*
 * zelganBoard: the rig's I/O board on a serial port (firmware/): encoder
 * counts, time-stamped input edges and output pulses, every time on the
 * host's monotonic clock (zelganClock's).
 *
 * One board at a time.  A reader thread of the open board (boardLink.h)
 * collects what arrives; a call takes it without waiting for the device.
 */
#include <math.h>
#include <string.h>

#include <type_traits>

#include "boardLink.h"
#include "moduleUsage.h"
#include "zelganHost.h"

namespace {

const char *const kModule = "zelganBoard";
#define BOARD_OPEN "open"     /* a board is open already */
#define BOARD_CLOSED "closed" /* no board is open */
#define BOARD_PORT "port"     /* the port cannot be opened */
#define BOARD_DEVICE "device" /* the board does not answer, or the line failed */

enum Command { OPEN, READ, CLOSE, PULSE, LEVEL, PING };
enum { COMMAND, PORT, RATE };
enum { LINE = 1, AMOUNT };

constexpr ZelganInput kCommandInput = {COMMAND, "command", mxDOUBLE_CLASS};
constexpr ZelganInput kCommandInputs[] = {kCommandInput};
constexpr ZelganInput kOpenInputs[] = {
    kCommandInput, {PORT, "port", mxCHAR_CLASS}, {RATE, "baudRate", mxDOUBLE_CLASS}};
constexpr ZelganInput kPulseInputs[] = {
    kCommandInput, {LINE, "line", mxDOUBLE_CLASS}, {AMOUNT, "seconds", mxDOUBLE_CLASS}};
constexpr ZelganInput kLevelInputs[] = {
    kCommandInput, {LINE, "line", mxDOUBLE_CLASS}, {AMOUNT, "level", mxDOUBLE_CLASS}};
static_assert(zelganTableInOrder(kCommandInputs, COMMAND + 1), "the command alone");
static_assert(zelganTableInOrder(kOpenInputs, RATE + 1), "open's inputs in order");
static_assert(zelganTableInOrder(kPulseInputs, AMOUNT + 1), "pulse's inputs in order");
static_assert(zelganTableInOrder(kLevelInputs, AMOUNT + 1), "level's inputs in order");

/* The board answers within this long of the port's opening: boards that
 * restart when the port opens (Uno, Nano) spend some 2 s in their loader. */
const double kAnswerSeconds = 3;
const size_t kMaxPortName = 255;
/* Pulses from the board's shortest to what its 32-bit microseconds hold. */
const double kLongestPulse = 2000;

/* The open board, and its port's name for messages. */
BoardLink *board = nullptr;
char boardPort[kMaxPortName + 1];

/* The reader thread ends with the board: at close, at clear and at exit. */
void closeBoard() {
    delete board;
    board = nullptr;
}

/* A character of a char array: a byte in Octave, a UTF-16 unit in MATLAB.
 * Our own host makes no char arrays. */
unsigned characterAt(const mxArray *a, size_t k) {
#if defined(ZELGAN_OWN_MEX_H)
    return static_cast<const unsigned char *>(mxGetData(a))[k];
#else
    typedef std::make_unsigned<mxChar>::type Unit;
    return static_cast<const Unit *>(mxGetData(a))[k];
#endif
}

/* The port's name from a char row, or from a double row of character codes. */
void portName(const ZelganCall &call, char *name) {
    const mxArray *a = call.prhs[PORT];
    const mxClassID id = mxGetClassID(a);
    if ((id != mxCHAR_CLASS && id != mxDOUBLE_CLASS) || mxIsComplex(a) || mxIsSparse(a))
        zelganFailInput(call, PORT, ZELGAN_CLASS,
                        "must be a char row such as '/dev/ttyACM0' or 'COM3', or its double codes");
    const size_t count = mxGetNumberOfElements(a);
    if (count == 0 || count > kMaxPortName || mxGetM(a) != 1)
        zelganFailInput(call, PORT, ZELGAN_SHAPE, "must be one row of 1 to %zu characters",
                        kMaxPortName);
    for (size_t k = 0; k < count; ++k) {
        const double code = id == mxCHAR_CLASS ? characterAt(a, k) : mxGetPr(a)[k];
        if (!(code >= 1 && code <= 255 && code == floor(code)))
            zelganFailInput(call, PORT, ZELGAN_VALUE,
                            "must hold characters with codes 1 to 255, not %g at %zu", code, k + 1);
        name[k] = (char)(unsigned char)code;
    }
    name[count] = '\0';
}

/* The first value of a double input, which must hold one at least. */
double numberAt(const ZelganCall &call, int position) {
    zelganCheckClass(call, position);
    zelganCheckMinElements(call, position, 1);
    return mxGetPr(call.prhs[position])[0];
}

/* Commands but open and close need an open board. */
void requireBoard(const char *usage) {
    if (board == nullptr)
        zelganFail(kModule, BOARD_CLOSED, "%s: no board is open; open one with zelganBoard(0, port, baudRate)",
                   usage);
}

/* A board whose line failed is closed once all it sent before has been
 * taken, and the call that finds so raises. */
[[noreturn]] void lineFailed(const SerialReason &why) {
    char port[kMaxPortName + 1];
    memcpy(port, boardPort, sizeof port);
    closeBoard();
    zelganFail(kModule, BOARD_DEVICE, "the board on %s stopped: %s; it is closed, open it again",
               port, why.text);
}

void openBoard(int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, kCallForms[0], kOpenInputs, nrhs, prhs};
    zelganCheckInputCount(call, RATE + 1);
    char name[kMaxPortName + 1];
    portName(call, name);
    const double rate = numberAt(call, RATE);
    if (!(rate >= 1 && rate <= 1e8 && rate == floor(rate)) || !serialRateSupported((long)rate))
        zelganFailInput(call, RATE, ZELGAN_VALUE,
                        "must be a rate this system can set (such as 115200 or 1000000), not %g", rate);
    if (board != nullptr)
        zelganFail(kModule, BOARD_OPEN, "a board is open on %s: close it first with zelganBoard(2)",
                   boardPort);

    SerialFailure failure;
    SerialReason why;
    SerialPort *port = serialOpen(name, (long)rate, &failure, &why);
    if (port == nullptr)
        zelganFail(kModule, BOARD_PORT, "cannot use the port %s: %s%s", name, why.text,
                   failure == SERIAL_NO_PORT ? " (is the board plugged in?)" : "");
    mexAtExit(closeBoard);
    board = new BoardLink(port, (long)rate);
    memcpy(boardPort, name, sizeof boardPort);
    if (!board->waitForClock(kAnswerSeconds)) {
        closeBoard();
        zelganFail(kModule, BOARD_DEVICE,
                   "no board answers on %s at %g baud: is the board's firmware on it, and its rate this one?",
                   name, rate);
    }
}

mxArray *table(size_t rows, size_t columns) {
    const mwSize dims[2] = {(mwSize)rows, (mwSize)columns};
    return zelganCreateUnfilled(2, dims, mxDOUBLE_CLASS);
}

/* What every call takes: kept between calls so that their storage is reused. */
BoardTaken taken;

void readBoard(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const char *usage = kCallForms[1];
    zelganCheckInputCount({kModule, usage, kCommandInputs, nrhs, prhs}, COMMAND + 1);
    requireBoard(usage);
    SerialReason why;
    if (!board->take(taken, &why)) lineFailed(why);

    const BoardClock &clock = taken.clock;
    const size_t n = taken.samples.size(), m = taken.edges.size();
    int64_t newest = 0;
    mxArray *samples = table(n, 2);
    double *s = mxGetPr(samples);
    for (size_t k = 0; k < n; ++k) {
        s[k] = boardClockHost(&clock, (double)taken.samples[k].boardTime / 1e6);
        s[n + k] = taken.samples[k].position;
        newest = taken.samples[k].boardTime;
    }
    plhs[0] = samples;
    if (nlhs < 2) return;
    mxArray *edges = table(m, 3);
    double *e = mxGetPr(edges);
    for (size_t k = 0; k < m; ++k) {
        e[k] = boardClockHost(&clock, (double)taken.edges[k].boardTime / 1e6);
        e[m + k] = taken.edges[k].line + 1;
        e[2 * m + k] = taken.edges[k].level;
        if (taken.edges[k].boardTime > newest) newest = taken.edges[k].boardTime;
    }
    plhs[1] = edges;
    if (nlhs < 3) return;
    mxArray *status = table(1, 7);
    double *h = mxGetPr(status);
    h[0] = boardClockError(&clock, (double)newest / 1e6);
    h[1] = clock.slope;
    h[2] = taken.health.framesLost;
    h[3] = taken.health.corrupt;
    h[4] = taken.health.edgesDropped;
    h[5] = taken.health.encoderFaults;
    h[6] = taken.health.discarded;
    plhs[2] = status;
    if (nlhs < 4) return;
    /* the board's own times: differences between them are free of the mapping's error */
    mxArray *edgeTimes = table(m, 1);
    double *t = mxGetPr(edgeTimes);
    for (size_t k = 0; k < m; ++k) t[k] = (double)taken.edges[k].boardTime / 1e6;
    plhs[3] = edgeTimes;
}

void sendCommand(mxArray *plhs[], uint8_t type, const uint8_t *payload, const char *usage) {
    requireBoard(usage);
    SerialReason why;
    const double sent = type == BOARD_PING ? board->ping(&why) : board->send(type, payload, &why);
    /* the board stays open: what it sent before is still there to take */
    if (isnan(sent))
        zelganFail(kModule, BOARD_DEVICE, "cannot send to the board on %s: %s", boardPort, why.text);
    plhs[0] = mxCreateDoubleMatrix(1, 1, mxREAL);
    mxGetPr(plhs[0])[0] = sent;
}

/* An output line, 4 (valve) or 5 (sync), as the board numbers it. */
uint8_t outputLine(const ZelganCall &call) {
    const double line = numberAt(call, LINE);
    if (line != BOARD_VALVE + 1 && line != BOARD_SYNC + 1)
        zelganFailInput(call, LINE, ZELGAN_VALUE, "must be 4 (valve) or 5 (sync), not %g", line);
    return (uint8_t)(line - 1);
}

/* An output command's line and its amount (a pulse's length, a level). */
double lineAndAmount(const ZelganCall &call, uint8_t *line) {
    zelganCheckInputCount(call, AMOUNT + 1);
    *line = outputLine(call);
    return numberAt(call, AMOUNT);
}

void pulse(mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const char *usage = kCallForms[3];
    const ZelganCall call = {kModule, usage, kPulseInputs, nrhs, prhs};
    uint8_t line;
    const double seconds = lineAndAmount(call, &line);
    if (!(seconds >= BOARD_MIN_PULSE_US / 1e6 && seconds <= kLongestPulse))
        zelganFailInput(call, AMOUNT, ZELGAN_VALUE, "must be from %g to %g seconds, not %g",
                        BOARD_MIN_PULSE_US / 1e6, kLongestPulse, seconds);
    uint8_t payload[5];
    payload[0] = line;
    boardPut32(payload + 1, (uint32_t)llround(seconds * 1e6));
    sendCommand(plhs, BOARD_PULSE, payload, usage);
}

void level(mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const char *usage = kCallForms[4];
    const ZelganCall call = {kModule, usage, kLevelInputs, nrhs, prhs};
    uint8_t line;
    const double value = lineAndAmount(call, &line);
    if (value != 0 && value != 1)
        zelganFailInput(call, AMOUNT, ZELGAN_VALUE, "must be 0 (low) or 1 (high), not %g", value);
    const uint8_t payload[2] = {line, (uint8_t)value};
    sendCommand(plhs, BOARD_LEVEL, payload, usage);
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    const ZelganCall call = {kModule, "zelganBoard(command, ...)", kCommandInputs, nrhs, prhs};
    zelganCheckMinInputs(call, COMMAND + 1);
    const double command = numberAt(call, COMMAND);
    switch (command > -1 && command < PING + 1 ? (int)command : -1) {
        case OPEN: openBoard(nrhs, prhs); break;
        case READ: readBoard(nlhs, plhs, nrhs, prhs); break;
        case CLOSE:
            zelganCheckInputCount({kModule, kCallForms[2], kCommandInputs, nrhs, prhs}, COMMAND + 1);
            closeBoard();
            break;
        case PULSE: pulse(plhs, nrhs, prhs); break;
        case LEVEL: level(plhs, nrhs, prhs); break;
        case PING: {
            const char *usage = kCallForms[5];
            zelganCheckInputCount({kModule, usage, kCommandInputs, nrhs, prhs}, COMMAND + 1);
            sendCommand(plhs, BOARD_PING, nullptr, usage);
            break;
        }
        default:
            zelganFailInput(call, COMMAND, ZELGAN_VALUE, "must be 0 to 5, not %g", command);
    }
}
