/* The reader thread and the filing of what the board sends (boardLink.h). */
#include "boardLink.h"

#include <stdio.h>

#include <chrono>
#include <cmath>

#include "../display/monotonicClock.h"

namespace {

/* Pings: every 10 ms until the clock holds this many, then every 100 ms;
 * an answer later than half a second is taken as lost.  Opening waits for
 * the first few. */
const size_t kFirstPings = 32, kOpeningPings = 8;
const double kFirstPingPeriod = 0.01, kPingPeriod = 0.1, kPingPatience = 0.5;
/* The longest the reader waits on the port before it looks at its flags. */
const double kLongestWait = 0.05;
/* Samples and edges kept for a caller that does not take them: some
 * 17 minutes of reports; later ones are dropped and counted. */
const size_t kMaxKept = (size_t)1 << 20;
/* The longest steps of the board's clock between frames, microseconds:
 * frames come a millisecond apart, an edge or an answer queued behind a
 * few reports a little older. */
const int32_t kLongestStep = 1000000, kLongestStepBack = 100000;

/* A frame's bytes on the line; COBS gives every frame of a type one length. */
size_t encodedSize(uint8_t type) {
    BoardFrame frame = {type, 0, {0}};
    uint8_t bytes[BOARD_MAX_ENCODED];
    return boardEncode(&frame, bytes);
}

}  // namespace

BoardLink::BoardLink(SerialPort *port, long baud) : port_(port), baud_(baud) {
    boardParserStart(&parser_);
    boardClockStart(&clock_);
    reader_ = std::thread(&BoardLink::receive, this);
}

BoardLink::~BoardLink() {
    stop_ = true;
    reader_.join();
    serialClose(port_);
}

double BoardLink::lineSeconds(size_t bytes) const { return (double)bytes * 10.0 / (double)baud_; }

bool BoardLink::waitForClock(double seconds) {
    const double until = monotonicSeconds() + seconds;
    while (monotonicSeconds() < until) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (failed_) return false;
            if (clock_.fitted && clock_.count >= kOpeningPings) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

bool BoardLink::take(BoardTaken &taken, SerialReason *why) {
    taken.samples.clear();
    taken.edges.clear();
    std::lock_guard<std::mutex> hold(lock_);
    if (failed_ && samples_.empty() && edges_.empty()) {
        *why = failure_;
        return false;
    }
    taken.samples.swap(samples_);
    taken.edges.swap(edges_);
    taken.clock = clock_;
    taken.health = health_;
    return true;
}

double BoardLink::send(uint8_t type, const uint8_t *payload, SerialReason *why) {
    std::lock_guard<std::mutex> hold(writing_);
    return writeFrame(type, payload, why);
}

double BoardLink::writeFrame(uint8_t type, const uint8_t *payload, SerialReason *why) {
    BoardFrame frame;
    frame.type = type;
    frame.sequence = sequence_++;
    for (int i = 0; i < boardPayloadLength(type); ++i) frame.payload[i] = payload[i];
    /* a zero byte first puts a board that has just started in step */
    uint8_t bytes[1 + BOARD_MAX_ENCODED] = {0};
    const size_t count = 1 + boardEncode(&frame, bytes + 1);
    const double sent = monotonicSeconds();
    return serialWrite(port_, bytes, count, why) ? sent : NAN;
}

double BoardLink::ping(SerialReason *why) {
    /* the ping is on record before its answer can come */
    std::lock_guard<std::mutex> line(writing_);
    uint8_t id;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (++pingId_ == 0) pingId_ = 1;
        id = pingId_;
        pingOut_ = true;
        pingSent_ = monotonicSeconds();
        nextPing_ = pingSent_ + (clock_.count < kFirstPings ? kFirstPingPeriod : kPingPeriod);
    }
    const double sent = writeFrame(BOARD_PING, &id, why);
    std::lock_guard<std::mutex> hold(lock_);
    if (std::isnan(sent))
        pingOut_ = false;
    else
        pingSent_ = sent;
    return sent;
}

/* The reader's own pings: when due, or when the last one's answer is overdue. */
void BoardLink::pingWhenDue(double now) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        const bool awaiting = pingOut_ && now - pingSent_ < kPingPatience;
        if (now < nextPing_ || awaiting) return;
    }
    SerialReason why;
    if (std::isnan(ping(&why))) {
        std::lock_guard<std::mutex> hold(lock_);
        failed_ = true;
        failure_ = why;
    }
}

