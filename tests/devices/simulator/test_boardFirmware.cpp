/*
 * The board's firmware alone in simavr, on simulated time only: no host,
 * no pseudo-terminal, no pacing, so that an input edge or a command lands
 * on the very cycle a test names, and a case near a lap of the board's
 * 16-bit timer, or a pulse's end, is the same on every run.
 */
#include <gtest/gtest.h>

#include <simavr/avr_ioport.h>
#include <simavr/avr_uart.h>
#include <simavr/sim_avr.h>
#include <simavr/sim_elf.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "boardProtocol.h"
#include "boardSim.h"

namespace {

/* Cycles of a board microsecond, and of a lap of timer 1 (2^16 ticks of half a microsecond). */
const uint64_t kMicrosecond = 16, kLap = 32768 * kMicrosecond;
const int kLick = 4;             /* port D */
const int kValve = 1, kSync = 2; /* port B */

struct Edge {
    uint32_t time; /* board microseconds */
    int line, level;
};

struct PinChange {
    uint64_t cycle;
    int pin, level;
};

class Firmware {
public:
    Firmware() {
        elf_firmware_t image;
        std::memset(&image, 0, sizeof image);
        if (elf_read_firmware(ZELGAN_BOARD_FIRMWARE, &image) != 0)
            throw std::runtime_error("cannot read the firmware " ZELGAN_BOARD_FIRMWARE);
        avr_ = avr_make_mcu_by_name("atmega328p");
        avr_init(avr_);
        avr_->frequency = 16000000;
        avr_load_firmware(avr_, &image);
        boardsim::modelTimer1AsTheChip(avr_);
        uint32_t flags = 0;
        avr_ioctl(avr_, AVR_IOCTL_UART_GET_FLAGS('0'), &flags);
        flags &= ~(AVR_UART_FLAG_STDIO | AVR_UART_FLAG_POLL_SLEEP);
        avr_ioctl(avr_, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
        avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT), onByte, this);
        for (int pin : {kValve, kSync})
            avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ('B'), pin), onPin, this);
        for (int pin = 2; pin <= 6; ++pin) drive(pin, 1);
        boardParserStart(&parser_);
    }
    ~Firmware() { avr_terminate(avr_); }

    uint64_t cycle() const { return avr_->cycle; }

    void runUntil(uint64_t cycle) {
        while (avr_->cycle < cycle) {
            const int state = avr_run(avr_);
            if (state == cpu_Done || state == cpu_Crashed) throw std::runtime_error("the firmware stopped");
        }
    }

    void drive(int pin, int level) { avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ('D'), pin), level); }

    /* A command's bytes into the UART now; simavr hands them on at the line's pace. */
    void send(uint8_t type, const uint8_t *payload) {
        BoardFrame frame = {type, sequence_++, {0}};
        std::memcpy(frame.payload, payload, (size_t)boardPayloadLength(type));
        uint8_t bytes[1 + BOARD_MAX_ENCODED] = {0};
        const size_t count = 1 + boardEncode(&frame, bytes + 1);
        for (size_t k = 0; k < count; ++k)
            avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT), bytes[k]);
    }
    void pulse(int line, uint32_t micros) {
        uint8_t payload[5] = {(uint8_t)line};
        boardPut32(payload + 1, micros);
        send(BOARD_PULSE, payload);
    }

    std::vector<Edge> edges;     /* as the board reported them */
    std::vector<PinChange> pins; /* the outputs' changes */

private:
    static void onByte(avr_irq_t *, uint32_t value, void *param) {
        Firmware *f = static_cast<Firmware *>(param);
        BoardFrame frame;
        if (!boardParserPush(&f->parser_, (uint8_t)value, &frame)) return;
        if (frame.type == BOARD_EDGE)
            f->edges.push_back(Edge{boardGet32(frame.payload), frame.payload[4], frame.payload[5]});
    }
    static void onPin(avr_irq_t *irq, uint32_t value, void *param) {
        Firmware *f = static_cast<Firmware *>(param);
        const int pin = (int)irq->irq, level = (int)(value & 1);
        for (auto c = f->pins.rbegin(); c != f->pins.rend(); ++c)
            if (c->pin == pin) {
                if (c->level == level) return;
                break;
            }
        f->pins.push_back(PinChange{f->avr_->cycle, pin, level});
    }

    avr_t *avr_ = nullptr;
    BoardParser parser_;
    uint8_t sequence_ = 0;
};

