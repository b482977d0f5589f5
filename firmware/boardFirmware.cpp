/*
 * Firmware of the rig's I/O board: an ATmega328P at 16 MHz (Arduino Uno or
 * Nano class), bare avr-libc, talking the protocol of
 * devices/boardProtocol.h over its UART at 1,000,000 baud (exact at 16 MHz).
 *
 *   D2, D3   rotary encoder channels A and B: every edge of both counted
 *   D4       lick sensor     \
 *   D5       beam break       > every edge time-stamped
 *   D6       photodiode      /
 *   D9       valve           \ pulses of a requested length, or levels
 *   D10      sync TTL        /
 *
 * Inputs have the internal pull-up on, so open-collector sensors need no
 * resistor.  Timer 1 is the clock: 2 ticks a microsecond, extended to 32
 * bits of microseconds by adding up its laps.  Timer 2 asks for a report
 * every millisecond.
 *
 * ./zelgan build leaves build/firmware/boardFirmware.hex; the board's own
 * loader takes it over USB (avrdude, Debian's package of that name):
 *
 *   avrdude -p atmega328p -c arduino -P /dev/ttyACM0 -b 115200 -D  *           -U flash:w:build/firmware/boardFirmware.hex:i
 *
 * (-b 57600 for a Nano with the old loader; COM3 and the like on Windows).
 */
#include <avr/interrupt.h>
#include <avr/io.h>

#include "boardProtocol.h"

