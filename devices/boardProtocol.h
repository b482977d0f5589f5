/*
 * The byte protocol between the rig's I/O board (firmware/) and the host
 * (zelganBoard): pure functions on bytes, compiled into both, so that the
 * two sides cannot drift apart.
 *
 * A frame on the wire is a body, COBS-encoded so that it holds no zero
 * byte, followed by one zero byte that ends it:
 *
 *   body = type (1 byte) | sequence (1) | payload (fixed per type) | CRC-16 (2)
 *
 * The CRC is CRC-16/CCITT-FALSE (polynomial 0x1021, start 0xFFFF) over type,
 * sequence and payload, stored low byte first, as are all multi-byte fields.
 * Each side numbers the frames it sends, one sequence for all types, modulo
 * 256, so that the receiver can count the frames it lost.  A receiver takes
 * the bytes between two zero bytes as one frame and keeps it only when it
 * decodes, has the length its type gives and its CRC matches: a corrupt or
 * lost byte costs the frame it falls in (two where it hits a zero byte),
 * and the next zero byte puts the receiver back in step.  Zero bytes in a
 * row are no frame: the host sends one before each command, so that a
 * board just started, still out of step, takes the command.
 *
 * Times are the board's microsecond clock, 32 bits, wrapping every 71.6
 * minutes; the host unwraps them.
 */
#ifndef ZELGAN_BOARD_PROTOCOL_H
#define ZELGAN_BOARD_PROTOCOL_H

#include <stddef.h>
#include <stdint.h>

/* Frame types and their payloads. */
enum BoardFrameType {
    /* board to host */
    BOARD_REPORT = 1, /* time u32, encoder position i32, edges dropped u8, encoder faults u8 */
    BOARD_EDGE = 2,   /* time u32, line u8, level u8: an input or output changed */
    BOARD_PONG = 3,   /* ping id u8, time u32 the ping's last byte arrived */
    BOARD_HELLO = 4,  /* protocol version u8: the board has just started */
    /* host to board */
    BOARD_PING = 16,  /* ping id u8 */
    BOARD_PULSE = 17, /* line u8, length in microseconds u32 */
    BOARD_LEVEL = 18  /* line u8, level u8 */
};

/* The board's lines, as EDGE, PULSE and LEVEL frames number them. */
enum BoardLine {
    BOARD_LICK = 0,
    BOARD_BEAM = 1,
    BOARD_PHOTODIODE = 2,
    BOARD_VALVE = 3,
    BOARD_SYNC = 4
};
#define BOARD_FIRST_OUTPUT BOARD_VALVE
#define BOARD_LINE_COUNT 5

/* The protocol's version, which HELLO frames carry. */
#define BOARD_PROTOCOL_VERSION 1

/* Pulses shorter than this cannot be timed by the board's compare unit. */
#define BOARD_MIN_PULSE_US 20

#define BOARD_MAX_PAYLOAD 10
#define BOARD_MAX_BODY (2 + BOARD_MAX_PAYLOAD + 2)
/* COBS adds one byte per 254 and the zero byte ends the frame. */
#define BOARD_MAX_ENCODED (BOARD_MAX_BODY + 2)

struct BoardFrame {
    uint8_t type;
    uint8_t sequence;
    uint8_t payload[BOARD_MAX_PAYLOAD];
};

/* The payload length of a frame type; -1 for a type the protocol lacks. */
int boardPayloadLength(uint8_t type);

uint16_t boardCrc16(const uint8_t *data, size_t count);

/* Writes the frame's bytes, the ending zero included, to `out` (room for
 * BOARD_MAX_ENCODED) and returns their count; 0 for a type the protocol lacks. */
size_t boardEncode(const BoardFrame *frame, uint8_t *out);

/* A receiver's state between bytes.  It starts out of step: the bytes
 * before the first zero byte are the tail of a frame it missed. */
struct BoardParser {
    uint8_t chunk[BOARD_MAX_ENCODED];
    uint8_t length;
    uint8_t overflowed; /* more bytes than any frame has since the last zero */
    uint8_t inStep;
    uint32_t corrupt; /* chunks that were no frame, since the start */
};

void boardParserStart(BoardParser *parser);

/* Takes one received byte; true when it ended a valid frame, now in *frame. */
bool boardParserPush(BoardParser *parser, uint8_t byte, BoardFrame *frame);

static inline void boardPut16(uint8_t *p, uint16_t v) {
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}
static inline void boardPut32(uint8_t *p, uint32_t v) {
    boardPut16(p, (uint16_t)v);
    boardPut16(p + 2, (uint16_t)(v >> 16));
}
static inline uint16_t boardGet16(const uint8_t *p) { return (uint16_t)(p[0] | (p[1] << 8)); }
static inline uint32_t boardGet32(const uint8_t *p) {
    return (uint32_t)boardGet16(p) | ((uint32_t)boardGet16(p + 2) << 16);
}

#endif
