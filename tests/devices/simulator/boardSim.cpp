/* The firmware in simavr behind a pseudo-terminal (boardSim.h). */
#include "boardSim.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <simavr/avr_ioport.h>
#include <simavr/avr_timer.h>
#include <simavr/avr_uart.h>
#include <simavr/sim_avr.h>
#include <simavr/sim_elf.h>

#include "../../../display/monotonicClock.h"

namespace boardsim {

namespace {

/* Simulated cycles run between looks at the clock, the line and the pins. */
const uint64_t kBatch = 800; /* 50 us */

void sleepUntil(double t) {
    const double wait = t - monotonicSeconds();
    if (wait <= 0) return;
    struct timespec span;
    span.tv_sec = (time_t)wait;
    span.tv_nsec = (long)((wait - (double)span.tv_sec) * 1e9);
    nanosleep(&span, nullptr);
}

/* TIFR1's and TCCR1A's addresses, and the compare output modes that clear
 * and set the pin at a match. */
const avr_io_addr_t kTifr1 = 0x36, kTccr1a = 0x80;
const int kClearAtMatch = 2, kSetAtMatch = 3;

/* simavr's own handler of TIFR1 writes, the same for every microcontroller. */
avr_io_write_t simavrFlagsWrite = nullptr;

void onFlagsWrite(avr_t *avr, avr_io_addr_t addr, uint8_t value, void *param) {
    const uint8_t before = avr->data[addr];
    simavrFlagsWrite(avr, addr, value, param);
    const uint8_t lost = before & ~value & ~avr->data[addr];
    for (avr_int_vector_t *vector : avr->interrupts.vector)
        if (vector != nullptr && vector->raised.reg == addr && (lost & (1 << vector->raised.bit)))
            avr_raise_interrupt(avr, vector);
}

void onCompareOutput(avr_irq_t *irq, uint32_t value, void *param) {
    avr_t *avr = static_cast<avr_t *>(param);
    const int unit = (int)irq->irq - TIMER_IRQ_OUT_COMP; /* 0 for A (port B bit 1), 1 for B (bit 2) */
    const int mode = (avr->data[kTccr1a] >> (unit == 0 ? 6 : 4)) & 3;
    const bool high = (value & 1) != 0;
    if ((mode == kClearAtMatch && high) || (mode == kSetAtMatch && !high)) return; /* an overflow's action */
    avr_raise_irq(avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ('B'), 1 + unit), value);
}

}  // namespace

void modelTimer1AsTheChip(avr_t *avr) {
    auto &flags = avr->io[AVR_DATA_TO_IO(kTifr1)].w;
    simavrFlagsWrite = flags.c;
    flags.c = onFlagsWrite;
    for (int unit = 0; unit < 2; ++unit) {
        avr_irq_t *output = avr_io_getirq(avr, AVR_IOCTL_TIMER_GETIRQ('1'), TIMER_IRQ_OUT_COMP + unit);
        avr_unconnect_irq(output, avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ('B'), 1 + unit));
        avr_irq_register_notify(output, onCompareOutput, avr);
    }
}

BoardSim::BoardSim(const std::string &firmware, double rate) : firmware_(firmware), rate_(rate) {
    boot();
    char name[128];
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    port_ = name;
    struct termios raw;
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    start_ = monotonicSeconds();
    thread_ = std::thread(&BoardSim::run, this);
}

/* A microcontroller fresh from its power-up, the firmware loaded, wired to the line and pins. */
void BoardSim::boot() {
    elf_firmware_t image;
    std::memset(&image, 0, sizeof image);
    if (elf_read_firmware(firmware_.c_str(), &image) != 0)
        throw std::runtime_error("cannot read the firmware " + firmware_);
    avr_ = avr_make_mcu_by_name("atmega328p");
    if (avr_ == nullptr) throw std::runtime_error("simavr has no atmega328p");
    avr_init(avr_);
    avr_->frequency = (uint32_t)kFrequency;
    avr_load_firmware(avr_, &image);
    modelTimer1AsTheChip(avr_);

    uint32_t flags = 0;
    avr_ioctl(avr_, AVR_IOCTL_UART_GET_FLAGS('0'), &flags);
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
}

BoardSim::~BoardSim() {
    stop_ = true;
    thread_.join();
    if (master_ >= 0) close(master_);
    close(slave_);
    avr_terminate(avr_);
}

uint64_t BoardSim::cycleDueNow() const { return std::max(cycle(), cycleDue(monotonicSeconds())); }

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

void BoardSim::corruptNext(int count) {
    std::lock_guard<std::mutex> hold(lock_);
    corrupt_ = count;
    corrupting_ = false;
}