/* The cycle at which the board's clock read zero, from one lick edge driven
 * on a known cycle: the edge's stamp is a few microseconds late. */
uint64_t clockOrigin(Firmware &f) {
    f.runUntil(2 * kLap);
    const uint64_t at = f.cycle();
    f.drive(kLick, 0);
    f.runUntil(at + 1000 * kMicrosecond);
    f.drive(kLick, 1);
    f.runUntil(at + 2000 * kMicrosecond);
    if (f.edges.empty()) throw std::runtime_error("no lick edge");
    return at - (uint64_t)f.edges[0].time * kMicrosecond;
}

/* The changes of a line, as they were, and as the board reported them:
 * each reported once, its stamp from `earliest` to `latest` microseconds
 * after the change. */
void expectReported(const Firmware &f, int line, const std::vector<PinChange> &changes, uint64_t origin,
                    double earliest, double latest) {
    std::vector<Edge> edges;
    for (const Edge &e : f.edges)
        if (e.line == line) edges.push_back(e);
    ASSERT_EQ(edges.size(), changes.size()) << "line " << line;
    for (size_t k = 0; k < changes.size(); ++k) {
        EXPECT_EQ(edges[k].level, changes[k].level) << "line " << line << " change " << k;
        const double late = (double)edges[k].time - (double)(changes[k].cycle - origin) / kMicrosecond;
        EXPECT_TRUE(late >= earliest && late <= latest)
            << "line " << line << " change " << k << " stamped " << late << " us after it, "
            << (changes[k].cycle - origin) % kLap << " cycles into its lap";
    }
}

/* An output's changes: the board stamps them as it makes them. */
void expectOutputReported(const Firmware &f, int pin, int line, uint64_t origin) {
    std::vector<PinChange> changes;
    for (const PinChange &c : f.pins)
        if (c.pin == pin) changes.push_back(c);
    expectReported(f, line, changes, origin, -8, 8);
}

/* Lick edges: stamped on entering their interrupt, a few microseconds
 * after the pin, some tens where other interrupts ran first. */
void expectLicksReported(const Firmware &f, const std::vector<PinChange> &licks, uint64_t origin) {
    expectReported(f, BOARD_LICK, licks, origin, -2, 40);
}

/* A fresh board, its clock's origin found, nothing recorded yet. */
class BoardFirmware : public ::testing::Test {
protected:
    Firmware f;
    const uint64_t origin = clockOrigin(f);
    std::vector<PinChange> licks; /* as driven */

    void SetUp() override {
        f.pins.clear();
        f.edges.clear();
    }
    void lick(int level) {
        licks.push_back({f.cycle(), kLick, level});
        f.drive(kLick, level);
    }
};

/* Lick edges about the timer's laps' ends, one a lap, a few cycles
 * further on each time, so that the stamp's reading of the timer falls on
 * every cycle there: each stamp lies within its interrupt's microseconds
 * after the pin changed, never a lap off. */
TEST_F(BoardFirmware, InputEdgesAboutTheTimersLapKeepTheirLap) {
    for (int k = 0; k < 200; ++k) {
        f.runUntil(origin + (uint64_t)(k + 4) * kLap - 300 + (uint64_t)(3 * k));
        lick(k % 2);
    }
    f.runUntil(f.cycle() + 2000 * kMicrosecond);
    expectLicksReported(f, licks, origin);
}

