/* The firmware in simavr behind a pseudo-terminal (boardSim.h). */
#include "boardSim.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <simavr/avr_ioport.h>
#include <simavr/avr_uart.h>
#include <simavr/sim_avr.h>
#include <simavr/sim_elf.h>

#include "../../display/monotonicClock.h"

namespace boardsim {

namespace {

/* Simulated cycles run between looks at the clock, the line and the pins. */
const uint64_t kBatch = 800; /* 50 us */

// Returns at once when t has passed, so a simulation that is behind runs on without a pause. A
// wait of 1.25 s splits into 1 s and 250,000,000 ns, as nanosleep wants the nanoseconds below 1e9.
void sleepUntil(double t) {
    const double wait = t - monotonicSeconds();
    if (wait <= 0) return;
    struct timespec span;
    span.tv_sec = (time_t)wait;
    span.tv_nsec = (long)((wait - (double)span.tv_sec) * 1e9);
    nanosleep(&span, nullptr);
}

}  // namespace

BoardSim::BoardSim(const std::string &firmware, double rate) : rate_(rate) {
    elf_firmware_t image;
    std::memset(&image, 0, sizeof image);
    if (elf_read_firmware(firmware.c_str(), &image) != 0)
        throw std::runtime_error("cannot read the firmware " + firmware);
    avr_ = avr_make_mcu_by_name("atmega328p");
    if (avr_ == nullptr) throw std::runtime_error("simavr has no atmega328p");
    avr_init(avr_);
    avr_->frequency = (uint32_t)kFrequency;
    avr_load_firmware(avr_, &image);

    uint32_t flags = 0;
    avr_ioctl(avr_, AVR_IOCTL_UART_GET_FLAGS('0'), &flags);
    // Otherwise simavr would echo the UART's output to the console and sleep on its own while the
    // firmware polls the UART, on top of the pacing in run().
    flags &= ~(AVR_UART_FLAG_STDIO | AVR_UART_FLAG_POLL_SLEEP);
    avr_ioctl(avr_, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
    avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT),
                            onOutputByte, this);
    avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XON),
                            onXon, this);
    avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XOFF),
                            onXoff, this);
    for (int pin = 1; pin <= 2; ++pin)
        avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ('B'), pin), onPin,
                                this);
    /* the inputs rest high, as their pull-ups hold them */
    for (int pin = 2; pin <= 6; ++pin)
        avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ('D'), pin), 1);

    char name[128];
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    port_ = name;
    struct termios raw;
    // Raw mode keeps the terminal layer from echoing bytes or translating line ends and control
    // characters in a binary stream.
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    // bridgeInput() reads until nothing is left; a blocking read would stall the simulation there.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    start_ = monotonicSeconds();
    // Started last, as run() uses the microcontroller, the line and start_ without waiting for
    // them.
    thread_ = std::thread(&BoardSim::run, this);
}

// The thread is joined before anything is released, since run() uses the descriptors and the
// microcontroller until it sees stop_.
BoardSim::~BoardSim() {
    stop_ = true;
    thread_.join();
    if (master_ >= 0) close(master_);
    close(slave_);
    avr_terminate(avr_);
}

// Appends only: run() walks the list in order and stops at the first change not yet due, so an
// earlier cycle queued behind a later one waits for it.
void BoardSim::drive(const std::vector<PinChange> &changes) {
    std::lock_guard<std::mutex> hold(lock_);
    pending_.insert(pending_.end(), changes.begin(), changes.end());
}

bool BoardSim::driven() const {
    std::lock_guard<std::mutex> hold(lock_);
    return nextChange_ == pending_.size();
}

std::vector<OutputChange> BoardSim::outputs() const {
    std::lock_guard<std::mutex> hold(lock_);
    return outputs_;
}

// Arms the corruption; onOutputByte() begins it after the next zero byte the board sends.
void BoardSim::corruptNext(int count) {
    std::lock_guard<std::mutex> hold(lock_);
    corrupt_ = count;
    corrupting_ = false;
}

void BoardSim::unplug() {
    std::lock_guard<std::mutex> hold(lock_);
    unplugged_ = true;
}

