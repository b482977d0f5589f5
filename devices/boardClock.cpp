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

void boardClockAdd(BoardClock *clock, BoardPing ping) {
    /* a window the wrong way round (the line faster than its rate) is a moment */
    if (ping.latest < ping.earliest) ping.earliest = ping.latest = (ping.earliest + ping.latest) / 2;
    clock->pings[clock->next] = ping;
    clock->next = (clock->next + 1) % BOARD_CLOCK_PINGS;
    if (clock->count < BOARD_CLOCK_PINGS) clock->count++;
    if (clock->count < 2) return;

    /* the narrowest half, two at least */
    BoardPing used[BOARD_CLOCK_PINGS];
    std::copy(clock->pings, clock->pings + clock->count, used);
    const size_t n = std::max<size_t>(2, clock->count / 2);
    std::nth_element(used, used + n - 1, used + clock->count,
                     [](const BoardPing &a, const BoardPing &b) { return halfWidth(a) < halfWidth(b); });

    /* least squares about the means, which keeps the sums small */
    double boardMean = 0, hostMean = 0, newest = used[0].boardTime;
    for (size_t k = 0; k < n; ++k) {
        boardMean += used[k].boardTime;
        hostMean += (used[k].earliest + used[k].latest) / 2;
        newest = std::max(newest, used[k].boardTime);
    }
    boardMean /= (double)n;
    hostMean /= (double)n;
    double sxx = 0, sxy = 0;
    for (size_t k = 0; k < n; ++k) {
        const double x = used[k].boardTime - boardMean;
        sxx += x * x;
        sxy += x * ((used[k].earliest + used[k].latest) / 2 - hostMean);
    }
    if (!(sxx > 0)) return; /* pings at one board moment: no slope yet */
    clock->boardAt = boardMean;
    clock->hostAt = hostMean;
    clock->slope = sxy / sxx;
    clock->newest = newest;
    double error = 0, widest = 0, span = 0;
    for (size_t k = 0; k < n; ++k) {
        const double fit = hostMean + clock->slope * (used[k].boardTime - boardMean);
        const double mid = (used[k].earliest + used[k].latest) / 2;
        error = std::max(error, std::fabs(fit - mid) + halfWidth(used[k]));
        widest = std::max(widest, halfWidth(used[k]));
        span = std::max(span, std::fabs(used[k].boardTime - boardMean));
    }
    clock->error = error;
    /* two windows half the span apart bound the slope to within their widths */
    clock->slopeError = 2 * widest / span;
    clock->fitted = true;
}

double boardClockHost(const BoardClock *clock, double boardTime) {
    return clock->hostAt + clock->slope * (boardTime - clock->boardAt);
}

double boardClockError(const BoardClock *clock, double boardTime) {
    const double beyond = boardTime - clock->newest;
    return clock->error + (beyond > 0 ? clock->slopeError * beyond : 0);
}