/* A sync pulse a frame, at every phase of the timer's lap, and a lick
 * after each: each pulse rises and falls once and lasts its length (no
 * lap's start leaves the line high or cuts a pulse short), and every
 * edge's stamp keeps its lap (no overflow is lost as a pulse begins). */
TEST_F(BoardFirmware, PulsesAtEveryPhaseOfTheLapLastTheirLengthAndLoseNoLap) {
    uint64_t at = f.cycle();
    for (int k = 0; k < 2000; ++k) {
        at += 53000 + (uint64_t)(k * 7919) % 9000;
        f.runUntil(at);
        f.pulse(BOARD_SYNC, 20);
        f.runUntil(at + 20000);
        lick(k % 2);
    }
    f.runUntil(at + 100000);
    uint64_t rise = 0;
    int pulses = 0;
    for (const PinChange &c : f.pins) {
        if (c.level) {
            rise = c.cycle;
            continue;
        }
        ++pulses;
        EXPECT_NEAR((double)(c.cycle - rise) / kMicrosecond, 20, 2.5)
            << "from " << (rise - origin) % kLap << " cycles into its lap";
    }
    EXPECT_EQ(pulses, 2000);
    expectOutputReported(f, kSync, BOARD_SYNC, origin);
    expectLicksReported(f, licks, origin);
}

/* A pulse sent as the last one ends, on every cycle about its end: where
 * the end's interrupt has not run when the command is obeyed, the board
 * still reports the pulse's fall and the next one's rise as the line
 * showed them, rather than one pulse joined from the two.  (simavr passes
 * a byte in some 21 us: the first pulse outlasts the second command's
 * bytes.) */
TEST_F(BoardFirmware, APulseSentAsTheLastEndsIsReportedAsTheLineShowsIt) {
    const uint64_t length = 1000 * kMicrosecond;
    for (int k = 0; k < 900; ++k) {
        const uint64_t sent = f.cycle();
        const size_t before = f.pins.size();
        f.pulse(BOARD_SYNC, 1000);
        while (f.pins.size() == before) f.runUntil(f.cycle() + 16);
        /* the second command takes as long to reach the board as the first */
        const uint64_t latency = f.pins.back().cycle - sent;
        f.runUntil(f.pins.back().cycle + length - latency - 450 + (uint64_t)k);
        f.pulse(BOARD_SYNC, 20);
        f.runUntil(f.cycle() + 2 * length);
    }
    f.runUntil(f.cycle() + 100000 * kMicrosecond);
    expectOutputReported(f, kSync, BOARD_SYNC, origin);
}

/* Valve pulses longer than the timer's lap: some whose first match comes
 * a few ticks after the start, while the pulse is still being set up,
 * and one with sync pulses writing the other compare register all along.
 * Each lasts its length to the microsecond. */
TEST_F(BoardFirmware, PulsesLongerThanALapLastTheirLength) {
    std::vector<uint32_t> lengths = {50000, 65536, 65537, 100000, 32768};
    for (uint32_t k = 1; k <= 12; ++k) lengths.push_back(32768 + k);
    for (uint32_t length : lengths) {
        f.pins.clear();
        f.edges.clear();
        const uint64_t start = f.cycle() + 7777;
        f.runUntil(start);
        f.pulse(BOARD_VALVE, length);
        for (uint64_t t = start + 3000; t < start + length * kMicrosecond; t += 111111) {
            f.runUntil(t);
            f.pulse(BOARD_SYNC, 20);
        }
        f.runUntil(start + (length + 2000) * kMicrosecond);
        std::vector<PinChange> valve;
        for (const PinChange &c : f.pins)
            if (c.pin == kValve) valve.push_back(c);
        ASSERT_EQ(valve.size(), 2u) << "pulse of " << length << " us";
        EXPECT_NEAR((double)(valve[1].cycle - valve[0].cycle) / kMicrosecond, length, 2.5) << "pulse of " << length << " us";
        expectOutputReported(f, kValve, BOARD_VALVE, origin);
    }
}

}  // namespace