void BoardSim::unplug() {
    std::lock_guard<std::mutex> hold(lock_);
    unplugged_ = true;
}

void BoardSim::restart() {
    std::lock_guard<std::mutex> hold(lock_);
    restarting_ = true;
}

double BoardSim::worstLag() const {
    std::lock_guard<std::mutex> hold(lock_);
    return worstLag_;
}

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
    sim->toHost_.push_back(Byte{sim->avr_->cycle, byte});
}

void BoardSim::onXon(avr_irq_t *, uint32_t, void *param) { static_cast<BoardSim *>(param)->inputOpen_ = true; }
void BoardSim::onXoff(avr_irq_t *, uint32_t, void *param) { static_cast<BoardSim *>(param)->inputOpen_ = false; }

void BoardSim::onPin(avr_irq_t *irq, uint32_t value, void *param) {
    BoardSim *sim = static_cast<BoardSim *>(param);
    const int pin = (int)irq->irq, level = (int)(value & 1);
    std::lock_guard<std::mutex> hold(sim->lock_);
    /* the compare unit sets a pin that is high already while a long pulse runs */
    for (auto c = sim->outputs_.rbegin(); c != sim->outputs_.rend(); ++c)
        if (c->pin == pin) {
            if (c->level == level) return;
            break;
        }
    sim->outputs_.push_back(OutputChange{sim->avr_->cycle, pin, level});
}

/* The host's bytes, each due at the cycle of its arrival, into the
 * simulated UART when that cycle comes and while the UART takes them. */
void BoardSim::bridgeInput() {
    uint8_t bytes[256];
    const ssize_t got = read(master_, bytes, sizeof bytes);
    const uint64_t due = std::max<uint64_t>(avr_->cycle, cycleDue(monotonicSeconds()));
    for (ssize_t k = 0; k < got; ++k) toBoard_.push_back(Byte{due, bytes[k]});
    size_t sent = 0;
    while (sent < toBoard_.size() && toBoard_[sent].cycle <= avr_->cycle && inputOpen_)
        avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT),
                      toBoard_[sent++].value);
    toBoard_.erase(toBoard_.begin(), toBoard_.begin() + sent);
}

/* The board's bytes whose cycle is due, to the host.  A full buffer keeps
 * the rest for later, as a simulation catching up after a busy spell hands
 * over many bytes at once; but bytes older than a second, which no one has
 * read, are dropped, as a USB serial port drops what no program reads. */
void BoardSim::bridgeOutput() {
    const uint64_t now = cycleDue(monotonicSeconds());
    const uint64_t stale = (uint64_t)(rate_ * kFrequency);
    size_t sent = 0;
    while (sent < toHost_.size() && toHost_[sent].cycle + stale < now) ++sent;
    while (sent < toHost_.size() && toHost_[sent].cycle <= now) {
        if (write(master_, &toHost_[sent].value, 1) != 1) {
            if (errno != EAGAIN) failed_ = true;
            break;
        }
        ++sent;
    }
    toHost_.erase(toHost_.begin(), toHost_.begin() + sent);
}

void BoardSim::run() {
    while (!stop_) {
        uint64_t end = avr_->cycle + kBatch;
        bool unplug = false, restart = false;
        {
            std::lock_guard<std::mutex> hold(lock_);
            for (; nextChange_ < pending_.size() && pending_[nextChange_].cycle <= avr_->cycle;
                 ++nextChange_) {
                const PinChange &c = pending_[nextChange_];
                avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ('D'), c.pin), c.level);
            }
            /* the batch ends at the next change or byte, so that it lands on its cycle */
            if (nextChange_ < pending_.size() && pending_[nextChange_].cycle < end)
                end = pending_[nextChange_].cycle;
            if (!toBoard_.empty() && toBoard_.front().cycle < end)
                end = std::max(toBoard_.front().cycle, avr_->cycle + 1);
            const double lag = monotonicSeconds() - dueTime(avr_->cycle);
            if (lag > worstLag_) worstLag_ = lag;
            unplug = unplugged_ && master_ >= 0;
            restart = restarting_;
            restarting_ = false;
        }
        if (unplug) {
            close(master_);
            master_ = -1;
        }
        if (restart) {
            /* a new microcontroller, its cycles counting on from the old one's */
            const uint64_t at = avr_->cycle;
            avr_terminate(avr_);
            boot();
            avr_->cycle = at;
            toBoard_.clear();
            continue;
        }
        sleepUntil(dueTime(avr_->cycle));
        if (master_ >= 0) {
            bridgeInput();
            bridgeOutput();
        } else {
            toHost_.clear();
        }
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