double BoardSim::worstLag() const {
    std::lock_guard<std::mutex> hold(lock_);
    return worstLag_;
}

// Called on the simulator thread from inside avr_run(). The zero that starts the corruption passes
// unchanged, because the flag is set after the test: with a count of 2, the bytes 5, 0, 7, 0, 9 go
// out as 5, 0, 0xF8, 0xFF, 9.
void BoardSim::onOutputByte(avr_irq_t *, uint32_t value, void *param) {
    BoardSim *sim = static_cast<BoardSim *>(param);
    uint8_t byte = (uint8_t)value;
    {
        std::lock_guard<std::mutex> hold(sim->lock_);
        if (sim->unplugged_) return;
        if (sim->corrupt_ > 0 && sim->corrupting_) {
            byte ^= 0xFF;
            sim->corrupt_--;
        }
        if (value == 0) sim->corrupting_ = true;
    }
    /* the host reads far faster than the board sends: a full buffer is a fault */
    if (write(sim->master_, &byte, 1) != 1) sim->failed_ = true;
}

void BoardSim::onXon(avr_irq_t *, uint32_t, void *param) { static_cast<BoardSim *>(param)->inputOpen_ = true; }
void BoardSim::onXoff(avr_irq_t *, uint32_t, void *param) { static_cast<BoardSim *>(param)->inputOpen_ = false; }

void BoardSim::onPin(avr_irq_t *irq, uint32_t value, void *param) {
    BoardSim *sim = static_cast<BoardSim *>(param);
    std::lock_guard<std::mutex> hold(sim->lock_);
    // The interrupt's index within the port is the pin's bit number, so it is recorded as the pin.
    sim->outputs_.push_back(OutputChange{sim->avr_->cycle, (int)irq->irq, (int)(value & 1)});
}

/* Bytes the host sent, into the simulated UART while it takes them. */
void BoardSim::bridgeInput() {
    uint8_t byte;
    // inputOpen_ is tested before the read, so a byte is taken from the line only when it can be
    // delivered. Raising a byte may call onXoff(), which ends the loop and leaves the rest in the
    // terminal's buffer until onXon().
    while (inputOpen_ && read(master_, &byte, 1) == 1)
        avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT), byte);
}

// Each round applies the input changes due, passes on the host's bytes, sleeps until the current
// cycle is due, then runs a batch.
void BoardSim::run() {
    while (!stop_) {
        uint64_t end = avr_->cycle + kBatch;
        bool unplug = false;
        {
            std::lock_guard<std::mutex> hold(lock_);
            for (; nextChange_ < pending_.size() && pending_[nextChange_].cycle <= avr_->cycle;
                 ++nextChange_) {
                const PinChange &c = pending_[nextChange_];
                avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ('D'), c.pin), c.level);
            }
            /* the batch ends at the next change, so that it lands on its cycle */
            if (nextChange_ < pending_.size() && pending_[nextChange_].cycle < end)
                end = pending_[nextChange_].cycle;
            // Negative while the simulation is ahead, so only a real delay raises the maximum.
            const double lag = monotonicSeconds() - dueTime(avr_->cycle);
            if (lag > worstLag_) worstLag_ = lag;
            unplug = unplugged_ && master_ >= 0;
        }
        if (unplug) {
            // Closed here and not in unplug(), so that the descriptor is not closed under a read
            // or write of this thread; the -1 keeps the destructor from closing it again.
            close(master_);
            master_ = -1;
        }
        if (master_ >= 0) bridgeInput();
        sleepUntil(dueTime(avr_->cycle));
        // The lock is released by now: onPin() and onOutputByte() take it from within avr_run(),
        // on this same thread. From cycle 1000 the batch ends at 1800, or at 1300 if a change is
        // scheduled there.
        while (avr_->cycle < end) {
            const int state = avr_run(avr_);
            if (state == cpu_Done || state == cpu_Crashed) {
                failed_ = true;
                return;
            }
        }
        cycle_ = avr_->cycle;
    }
}

}  // namespace boardsim
