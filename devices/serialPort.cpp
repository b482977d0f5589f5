/* Serial ports on POSIX systems (termios) and Windows (the COM API); see serialPort.h. */
#include "serialPort.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

// Opens a serial port raw and moves bytes through it with bounded waits, in two implementations of
// the same functions, one of which the preprocessor picks. serialOpen hands out a heap-allocated
// port that serialRead and serialWrite use until serialClose frees it. One thread may read while
// another writes, since the two directions share only the handle or descriptor; two reads, or two
// writes, must not overlap. A failing call puts its sentence in the caller's SerialReason, and a
// read that brings nothing returns 0, which is no failure.
static void explain(SerialReason *why, const char *format, ...);

#if defined(_WIN32)
/* ---------------------------------------------------------------- Windows */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

struct SerialPort {
    HANDLE handle;
    OVERLAPPED reading; /* each direction waits on an event of its own */
    OVERLAPPED writing;
};

// Takes the error code as an argument, so that a caller can save it before another system call
// replaces it. A code without a system text is given as its number.
static void systemReason(SerialReason *why, const char *what, DWORD code) {
    char text[160];
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, code, 0,
                       text, sizeof text, NULL) == 0)
        snprintf(text, sizeof text, "system error %lu", (unsigned long)code);
    // System messages end in a line break. Where there is none, strcspn gives the text's length
    // and the write lands on its terminator.
    text[strcspn(text, "\r\n")] = '\0';
    snprintf(why->text, sizeof why->text, "%s: %s", what, text);
}

// There is no table of rates here: the driver judges the rate in SetCommState, so one it lacks
// shows up as SERIAL_REFUSED at opening.
bool serialRateSupported(long baud) { return baud > 0; }

SerialPort *serialOpen(const char *name, long baud, SerialFailure *failure, SerialReason *why) {
    /* COM10 and above open only by their device path */
    char path[300];
    snprintf(path, sizeof path, strncmp(name, "\\\\.\\", 4) == 0 ? "%s" : "\\\\.\\%s", name);
    // Share mode 0 keeps the port to one opener. Without the overlapped flag, a waiting read would
    // hold up a write from another thread on the same handle.
    HANDLE h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
                           FILE_FLAG_OVERLAPPED, NULL);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        *failure = (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) ? SERIAL_NO_PORT
                   : code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION ? SERIAL_IN_USE
                                                                                      : SERIAL_REFUSED;
        systemReason(why, "cannot open it", code);
        return NULL;
    }
    DCB dcb;
    memset(&dcb, 0, sizeof dcb);
    dcb.DCBlength = sizeof dcb;
    COMMTIMEOUTS timeouts;
    memset(&timeouts, 0, sizeof timeouts);
    /* a read returns what has arrived, or waits for the first byte, at most
     * the constant of the call (set per read) */
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
    // Every read waits 50 ms at most, whatever timeoutMs its caller gives.
    timeouts.ReadTotalTimeoutConstant = 50;
    // The write multiplier stays 0, so a write has 200 ms whatever its size: at 9600 baud, 10 bits
    // to the byte, that is about 192 bytes.
    timeouts.WriteTotalTimeoutConstant = 200;
    bool ok = GetCommState(h, &dcb) != 0;
    if (ok) {
        dcb.BaudRate = (DWORD)baud;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.fNull = FALSE;
        // Otherwise a single line error, such as a framing error, would stop all reading and
        // writing until it was cleared by ClearCommError.
        dcb.fAbortOnError = FALSE;
        ok = SetCommState(h, &dcb) && SetCommTimeouts(h, &timeouts) &&
             PurgeComm(h, PURGE_RXCLEAR | PURGE_TXCLEAR);
    }
    if (!ok) {
        systemReason(why, "it refused the serial settings", GetLastError());
        CloseHandle(h);
        *failure = SERIAL_REFUSED;
        return NULL;
    }
    // The parentheses zero both OVERLAPPED structures. From here on serialClose gives up the
    // handle too.
    SerialPort *port = new SerialPort();
    port->handle = h;
    port->reading.hEvent = CreateEventA(NULL, TRUE, FALSE, NULL);
    port->writing.hEvent = CreateEventA(NULL, TRUE, FALSE, NULL);
    if (port->reading.hEvent == NULL || port->writing.hEvent == NULL) {
        systemReason(why, "cannot make its events", GetLastError());
        serialClose(port);
        *failure = SERIAL_REFUSED;
        return NULL;
    }
    *failure = SERIAL_OPENED;
    return port;
}

