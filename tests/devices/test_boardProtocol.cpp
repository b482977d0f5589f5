/* The board protocol's framing, checksum and parser (devices/boardProtocol.h),
 * on streams whole, corrupted, cut and random. */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "boardProtocol.h"

namespace {

const uint8_t kTypes[] = {BOARD_REPORT, BOARD_EDGE, BOARD_PONG,  BOARD_HELLO,
                          BOARD_PING,   BOARD_PULSE, BOARD_LEVEL};

bool sameFrame(const BoardFrame &a, const BoardFrame &b) {
    return a.type == b.type && a.sequence == b.sequence &&
           std::memcmp(a.payload, b.payload, (size_t)boardPayloadLength(a.type)) == 0;
}

/* Frames of every type, payloads drawn from bytes rich in 0 and 0xFF. */
std::vector<BoardFrame> someFrames(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    const uint8_t bytes[] = {0, 0, 0xFF, 1, 0x7F, 0x80};
    std::vector<BoardFrame> frames(count);
    for (size_t k = 0; k < count; ++k) {
        BoardFrame &f = frames[k];
        f.type = kTypes[random() % sizeof kTypes];
        f.sequence = (uint8_t)k;
        for (uint8_t &b : f.payload) b = random() % 2 ? bytes[random() % sizeof bytes] : (uint8_t)random();
    }
    return frames;
}

struct Stream {
    std::vector<uint8_t> bytes;
    std::vector<size_t> ends; /* one past each frame's zero byte */
};

Stream encodeAll(const std::vector<BoardFrame> &frames) {
    Stream s;
    for (const BoardFrame &f : frames) {
        uint8_t out[BOARD_MAX_ENCODED];
        const size_t n = boardEncode(&f, out);
        s.bytes.insert(s.bytes.end(), out, out + n);
        s.ends.push_back(s.bytes.size());
    }
    return s;
}

std::vector<BoardFrame> parseAll(const std::vector<uint8_t> &bytes, uint32_t *corrupt = nullptr) {
    BoardParser parser;
    boardParserStart(&parser);
    parser.inStep = 1; /* the stream starts at a frame's start */
    std::vector<BoardFrame> frames;
    BoardFrame f;
    for (uint8_t b : bytes)
        if (boardParserPush(&parser, b, &f)) frames.push_back(f);
    if (corrupt != nullptr) *corrupt = parser.corrupt;
    return frames;
}

/* The frames of `sent` that `got` holds, in order: the indices missing. */
std::vector<size_t> missing(const std::vector<BoardFrame> &sent, const std::vector<BoardFrame> &got) {
    std::vector<size_t> gone;
    size_t j = 0;
    for (size_t k = 0; k < sent.size(); ++k) {
        if (j < got.size() && sameFrame(sent[k], got[j]))
            ++j;
        else
            gone.push_back(k);
    }
    EXPECT_EQ(j, got.size()) << "a frame came that was never sent";
    return gone;
}

TEST(BoardProtocol, ChecksumIsCrc16CcittFalse) {
    const char *text = "123456789";
    EXPECT_EQ(boardCrc16((const uint8_t *)text, 9), 0x29B1);
    EXPECT_EQ(boardCrc16(nullptr, 0), 0xFFFF);
}

TEST(BoardProtocol, FramesComeBackWholeWithOneZeroByteAtTheEnd) {
    const std::vector<BoardFrame> frames = someFrames(2000, 1);
    const Stream s = encodeAll(frames);
    size_t start = 0;
    for (size_t end : s.ends) {
        ASSERT_LE(end - start, (size_t)BOARD_MAX_ENCODED);
        for (size_t i = start; i + 1 < end; ++i) ASSERT_NE(s.bytes[i], 0) << "byte " << i;
        ASSERT_EQ(s.bytes[end - 1], 0);
        start = end;
    }
    uint32_t corrupt = 1;
    const std::vector<BoardFrame> got = parseAll(s.bytes, &corrupt);
    EXPECT_TRUE(missing(frames, got).empty());
    EXPECT_EQ(got.size(), frames.size());
    EXPECT_EQ(corrupt, 0u);
}

TEST(BoardProtocol, UnknownTypesAreNeitherSentNorTaken) {
    BoardFrame f = {99, 0, {0}};
    uint8_t out[BOARD_MAX_ENCODED];
    EXPECT_EQ(boardEncode(&f, out), 0u);
    EXPECT_EQ(boardPayloadLength(0), -1);
}

TEST(BoardProtocol, ParserStartsAtTheFirstZeroByteAndSkipsEmptyFrames) {
    const std::vector<BoardFrame> frames = someFrames(3, 2);
    Stream s = encodeAll(frames);
    /* the tail of a frame sent before the receiver listened, then idle zeros */
    std::vector<uint8_t> bytes = {7, 9, 0x33, 0, 0, 0};
    bytes.insert(bytes.end(), s.bytes.begin(), s.bytes.end());
    BoardParser parser;
    boardParserStart(&parser);
    BoardFrame f;
    size_t count = 0;
    for (uint8_t b : bytes) count += boardParserPush(&parser, b, &f);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(parser.corrupt, 0u);
}

/* Every byte of a stream flipped, dropped or doubled in turn: the frame it
 * falls in is lost (and the next one, where it is a frame's zero byte), no
 * other frame, and no frame is made up. */
TEST(BoardProtocol, ADamagedByteCostsOnlyTheFramesItTouches) {
    const std::vector<BoardFrame> frames = someFrames(6, 3);
    const Stream s = encodeAll(frames);
    enum Damage { FLIP, DROP, DOUBLE, ZERO };
    for (Damage damage : {FLIP, DROP, DOUBLE, ZERO}) {
        /* the last frame stays whole: its zero byte ends the damaged one */
        for (size_t i = 0; i < s.ends[frames.size() - 2]; ++i) {
            std::vector<uint8_t> bytes = s.bytes;
            switch (damage) {
                case FLIP: bytes[i] ^= 0x5A; break;
                case DROP: bytes.erase(bytes.begin() + i); break;
                case DOUBLE: bytes.insert(bytes.begin() + i, bytes[i]); break;
                case ZERO: bytes[i] = bytes[i] == 0 ? 1 : 0; break;
            }
            size_t frame = 0;
            while (s.ends[frame] <= i) ++frame;
            const bool atEnd = i + 1 == s.ends[frame];
            uint32_t corrupt = 0;
            const std::vector<size_t> gone = missing(frames, parseAll(bytes, &corrupt));
            SCOPED_TRACE(::testing::Message() << "damage " << damage << " at byte " << i);
            for (size_t k : gone) {
                EXPECT_TRUE(k == frame || (atEnd && k == frame + 1)) << "lost frame " << k;
            }
            if (damage != DOUBLE || !atEnd) {
                EXPECT_FALSE(gone.empty());
            }
            if (!gone.empty()) {
                EXPECT_GE(corrupt, 1u);
            }
        }
    }
}

/* A stream cut anywhere and taken up again later at any point: the frames
 * from the one cut to the one taken up in are lost, no other, and the
 * parser is back in step at the next zero byte. */
TEST(BoardProtocol, ACutStreamResynchronises) {
    const std::vector<BoardFrame> frames = someFrames(8, 4);
    const Stream s = encodeAll(frames);
    auto frameOf = [&](size_t byte) {
        size_t frame = 0;
        while (s.ends[frame] <= byte) ++frame;
        return frame;
    };
    for (size_t cut = 0; cut < s.ends[2]; ++cut)
        for (size_t resume = cut; resume < s.ends[3]; ++resume) {
            std::vector<uint8_t> bytes(s.bytes.begin(), s.bytes.begin() + cut);
            bytes.insert(bytes.end(), s.bytes.begin() + resume, s.bytes.end());
            for (size_t k : missing(frames, parseAll(bytes))) {
                ASSERT_GE(k, frameOf(cut)) << "cut at " << cut << ", resumed at " << resume;
                ASSERT_LE(k, frameOf(resume)) << "cut at " << cut << ", resumed at " << resume;
            }
        }
}

/* Random bytes, and frames strewn with random damage: the parser never
 * reads past its buffers (the sanitizer build runs this too), never takes a
 * frame that was not sent, and takes every frame left whole. */
TEST(BoardProtocol, RandomStreamsYieldOnlyFramesThatWereSent) {
    std::mt19937 random(5);
    std::vector<uint8_t> noise(1 << 20);
    for (uint8_t &b : noise) b = random() % 16 == 0 ? 0 : (uint8_t)random();
    EXPECT_TRUE(parseAll(noise).empty());

    const std::vector<BoardFrame> frames = someFrames(20000, 6);
    const Stream s = encodeAll(frames);
    std::vector<uint8_t> bytes = s.bytes;
    std::vector<bool> touched(frames.size(), false);
    for (int hit = 0; hit < 2000; ++hit) {
        const size_t i = random() % bytes.size();
        bytes[i] = (uint8_t)random();
        size_t frame = 0;
        while (s.ends[frame] <= i) ++frame;
        touched[frame] = true;
        if (frame + 1 < frames.size()) touched[frame + 1] = true;
    }
    const std::vector<size_t> gone = missing(frames, parseAll(bytes));
    for (size_t k : gone) EXPECT_TRUE(touched[k]) << "frame " << k << " lost untouched";
}

}  // namespace