bool BoardLink::unwrap(uint32_t time, int64_t *unwrapped) {
    if (!seenTime_) {
        seenTime_ = true;
        lastTime_ = time;
        *unwrapped = time;
        return true;
    }
    /* frames come nearly in time order, a report every millisecond: a long
     * step from the latest is a board that started again */
    const int32_t step = (int32_t)(time - (uint32_t)lastTime_);
    if (step > kLongestStep || step < -kLongestStepBack) return false;
    *unwrapped = lastTime_ + step;
    if (step > 0) lastTime_ = *unwrapped;
    return true;
}

void BoardLink::file(const BoardFrame &frame, double arrival) {
    const uint8_t *p = frame.payload;
    std::lock_guard<std::mutex> hold(lock_);
    if (failed_) return;
    /* a board that restarts when its port opens greets before it answers a
     * ping; a greeting later is a board that started again */
    if (frame.type == BOARD_HELLO && clock_.count > 0) {
        failed_ = true;
        snprintf(failure_.text, sizeof failure_.text, "it started again (a power dip or a reset)");
        return;
    }
    const bool timed = frame.type == BOARD_REPORT || frame.type == BOARD_EDGE || frame.type == BOARD_PONG;
    int64_t time = 0;
    if (timed && !unwrap(boardGet32(frame.type == BOARD_PONG ? p + 1 : p), &time)) {
        /* its counts and clock began again: nothing it sends fits what came */
        failed_ = true;
        snprintf(failure_.text, sizeof failure_.text, "its clock jumped: it started again, or the line lost a second");
        return;
    }
    if (seenFrame_) health_.framesLost += (uint8_t)(frame.sequence - expected_);
    seenFrame_ = true;
    expected_ = (uint8_t)(frame.sequence + 1);
    switch (frame.type) {
        case BOARD_REPORT: {
            const BoardSample sample = {time, (double)(int32_t)boardGet32(p + 4)};
            if (samples_.size() < kMaxKept)
                samples_.push_back(sample);
            else
                health_.discarded++;
            /* the board's counters wrap at 256; reports come far oftener */
            if (seenCounters_) {
                health_.edgesDropped += (uint8_t)(p[8] - edgesDropped_);
                health_.encoderFaults += (uint8_t)(p[9] - encoderFaults_);
            }
            seenCounters_ = true;
            edgesDropped_ = p[8];
            encoderFaults_ = p[9];
            break;
        }
        case BOARD_EDGE: {
            const BoardEdge edge = {time, p[4], p[5]};
            if (edge.line >= BOARD_LINE_COUNT) break;
            if (edges_.size() < kMaxKept)
                edges_.push_back(edge);
            else
                health_.discarded++;
            break;
        }
        case BOARD_PONG: {
            if (!pingOut_ || p[0] != pingId_) break;
            pingOut_ = false;
            BoardPing ping;
            ping.boardTime = (double)time / 1e6;
            ping.earliest = pingSent_ + lineSeconds(1 + encodedSize(BOARD_PING));
            ping.latest = arrival - lineSeconds(encodedSize(BOARD_PONG));
            boardClockAdd(&clock_, ping);
            break;
        }
        default: break; /* a frame for the board, echoed: not ours */
    }
}

void BoardLink::receive() {
    uint8_t bytes[4096];
    while (!stop_) {
        const double now = monotonicSeconds();
        pingWhenDue(now);
        double wait;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (failed_) return;
            wait = std::min(kLongestWait, std::max(0.001, nextPing_ - now));
        }
        SerialReason why;
        const long got = serialRead(port_, bytes, sizeof bytes, (int)std::ceil(wait * 1000), &why);
        const double arrival = monotonicSeconds();
        if (got < 0) {
            std::lock_guard<std::mutex> hold(lock_);
            failed_ = true;
            failure_ = why;
            return;
        }
        for (long k = 0; k < got; ++k) {
            BoardFrame frame;
            if (boardParserPush(&parser_, bytes[k], &frame)) file(frame, arrival);
        }
        std::lock_guard<std::mutex> hold(lock_);
        health_.corrupt = parser_.corrupt;
    }
}