long serialRead(SerialPort *port, uint8_t *bytes, size_t size, int timeoutMs, SerialReason *why) {
    ResetEvent(port->reading.hEvent);
    DWORD got = 0;
    if (!ReadFile(port->handle, bytes, (DWORD)size, NULL, &port->reading)) {
        const DWORD code = GetLastError();
        if (code != ERROR_IO_PENDING) {
            systemReason(why, "reading failed", code);
            return -1;
        }
        /* the port's own timeout ends the read; the wait is a second guard */
        if (WaitForSingleObject(port->reading.hEvent, (DWORD)timeoutMs + 1000) != WAIT_OBJECT_0) {
            // CancelIo ends only what this thread started, so a write pending from another thread
            // goes on.
            CancelIo(port->handle);
            // Waits until the cancelled read has really ended: until then the system may still
            // write to the buffer and to the OVERLAPPED.
            GetOverlappedResult(port->handle, &port->reading, &got, TRUE);
            return 0;
        }
    }
    if (!GetOverlappedResult(port->handle, &port->reading, &got, FALSE)) {
        systemReason(why, "reading failed", GetLastError());
        return -1;
    }
    return (long)got;
}

bool serialWrite(SerialPort *port, const uint8_t *bytes, size_t count, SerialReason *why) {
    ResetEvent(port->writing.hEvent);
    DWORD put = 0;
    if (!WriteFile(port->handle, bytes, (DWORD)count, NULL, &port->writing) &&
        GetLastError() != ERROR_IO_PENDING) {
        systemReason(why, "writing failed", GetLastError());
        return false;
    }
    // Waits for the end, since the system reads the caller's bytes until then; the port's write
    // timeout bounds the wait.
    if (!GetOverlappedResult(port->handle, &port->writing, &put, TRUE)) {
        systemReason(why, "writing failed", GetLastError());
        return false;
    }
    // A write that times out still counts as a success to the system, and only its short count
    // tells.
    if (put != count) {
        explain(why, "writing timed out: %lu of %lu bytes sent", (unsigned long)put,
                (unsigned long)count);
        return false;
    }
    return true;
}

// No other thread may be inside serialRead or serialWrite: the events and the port itself go away
// here.
void serialClose(SerialPort *port) {
    if (port == NULL) return;
    CancelIo(port->handle);
    CloseHandle(port->handle);
    if (port->reading.hEvent != NULL) CloseHandle(port->reading.hEvent);
    if (port->writing.hEvent != NULL) CloseHandle(port->writing.hEvent);
    delete port;
}

#else
/* ------------------------------------------------------------------ POSIX */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

struct SerialPort {
    int fd;
};

// termios takes codes, not numbers. Where the system defines no B500000, the three fastest rates
// drop out and serialRateSupported refuses them.
static const struct {
    long baud;
    speed_t code;
} kRates[] = {
    {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
    {115200, B115200}, {230400, B230400},
#ifdef B500000
    {500000, B500000}, {1000000, B1000000}, {2000000, B2000000},
#endif
};

// Leaves *code untouched when the table lacks the rate.
static bool rateCode(long baud, speed_t *code) {
    for (size_t k = 0; k < sizeof kRates / sizeof kRates[0]; ++k)
        if (kRates[k].baud == baud) {
            *code = kRates[k].code;
            return true;
        }
    return false;
}

bool serialRateSupported(long baud) {
    speed_t code;
    return rateCode(baud, &code);
}

SerialPort *serialOpen(const char *name, long baud, SerialFailure *failure, SerialReason *why) {
    // O_NONBLOCK keeps the opening from waiting for a carrier signal, and later makes reads and
    // writes return at once. O_NOCTTY keeps the port from becoming the controlling terminal, and
    // O_CLOEXEC keeps child programs from holding it open.
    const int fd = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        *failure = code == ENOENT || code == ENXIO || code == ENODEV ? SERIAL_NO_PORT
                   : code == EBUSY || code == EACCES || code == EPERM ? SERIAL_IN_USE
                                                                       : SERIAL_REFUSED;
        explain(why, "cannot open it: %s", strerror(code));
        return NULL;
    }
    /* one program at a time: another Zelgan, or a terminal, holds it */
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        explain(why, "another program holds it");
        close(fd);
        *failure = SERIAL_IN_USE;
        return NULL;
    }
    speed_t code = B0;
    // The caller must have asked serialRateSupported first, as the result is not looked at here.
    rateCode(baud, &code);
    struct termios settings;
    if (tcgetattr(fd, &settings) != 0) {
        explain(why, "it is not a serial port: %s", strerror(errno));
        close(fd);
        *failure = SERIAL_REFUSED;
        return NULL;
    }
    cfmakeraw(&settings);
    // CLOCAL ignores the modem control lines and CREAD turns the receiver on. cfmakeraw leaves the
    // stop bits alone, so CSTOPB is cleared separately.
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_cflag &= ~(tcflag_t)(CSTOPB | PARENB);
#ifdef CRTSCTS
    settings.c_cflag &= ~(tcflag_t)CRTSCTS;