namespace {

const uint8_t kEncoderMask = _BV(PD2) | _BV(PD3);
const uint8_t kInputShift = PD4; /* lick, beam, photodiode on PD4 ... PD6 */
const uint8_t kInputMask = _BV(PD4) | _BV(PD5) | _BV(PD6);
const uint8_t kOutputPin[2] = {_BV(PB1), _BV(PB2)}; /* valve, sync */

/* ---- the clock ---- */

/* Microseconds at the start of timer 1's lap, a lap (2^16 ticks) added at
 * each overflow: an addition, where a product of the overflows would cost
 * every time stamp a loop of shifts, and every interrupt after it the wait. */
const uint32_t kLapMicros = 32768;
volatile uint32_t lapStart;

ISR(TIMER1_OVF_vect) { lapStart += kLapMicros; }

struct Reading {
    uint32_t lapStart;
    uint16_t count;
};

/* Timer 1's count and its lap's start together; interrupts must be off. */
Reading readTimer() {
    const uint16_t count = TCNT1;
    uint32_t start = lapStart;
    /* an overflow not yet counted, when the count read was after it */
    if ((TIFR1 & _BV(TOV1)) && count < 0x8000) start += kLapMicros;
    return Reading{start, count};
}

uint32_t microsOf(Reading r) { return r.lapStart + r.count / 2; }

/* Microseconds, wrapping at 2^32; interrupts must be off. */
uint32_t microsNow() { return microsOf(readTimer()); }

/* ---- edges waiting to be sent: filled by interrupts, emptied by the main loop ---- */

struct Edge {
    uint32_t time;
    uint8_t line;
    uint8_t level;
};
const uint8_t kEdgeSlots = 32; /* a power of two */
Edge edges[kEdgeSlots];
volatile uint8_t edgeHead, edgeTail;
volatile uint8_t edgesDropped;

/* Interrupts must be off. */
void queueEdge(uint32_t time, uint8_t line, uint8_t level) {
    const uint8_t next = (edgeHead + 1) & (kEdgeSlots - 1);
    if (next == edgeTail) {
        edgesDropped++;
        return;
    }
    edges[edgeHead] = Edge{time, line, level};
    edgeHead = next;
}

/* ---- the encoder ---- */

volatile int32_t position;
volatile uint8_t encoderFaults; /* transitions that skipped a state: steps lost */
uint8_t encoderState;

/* The step of a transition between the channels' states (B << 1 | A),
 * indexed by old << 2 | new: A leading B counts up. */
const int8_t kStep[16] = {0, 1, -1, 0, -1, 0, 0, 1, 1, 0, 0, -1, 0, -1, 1, 0};

ISR(INT0_vect) {
    const uint8_t state = (PIND & kEncoderMask) >> PD2;
    const int8_t step = kStep[(encoderState << 2) | state];
    if (step != 0)
        position += step;
    else if (state != encoderState)
        encoderFaults++;
    encoderState = state;
}
ISR(INT1_vect, ISR_ALIASOF(INT0_vect));

/* ---- the time-stamped inputs ---- */

uint8_t inputLevels;

ISR(PCINT2_vect) {
    const uint32_t time = microsNow();
    const uint8_t levels = PIND & kInputMask;
    const uint8_t changed = levels ^ inputLevels;
    inputLevels = levels;
    for (uint8_t line = 0; line < 3; ++line) {
        const uint8_t bit = _BV(kInputShift + line);
        if (changed & bit) queueEdge(time, line, (levels & bit) ? 1 : 0);
    }
}

/* ---- the outputs ---- */

/* A pulse's end is timed by timer 1's compare unit, which clears the pin
 * at the exact tick (OC1A is D9, OC1B is D10); its interrupt only tidies up
 * after it.  A pulse longer than the 16-bit timer's lap lets the low bits
 * of its end match (length - 1) >> 16 times first, the pin left to its
 * port bit until the last lap arms the unit. */
const uint8_t kCompareNormal = 0, kCompareClear = 2, kCompareSet = 3;
volatile uint16_t pulseLaps[2];
uint32_t pulseEnd[2]; /* microseconds */

uint8_t compareShift(uint8_t output) { return output == 0 ? COM1A0 : COM1B0; }
uint8_t compareInterrupt(uint8_t output) { return output == 0 ? _BV(OCIE1A) : _BV(OCIE1B); }

void setCompareMode(uint8_t output, uint8_t mode) {
    TCCR1A = (uint8_t)((TCCR1A & ~(3 << compareShift(output))) | (mode << compareShift(output)));
}

/* Sets an output's port bit and queues its edge, where it changed;
 * interrupts must be off.  The time is read right after the pin is written. */
void setOutput(uint8_t output, uint8_t level) {
    const bool high = (PORTB & kOutputPin[output]) != 0;
    if (level)
        PORTB |= kOutputPin[output];
    else
        PORTB &= ~kOutputPin[output];
    const Reading now = readTimer();
    if (high != (level != 0)) queueEdge(microsOf(now), BOARD_FIRST_OUTPUT + output, level);
}

/* Hands the high pin to the compare unit, to clear at the next match. */
void armPulseEnd(uint8_t output) {
    /* the unit's own latch high first, as the pin is, so that the pin never dips */
    setCompareMode(output, kCompareSet);
    TCCR1C = output == 0 ? _BV(FOC1A) : _BV(FOC1B);
    setCompareMode(output, kCompareClear);
}

uint8_t compareFlag(uint8_t output) { return output == 0 ? _BV(OCF1A) : _BV(OCF1B); }

/* A pulse whose end's match has come: its port bit is cleared while the
 * unit still holds the pin low, then the pin is left to it. */
void endPulse(uint8_t output) {
    PORTB &= ~kOutputPin[output];
    TIMSK1 &= ~compareInterrupt(output);
    setCompareMode(output, kCompareNormal);
    queueEdge(pulseEnd[output], BOARD_FIRST_OUTPUT + output, 0);
}

/* Ticks before a pulse's end within which stopping it waits for the
 * match: more than the few that handing the pin back takes, so that the
 * match never comes half-way through, where it would pull the pin low
 * for a moment nobody sees. */
const uint16_t kEndGuard = 16; /* 8 us */

/* Ends a running pulse, leaving the pin to its port bit; interrupts must
 * be off.  A pulse whose end has matched, while interrupts were off or in
 * the few ticks of waiting, ends as its interrupt would have ended it,
 * its fall reported: a pulse started now rises as one of its own. */
void stopPulse(uint8_t output) {
    if (!(TIMSK1 & compareInterrupt(output))) return;
    if (pulseLaps[output] == 0) {
        const uint16_t end = output == 0 ? OCR1A : OCR1B;
        while (!(TIFR1 & compareFlag(output)) && (uint16_t)(end - TCNT1) <= kEndGuard) {
        }
        if (TIFR1 & compareFlag(output)) {
            TIFR1 = compareFlag(output);
            endPulse(output);
            return;
        }
    }
    TIMSK1 &= ~compareInterrupt(output);
    setCompareMode(output, kCompareNormal);
}

void pulseMatch(uint8_t output) {
    if (pulseLaps[output] > 0) {
        if (--pulseLaps[output] == 0) armPulseEnd(output);
        return;
    }
    endPulse(output);
}

/* Interrupts must be off.  The compare unit is set within a few ticks of
 * the pin's rise, before anything else, so that the shortest pulse's end
 * is still ahead of the count. */
void startPulse(uint8_t output, uint32_t lengthUs) {
    stopPulse(output);
    const bool wasHigh = (PORTB & kOutputPin[output]) != 0;
    PORTB |= kOutputPin[output];
    const Reading start = readTimer();
    const uint32_t length = lengthUs * 2; /* ticks */
    const uint16_t end = (uint16_t)(start.count + length);
    if (output == 0)
        OCR1A = end;
    else
        OCR1B = end;
    uint16_t laps = (uint16_t)((length - 1) >> 16);
    if (laps == 0) armPulseEnd(output);
    TIFR1 = compareFlag(output);
    /* A longer pulse's first match comes (length - 1) % 2^16 + 1 ticks on,
     * which may be a few ticks: where it passed before its flag was
     * cleared, it is counted here, or the pulse would end a lap late.  The
     * count is read before the flag, so that a match between the two is
     * left to the interrupt. */
    if (laps > 0) {
        const uint16_t elapsed = (uint16_t)(TCNT1 - start.count);
        const uint16_t first = (uint16_t)(length - 1) + 1u; /* 0 stands for a whole lap */
        if (!(TIFR1 & compareFlag(output)) && first != 0 && elapsed >= first && --laps == 0)
            armPulseEnd(output);
    }
    TIMSK1 |= compareInterrupt(output);
    pulseLaps[output] = laps;
    pulseEnd[output] = microsOf(start) + lengthUs;
    if (!wasHigh) queueEdge(microsOf(start), BOARD_FIRST_OUTPUT + output, 1);
}

ISR(TIMER1_COMPA_vect) { pulseMatch(0); }
ISR(TIMER1_COMPB_vect) { pulseMatch(1); }

/* ---- reports ---- */

volatile uint8_t reportDue;
volatile uint32_t reportTime;
volatile int32_t reportPosition;

ISR(TIMER2_COMPA_vect) {
    reportTime = microsNow();
    reportPosition = position;
    reportDue = 1;
}

/* ---- the UART: bytes through rings, sent and received by interrupts ---- */

const uint8_t kReceiveSlots = 64, kSendSlots = 128, kPingSlots = 8; /* powers of two */
uint8_t received[kReceiveSlots];
volatile uint8_t receiveHead, receiveTail;
uint8_t sendRing[kSendSlots];
volatile uint8_t sendHead, sendTail;
/* When each zero byte (a frame's end) arrived: a ping's time. */
uint32_t frameEnds[kPingSlots];
volatile uint8_t frameEndHead, frameEndTail;

ISR(USART_RX_vect) {
    const uint8_t byte = UDR0;
    /* timed only where it ends a frame, which keeps the other bytes short */
    const uint32_t time = byte == 0 ? microsNow() : 0;
    const uint8_t next = (receiveHead + 1) & (kReceiveSlots - 1);
    if (next == receiveTail) return; /* lost: the frame it belongs to fails its check */
    received[receiveHead] = byte;
    receiveHead = next;
    if (byte == 0) {
        frameEnds[frameEndHead] = time;
        frameEndHead = (frameEndHead + 1) & (kPingSlots - 1);
    }
}

ISR(USART_UDRE_vect) {
    if (sendHead == sendTail) {
        UCSR0B &= ~_BV(UDRIE0);
        return;
    }
    UDR0 = sendRing[sendTail];
    sendTail = (sendTail + 1) & (kSendSlots - 1);
}

uint8_t sendRoom() { return (uint8_t)(sendTail - sendHead - 1) & (kSendSlots - 1); }

uint8_t sequence;

/* Queues a frame whole, or not at all where the ring lacks room; either
 * way it takes a sequence number, so that the host counts it as lost. */
bool send(uint8_t type, const uint8_t *payload) {
    BoardFrame frame;
    frame.type = type;
    frame.sequence = sequence++;
    for (int i = 0; i < boardPayloadLength(type); ++i) frame.payload[i] = payload[i];
    uint8_t bytes[BOARD_MAX_ENCODED];
    const uint8_t count = (uint8_t)boardEncode(&frame, bytes);
    if (count > sendRoom()) return false;
    for (uint8_t i = 0; i < count; ++i) {
        sendRing[sendHead] = bytes[i];
        sendHead = (sendHead + 1) & (kSendSlots - 1);
    }
    UCSR0B |= _BV(UDRIE0);
    return true;
}

/* ---- the main loop ---- */

void sendReport() {
    cli();
    const uint32_t time = reportTime;
    const int32_t at = reportPosition;
    reportDue = 0;
    const uint8_t dropped = edgesDropped, faults = encoderFaults;
    sei();
    uint8_t payload[10];
    boardPut32(payload, time);
    boardPut32(payload + 4, (uint32_t)at);
    payload[8] = dropped;
    payload[9] = faults;
    send(BOARD_REPORT, payload);
}

void sendEdges() {
    while (edgeTail != edgeHead && sendRoom() >= BOARD_MAX_ENCODED) {
        const Edge edge = edges[edgeTail]; /* the interrupts write the head's slot only */
        uint8_t payload[6];
        boardPut32(payload, edge.time);
        payload[4] = edge.line;
        payload[5] = edge.level;
        send(BOARD_EDGE, payload);
        edgeTail = (edgeTail + 1) & (kEdgeSlots - 1);
    }
}

void obey(const BoardFrame &command, uint32_t arrival) {
    const uint8_t *p = command.payload;
    if (command.type == BOARD_PING) {
        uint8_t payload[5];
        payload[0] = p[0];
        boardPut32(payload + 1, arrival);
        send(BOARD_PONG, payload);
        return;
    }
    const uint8_t line = p[0];
    if (line < BOARD_FIRST_OUTPUT || line >= BOARD_LINE_COUNT) return;
    const uint8_t output = line - BOARD_FIRST_OUTPUT;
    cli();
    if (command.type == BOARD_PULSE) {
        const uint32_t length = boardGet32(p + 1);
        if (length >= BOARD_MIN_PULSE_US && length < 0x80000000u) startPulse(output, length);
    } else if (command.type == BOARD_LEVEL) {
        stopPulse(output); /* a level ends a running pulse */
        setOutput(output, p[1] != 0);
    }
    sei();
}

BoardParser parser;

void readCommands() {
    while (receiveTail != receiveHead) {
        const uint8_t byte = received[receiveTail];
        receiveTail = (receiveTail + 1) & (kReceiveSlots - 1);
        uint32_t arrival = 0;
        if (byte == 0) {
            arrival = frameEnds[frameEndTail];
            frameEndTail = (frameEndTail + 1) & (kPingSlots - 1);
        }
        BoardFrame command;
        if (boardParserPush(&parser, byte, &command)) obey(command, arrival);
    }
}

void setUp() {
    DDRB |= kOutputPin[0] | kOutputPin[1];
    PORTD |= kEncoderMask | kInputMask; /* pull-ups */
    encoderState = (PIND & kEncoderMask) >> PD2;
    inputLevels = PIND & kInputMask;

    TCCR1A = 0;
    TCCR1B = _BV(CS11); /* 16 MHz / 8 */
    TIMSK1 = _BV(TOIE1);

    TCCR2A = _BV(WGM21); /* clear on compare: 16 MHz / 64 / 250 = 1 kHz */
    TCCR2B = _BV(CS22);
    OCR2A = 249;
    TIMSK2 = _BV(OCIE2A);

    EICRA = _BV(ISC00) | _BV(ISC10); /* any edge of either channel */
    EIMSK = _BV(INT0) | _BV(INT1);
    PCMSK2 = kInputMask;
    PCICR = _BV(PCIE2);

    UCSR0A = _BV(U2X0);
    UBRR0 = 1; /* 16 MHz / (8 * (1 + 1)) = 1,000,000 baud */
    UCSR0B = _BV(RXEN0) | _BV(TXEN0) | _BV(RXCIE0);
    UCSR0C = _BV(UCSZ01) | _BV(UCSZ00); /* 8 data bits, no parity, 1 stop bit */

    boardParserStart(&parser);
}

}  // namespace

int main() {
    setUp();
    sei();
    /* a zero byte ends whatever frame a reset cut short, so that the
     * greeting reaches the host whole */
    sendRing[sendHead] = 0;
    sendHead = 1;
    const uint8_t version = BOARD_PROTOCOL_VERSION;
    send(BOARD_HELLO, &version);
    for (;;) {
        if (reportDue) sendReport();
        sendEdges();
        readCommands();
    }
}
