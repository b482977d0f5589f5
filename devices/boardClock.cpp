/* The board's clock on the host's timeline (boardClock.h). */
#include "boardClock.h"

#include <algorithm>
#include <cmath>

void boardClockStart(BoardClock *clock) {
    clock->count = 0;
    clock->next = 0;
    clock->fitted = false;
    clock->boardAt = clock->hostAt = 0;
    clock->slope = 1;
    clock->error = clock->slopeError = INFINITY;
    clock->newest = 0;
}

static double halfWidth(const BoardPing &p) { return (p.latest - p.earliest) / 2; }
static double middle(const BoardPing &p) { return (p.earliest + p.latest) / 2; }

/* Fits the line to the first n of `used`; false where they share one board moment. */
static bool fit(BoardClock *clock, const BoardPing *used, size_t n) {
    /* least squares about the means, which keeps the sums small */
    double boardMean = 0, hostMean = 0, newest = used[0].boardTime;
    for (size_t k = 0; k < n; ++k) {
        boardMean += used[k].boardTime;
        hostMean += middle(used[k]);
        newest = std::max(newest, used[k].boardTime);
    }
    boardMean /= (double)n;
    hostMean /= (double)n;
    double sxx = 0, sxy = 0;
    for (size_t k = 0; k < n; ++k) {
        const double x = used[k].boardTime - boardMean;
        sxx += x * x;
        sxy += x * (middle(used[k]) - hostMean);
    }
    if (!(sxx > 0)) return false;
    clock->boardAt = boardMean;
    clock->hostAt = hostMean;
    clock->slope = sxy / sxx;
    clock->newest = newest;
    /* the slope's error is sum(x e) / sum(x^2) for the middles' errors e,
     * each within its window's half width */
    double error = 0, slopeError = 0;
    for (size_t k = 0; k < n; ++k) {
        const double x = used[k].boardTime - boardMean;
        const double fitted = hostMean + clock->slope * x;
        error = std::max(error, std::fabs(fitted - middle(used[k])) + halfWidth(used[k]));
        slopeError += std::fabs(x) * halfWidth(used[k]);
    }
    clock->error = error;
    clock->slopeError = slopeError / sxx;
    clock->fitted = true;
    return true;
}


void boardClockAdd(BoardClock *clock, BoardPing ping) {
    /* a window the wrong way round (the line faster than its rate) is a moment */
    if (ping.latest < ping.earliest) ping.earliest = ping.latest = (ping.earliest + ping.latest) / 2;
    clock->pings[clock->next] = ping;
    clock->next = (clock->next + 1) % BOARD_CLOCK_PINGS;
    if (clock->count < BOARD_CLOCK_PINGS) clock->count++;
    if (clock->count < 2) return;

    /* the narrowest quarter, two at least; all where those share one moment */
    BoardPing used[BOARD_CLOCK_PINGS];
    std::copy(clock->pings, clock->pings + clock->count, used);
    const size_t narrow = std::max<size_t>(2, clock->count / 4);
    std::nth_element(used, used + narrow - 1, used + clock->count,
                     [](const BoardPing &a, const BoardPing &b) { return halfWidth(a) < halfWidth(b); });
    if (!fit(clock, used, narrow)) fit(clock, used, clock->count);
}

double boardClockHost(const BoardClock *clock, double boardTime) {
    return clock->hostAt + clock->slope * (boardTime - clock->boardAt);
}

double boardClockError(const BoardClock *clock, double boardTime) {
    const double beyond = boardTime - clock->newest;
    return clock->error + (beyond > 0 ? clock->slopeError * beyond : 0);
}
