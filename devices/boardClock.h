/*
 * The board's microsecond clock mapped onto the host's (monotonicSeconds)
 * from pings: the host notes when it sent a ping and when the answer came
 * back, the board when the ping arrived.  The board's moment lies in a
 * window of host time, the ping's bytes' time on the line after the send
 * and the answer's before the receipt.  A straight line, offset and drift,
 * is fitted by least squares to the middles of the narrowest quarter of
 * the recent windows (the others were held up by the operating system or
 * the USB bus).
 *
 * The error is a bound at the pings the fit used: the largest distance from
 * the line to the far end of their windows, so that every true moment lies
 * within it wherever the line holds; past the newest ping it grows by the
 * slope's uncertainty over the distance.
 */
#ifndef ZELGAN_BOARD_CLOCK_H
#define ZELGAN_BOARD_CLOCK_H

#include <stddef.h>

struct BoardPing {
    double boardTime; /* seconds on the board's unwrapped clock */
    double earliest;  /* host seconds the board's moment cannot precede */
    double latest;    /* ... nor follow */
};

/* The recent pings the fit looks at: some 6 s at the module's ping rate. */
#define BOARD_CLOCK_PINGS 64

struct BoardClock {
    BoardPing pings[BOARD_CLOCK_PINGS];
    size_t count; /* pings held, up to BOARD_CLOCK_PINGS */
    size_t next;  /* the slot the next ping takes */
    /* the fit, host = hostAt + slope * (board - boardAt), once two pings came */
    bool fitted;
    double boardAt, hostAt, slope;
    double error;      /* seconds, at the pings used */
    double slopeError; /* host seconds per board second, bounding the slope's own error */
    double newest;     /* the newest ping used, board seconds */
};

void boardClockStart(BoardClock *clock);

/* Adds a ping and fits again. */
void boardClockAdd(BoardClock *clock, BoardPing ping);

/* Host seconds of a board moment, and the error bound there. */
double boardClockHost(const BoardClock *clock, double boardTime);
double boardClockError(const BoardClock *clock, double boardTime);

#endif
