/*
 * One open board: its port, the reader thread that owns the port's input,
 * and what arrived since the caller last took it.
 *
 * The reader thread waits on the port (50 ms at most, so that it sees a
 * close), stamps every read with monotonicSeconds, parses the bytes and
 * files reports and edges by the board's unwrapped clock.  It pings the
 * board every 100 ms (every 10 ms for the first 32, so that the drift is
 * soon known) and feeds the answers to the clock mapping.  A failed line,
 * or a board that started again, ends it; what it filed before stays to be
 * taken.  It never calls the host: the module's calls take what it filed,
 * under a lock held for a swap.
 */
#ifndef ZELGAN_BOARD_LINK_H
#define ZELGAN_BOARD_LINK_H

#include <stdint.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "boardClock.h"
#include "boardProtocol.h"
#include "serialPort.h"

struct BoardSample {
    int64_t boardTime; /* unwrapped microseconds */
    double position;   /* encoder counts since the board started */
};

struct BoardEdge {
    int64_t boardTime;
    int line; /* BoardLine */
    int level;
};

/* What the board's counters and the line say, since the link opened. */
struct BoardHealth {
    double framesLost;   /* by the board's sequence numbers */
    double corrupt;      /* chunks of bytes that were no frame */
    double edgesDropped; /* by the board, its queue full */
    double encoderFaults;
    double discarded; /* samples and edges not taken in time, dropped by the host */
};

/* Everything taken from a link by one call. */
struct BoardTaken {
    std::vector<BoardSample> samples;
    std::vector<BoardEdge> edges;
    BoardClock clock;
    BoardHealth health;
};

class BoardLink {
public:
    /* Starts the reader on an open port; the link owns the port. */
    BoardLink(SerialPort *port, long baud);
    ~BoardLink(); /* stops the reader, closes the port */
    BoardLink(const BoardLink &) = delete;
    BoardLink &operator=(const BoardLink &) = delete;

    /* Waits up to `seconds` for the clock's first pings: false if the board never answered. */
    bool waitForClock(double seconds);

    /* Moves what arrived into `taken`; false, with the reason, once the line
     * failed and all that came before the failure has been taken. */
    bool take(BoardTaken &taken, SerialReason *why);

    /* Sends a command; its send time, or NaN with the reason. */
    double send(uint8_t type, const uint8_t *payload, SerialReason *why);

    /* Pings the board now, its answer feeding the clock; the send time, or NaN with the reason. */
    double ping(SerialReason *why);

private:
    void receive();
    void file(const BoardFrame &frame, double arrival);
    bool unwrap(uint32_t time, int64_t *unwrapped);
    double writeFrame(uint8_t type, const uint8_t *payload, SerialReason *why);
    void pingWhenDue(double now);
    double lineSeconds(size_t bytes) const;

    SerialPort *port_;
    long baud_;
    std::thread reader_;
    std::atomic<bool> stop_{false};

    std::mutex writing_; /* one frame on the line at a time; taken before lock_ */
    uint8_t sequence_ = 0;

    /* the reader's own */
    BoardParser parser_;
    bool seenFrame_ = false;
    uint8_t expected_ = 0; /* the next sequence number */
    bool seenTime_ = false;
    int64_t lastTime_ = 0;
    bool seenCounters_ = false;
    uint8_t edgesDropped_ = 0, encoderFaults_ = 0;

    std::mutex lock_; /* guards what follows */
    uint8_t pingId_ = 0; /* the ping awaiting its answer, when pingOut_ */
    bool pingOut_ = false;
    double pingSent_ = 0;
    double nextPing_ = 0;
    std::vector<BoardSample> samples_;
    std::vector<BoardEdge> edges_;
    BoardClock clock_;
    BoardHealth health_{};
    bool failed_ = false;
    SerialReason failure_;
};

#endif
