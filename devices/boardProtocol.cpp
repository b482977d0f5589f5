/*
 * Framing, checksum and parsing of the board protocol (boardProtocol.h).
 * Plain C++ without the standard library, for the board's compiler too.
 */
#include "boardProtocol.h"

int boardPayloadLength(uint8_t type) {
    switch (type) {
        case BOARD_REPORT: return 10;
        case BOARD_EDGE: return 6;
        case BOARD_PONG: return 5;
        case BOARD_HELLO: return 1;
        case BOARD_PING: return 1;
        case BOARD_PULSE: return 5;
        case BOARD_LEVEL: return 2;
        default: return -1;
    }
}

uint16_t boardCrc16(const uint8_t *data, size_t count) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < count; ++i) {
        crc ^= (uint16_t)(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? (uint16_t)((crc << 1) ^ 0x1021) : (uint16_t)(crc << 1);
    }
    return crc;
}

size_t boardEncode(const BoardFrame *frame, uint8_t *out) {
    const int payload = boardPayloadLength(frame->type);
    if (payload < 0) return 0;
    uint8_t body[BOARD_MAX_BODY];
    body[0] = frame->type;
    body[1] = frame->sequence;
    for (int i = 0; i < payload; ++i) body[2 + i] = frame->payload[i];
    const size_t length = 2 + (size_t)payload;
    boardPut16(body + length, boardCrc16(body, length));

    /* COBS: each zero of the body, and its end, becomes the distance to it
     * from the code byte before; bodies stay far below 254 bytes. */
    size_t codeAt = 0, n = 1;
    for (size_t i = 0; i < length + 2; ++i) {
        if (body[i] == 0) {
            out[codeAt] = (uint8_t)(n - codeAt);
            codeAt = n++;
        } else {
            out[n++] = body[i];
        }
    }
    out[codeAt] = (uint8_t)(n - codeAt);
    out[n++] = 0;
    return n;
}

void boardParserStart(BoardParser *parser) {
    parser->length = 0;
    parser->overflowed = 0;
    parser->inStep = 0;
    parser->corrupt = 0;
}

/* The body COBS-encoded in `chunk` (no zero byte in it) into `body`, or -1
 * where the codes point past the chunk or the body would not fit. */
static int cobsDecode(const uint8_t *chunk, size_t length, uint8_t *body) {
    size_t n = 0, i = 0;
    while (i < length) {
        const size_t code = chunk[i++];
        if (code - 1 > length - i) return -1;
        for (size_t k = 1; k < code; ++k) {
            if (n == BOARD_MAX_BODY) return -1;
            body[n++] = chunk[i++];
        }
        if (code < 0xFF && i < length) {
            if (n == BOARD_MAX_BODY) return -1;
            body[n++] = 0;
        }
    }
    return (int)n;
}

static bool decodeFrame(const uint8_t *chunk, size_t length, BoardFrame *frame) {
    uint8_t body[BOARD_MAX_BODY];
    const int n = cobsDecode(chunk, length, body);
    if (n < 4) return false;
    const int payload = boardPayloadLength(body[0]);
    if (payload < 0 || n != payload + 4) return false;
    if (boardGet16(body + n - 2) != boardCrc16(body, (size_t)n - 2)) return false;
    frame->type = body[0];
    frame->sequence = body[1];
    for (int i = 0; i < payload; ++i) frame->payload[i] = body[2 + i];
    return true;
}

bool boardParserPush(BoardParser *parser, uint8_t byte, BoardFrame *frame) {
    if (byte != 0) {
        if (parser->length < BOARD_MAX_ENCODED)
            parser->chunk[parser->length++] = byte;
        else
            parser->overflowed = 1;
        return false;
    }
    const bool hadBytes = parser->length > 0 || parser->overflowed;
    const bool inStep = parser->inStep;
    const bool valid = hadBytes && !parser->overflowed &&
                       decodeFrame(parser->chunk, parser->length, frame);
    parser->length = 0;
    parser->overflowed = 0;
    parser->inStep = 1;
    /* zero bytes in a row are no frame, and what came before the first one
     * was the tail of a frame sent before we listened */
    if (hadBytes && !valid && inStep) parser->corrupt++;
    return valid;
}