#endif
    // With both at 0 a read never waits; the waiting is left to poll in serialRead.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (cfsetispeed(&settings, code) != 0 || cfsetospeed(&settings, code) != 0 ||
        tcsetattr(fd, TCSANOW, &settings) != 0) {
        explain(why, "it refused the serial settings: %s", strerror(errno));
        close(fd);
        *failure = SERIAL_REFUSED;
        return NULL;
    }
    // Drops bytes that came in before the settings took hold.
    tcflush(fd, TCIOFLUSH);
    SerialPort *port = new SerialPort();
    port->fd = fd;
    *failure = SERIAL_OPENED;
    return port;
}

long serialRead(SerialPort *port, uint8_t *bytes, size_t size, int timeoutMs, SerialReason *why) {
    struct pollfd watch;
    watch.fd = port->fd;
    watch.events = POLLIN;
    watch.revents = 0;
    // poll reports a hang-up or an error without being asked, so an unplugged port goes on to the
    // read below, which finds the reason.
    const int ready = poll(&watch, 1, timeoutMs);
    if (ready < 0) {
        // A signal ends the wait early and counts as nothing received, so 0 can come back before
        // timeoutMs is over.
        if (errno == EINTR) return 0;
        explain(why, "waiting for it failed: %s", strerror(errno));
        return -1;
    }
    if (ready == 0) return 0;
    const ssize_t got = read(port->fd, bytes, size);
    if (got > 0) return (long)got;
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    /* a hang-up reads as the end of the file, or as an I/O error */
    explain(why, "it was unplugged or closed (%s)", got == 0 ? "end of file" : strerror(errno));
    return -1;
}

bool serialWrite(SerialPort *port, const uint8_t *bytes, size_t count, SerialReason *why) {
    size_t sent = 0;
    int waits = 0;
    while (sent < count) {
        const ssize_t put = write(port->fd, bytes + sent, count - sent);
        if (put > 0) {
            sent += (size_t)put;
            continue;
        }
        if (put < 0 && errno != EAGAIN && errno != EINTR) {
            explain(why, "writing failed: %s", strerror(errno));
            return false;
        }
        /* the driver's buffer is full: a board that takes nothing is gone */
        struct pollfd watch;
        watch.fd = port->fd;
        watch.events = POLLOUT;
        watch.revents = 0;
        // The count runs over the whole call and is not reset by progress: after 20 waits of 10
        // ms, some 200 ms, the next full buffer ends the write.
        if (++waits > 20 || poll(&watch, 1, 10) < 0) {
            explain(why, "writing timed out: the board takes no bytes");
            return false;
        }
    }
    // The driver has taken all the bytes; they may still be on their way out.
    return true;
}

void serialClose(SerialPort *port) {
    if (port == NULL) return;
    // Closing also releases the lock taken in serialOpen. A reader must have stopped before, since
    // the system may give the same descriptor number to the next file opened.
    close(port->fd);
    delete port;
}
#endif

// Cuts a sentence that is too long to 199 characters and its terminator.
static void explain(SerialReason *why, const char *format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(why->text, sizeof why->text, format, args);
    va_end(args);
}
