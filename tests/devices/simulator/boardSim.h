/*
 * The board's firmware running in simavr, its UART bridged to a
 * pseudo-terminal that the host module opens like a real board's port.
 *
 * The simulation is paced against the monotonic clock the module stamps
 * with (display/monotonicClock.cpp): simulated second s is due at host time
 * start + s / rate, and the simulator thread sleeps whenever it is ahead.
 * The board's clock then runs at `rate` times the host's, a steady drift
 * the module's clock mapping must take out; a rate below 1 leaves the
 * simulator room on a busy machine.  The truth of a simulated moment is
 * its due host time, and bytes cross the line at theirs: the host's enter
 * the simulated UART at the cycle due when they arrived, the board's reach
 * the host once the cycle that sent them is due.  So a simulation that
 * falls behind on a busy machine delays bytes, as a slow line would, but
 * never shows the module a moment before it is due.
 *
 * Pins are driven and watched on simulated time: a test schedules input
 * changes at simulated cycles, and output changes are recorded with the
 * cycle they happened at.
 */
#ifndef ZELGAN_TEST_BOARD_SIM_H
#define ZELGAN_TEST_BOARD_SIM_H

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <atomic>

struct avr_t;
struct avr_irq_t;

namespace boardsim {

const double kFrequency = 16e6;

/* An input change the firmware will see: pin (port D bit) at a cycle. */
struct PinChange {
    uint64_t cycle;
    int pin;
    int level;
};

/* An output change the firmware made: port B bit, level, cycle. */
struct OutputChange {
    uint64_t cycle;
    int pin;
    int level;
};

/* Mends two ways simavr 1.6's timer 1 differs from the chip's, in the
 * normal mode the firmware runs it in (a fresh microcontroller's, before
 * it runs):
 *
 * - Writing a one to one of TIFR1's flags clears the others too: a
 *   pulse's start, which clears its compare flag, lost an overflow pending
 *   while interrupts were off (the board's clock then ran a lap, 32.768
 *   ms, behind) or the other output's pending match (its pulse ended a lap
 *   late).  The chip clears the flags written one only.
 * - At each start of the timer's lap, and at each write of OCR1A or OCR1B,
 *   it does to the compare pins what the PWM modes do at the bottom: it
 *   sets a pin its unit is to clear at the match, and clears one it is to
 *   set.  The firmware keeps "clear at the match" selected from a pulse's
 *   start until its interrupt has run, so a lap starting between the match
 *   and the interrupt left the sync line high until the next pulse's end,
 *   and one starting while a pulse was being armed cut it short.  The chip
 *   changes those pins in normal mode at a match or a forced match only. */
void modelTimer1AsTheChip(avr_t *avr);

class BoardSim {
public:
    BoardSim(const std::string &firmware, double rate);
    ~BoardSim();
    BoardSim(const BoardSim &) = delete;
    BoardSim &operator=(const BoardSim &) = delete;

    /* The pseudo-terminal's name, for the module to open. */
    const std::string &port() const { return port_; }

    /* The simulated cycle now, and the host time it is due at. */
    uint64_t cycle() const { return cycle_.load(); }
    /* The cycle due now: later than cycle() while the simulation lags. */
    uint64_t cycleDueNow() const;
    double dueTime(uint64_t cycle) const { return start_ + cycle / kFrequency / rate_; }

    /* Schedules input changes (in cycle order, all after the cycle now). */
    void drive(const std::vector<PinChange> &changes);
    /* Whether every scheduled change has been applied. */
    bool driven() const;

    std::vector<OutputChange> outputs() const;

    /* Flips every bit of the next `count` bytes the board sends, from the next frame on. */
    void corruptNext(int count);
    /* Closes the host's side of the line, as when the board is unplugged. */
    void unplug();
    /* Resets the microcontroller, as a brown-out would: the firmware starts again. */
    void restart();

    /* Whether the firmware stopped or the line failed. */
    bool failed() const { return failed_.load(); }

    /* The longest the simulation fell behind its due time, seconds. */
    double worstLag() const;

private:
    void boot();
    void run();
    void pace();
    void bridgeInput();
    void bridgeOutput();
    uint64_t cycleDue(double host) const { return (uint64_t)((host - start_) * rate_ * kFrequency); }
    static void onOutputByte(avr_irq_t *irq, uint32_t value, void *param);
    static void onXon(avr_irq_t *irq, uint32_t value, void *param);
    static void onXoff(avr_irq_t *irq, uint32_t value, void *param);
    static void onPin(avr_irq_t *irq, uint32_t value, void *param);
    static uint64_t onChangeDue(avr_t *avr, uint64_t when, void *param);
    void scheduleNext();

    avr_t *avr_ = nullptr;
    std::string firmware_;
    double rate_;
    double start_ = 0;
    int master_ = -1, slave_ = -1;
    std::string port_;
    std::atomic<uint64_t> cycle_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false}; /* the firmware stopped, or the line failed */
    bool inputOpen_ = true; /* the simulated UART takes bytes */
    std::thread thread_;

    /* bytes in flight: the host's until their cycle, the board's until due */
    struct Byte {
        uint64_t cycle;
        uint8_t value;
    };
    std::vector<Byte> toBoard_, toHost_;

    mutable std::mutex lock_; /* guards what follows */
    std::vector<PinChange> pending_;
    size_t nextChange_ = 0;
    std::vector<OutputChange> outputs_;
    int corrupt_ = 0;
    bool corrupting_ = false;
    bool unplugged_ = false;
    bool restarting_ = false;
    double worstLag_ = 0;
};

}  // namespace boardsim

#endif
