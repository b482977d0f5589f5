/*
 * A serial port opened raw (8 data bits, no parity, one stop bit, no flow
 * control), read with a timeout and written from another thread: termios
 * on Linux and macOS, the COM API with overlapped I/O on Windows.  Every
 * failure comes back as a sentence for the scientist, never as a crash.
 */
#ifndef ZELGAN_SERIAL_PORT_H
#define ZELGAN_SERIAL_PORT_H

#include <stddef.h>
#include <stdint.h>

struct SerialPort;

/* Why a port would not open. */
enum SerialFailure {
    SERIAL_OPENED,
    SERIAL_NO_PORT, /* no such device */
    SERIAL_IN_USE,  /* held by another program, or not ours to open */
    SERIAL_REFUSED  /* not a serial port, or it refused the settings */
};

struct SerialReason {
    char text[200];
};

/* Whether the platform can set `baud` exactly. */
bool serialRateSupported(long baud);

/* Opens `name` (/dev/ttyACM0, COM3) at `baud`; null and the failure, with
 * its reason, where it cannot. */
SerialPort *serialOpen(const char *name, long baud, SerialFailure *failure, SerialReason *why);

/* Waits up to `timeoutMs` for bytes (on Windows the port's own 50 ms) and
 * reads what has arrived, up to `size`: the count (0 when none came), or -1
 * where the port failed (unplugged, closed at the other end) with the
 * reason. */
long serialRead(SerialPort *port, uint8_t *bytes, size_t size, int timeoutMs, SerialReason *why);

/* Writes all `count` bytes, or returns false with the reason. */
bool serialWrite(SerialPort *port, const uint8_t *bytes, size_t count, SerialReason *why);

/* Closes the port; what a failing close could say has no one to hear it:
 * the line is given up either way. */
void serialClose(SerialPort *port);

#endif
