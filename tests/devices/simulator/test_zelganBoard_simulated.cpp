/*
 * zelganBoard end to end: the module, through our own host, talks over a
 * pseudo-terminal to the board's own firmware running in simavr
 * (boardSim.h), while the test drives the board's pins on simulated time
 * and watches its outputs.
 *
 * The simulation runs at half the host's pace, so that it keeps its due
 * times on a busy machine: the board's clock then runs at half the host's,
 * a drift the module's clock mapping must take out.  Rates below are the
 * board's.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "boardSim.h"
#include "harness.h"

using namespace harness;

namespace {

const double kRate = 0.5;
/* Cycles of a board microsecond and millisecond. */
const uint64_t kMicrosecond = 16, kMillisecond = 16000;
/* The board stamps an input edge on entering its interrupt: some 3 us
 * after the pin changed, up to some tens where the serial line's
 * interrupts ran first (15 us seen). */
const double kStampLatency = 25e-6;
/* Encoder, lick and output pins (port D and port B bits). */
const int kEncoderA = 2, kEncoderB = 3, kLick = 4, kValvePin = 1, kSyncPin = 2;

struct Readings {
    std::vector<double> sampleTimes, positions;
    std::vector<int> sampleCalls; /* the call that took each: one mapping of the clock each */
    std::vector<double> edgeTimes, edgeLines, edgeLevels;
    std::vector<double> edgeErrors; /* the clock's error the call that took each stated */
    std::vector<double> status;
};

Array portCodes(const std::string &name) {
    std::vector<double> codes(name.begin(), name.end());
    return doubles({1, (int)codes.size()}, codes);
}

class SimulatedBoard : public ::testing::Test {
protected:
    boardsim::BoardSim sim{ZELGAN_BOARD_FIRMWARE, kRate};
    ModuleUnderTest board{"zelganBoard"};
    int calls_ = 0;

    void SetUp() override {
        Array open = scalar(0), port = portCodes(sim.port()), rate = scalar(1e6);
        auto r = board.call(0, {open.get(), port.get(), rate.get()});
        ASSERT_FALSE(r.raised) << r.message;
    }

    void TearDown() override {
        Array close = scalar(2);
        board.call(0, {close.get()});
        EXPECT_FALSE(sim.failed()) << "the firmware stopped, or the line failed";
        /* how far a busy machine held the simulation up: bytes came that much late */
        RecordProperty("worstLagMicroseconds", (int)(sim.worstLag() * 1e6));
    }

    /* The cycle `seconds` of board time from now: from the cycle due now,
     * which a command sent now reaches the board at. */
    uint64_t inBoardSeconds(double seconds) const {
        return sim.cycleDueNow() + (uint64_t)(seconds * boardsim::kFrequency);
    }

    void waitForCycle(uint64_t cycle) {
        while (sim.cycle() < cycle) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    /* What arrived since the last call, appended to `into`. */
    void read(Readings &into) {
        Array command = scalar(1);
        auto r = board.call(3, {command.get()});
        ASSERT_FALSE(r.raised) << r.message;
        const std::vector<double> s = doubleValues(r.outputs[0].get());
        const std::vector<double> e = doubleValues(r.outputs[1].get());
        const size_t n = s.size() / 2, m = e.size() / 3;
        into.sampleTimes.insert(into.sampleTimes.end(), s.begin(), s.begin() + n);
        into.positions.insert(into.positions.end(), s.begin() + n, s.end());
        into.sampleCalls.insert(into.sampleCalls.end(), n, calls_++);
        into.edgeTimes.insert(into.edgeTimes.end(), e.begin(), e.begin() + m);
        into.edgeLines.insert(into.edgeLines.end(), e.begin() + m, e.begin() + 2 * m);
        into.edgeLevels.insert(into.edgeLevels.end(), e.begin() + 2 * m, e.end());
        into.status = doubleValues(r.outputs[2].get());
        into.edgeErrors.insert(into.edgeErrors.end(), m, into.status[0]);
    }

    /* Reads every 10 ms, as an experiment's frames would, until the cycle
     * and until `arrived` holds of what came: on a busy machine the bytes
     * of a moment may reach the module well after it (20 s at most). */
    template <typename Arrived>
    void readUntil(uint64_t cycle, Readings &into, Arrived arrived) {
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            read(into);
        } while ((sim.cycle() < cycle || !arrived(into)) && std::chrono::steady_clock::now() < patience);
    }
    void readUntil(uint64_t cycle, Readings &into) {
        readUntil(cycle, into, [](const Readings &) { return true; });
    }

    /* How many edges of lines `first` to `last` arrived. */
    static size_t edgesOf(const Readings &r, int first, int last) {
        return (size_t)std::count_if(r.edgeLines.begin(), r.edgeLines.end(),
                                     [&](double line) { return line >= first && line <= last; });
    }

    double send(double command, double line, double amount) {
        Array c = scalar(command), l = scalar(line), a = scalar(amount);
        auto r = board.call(1, {c.get(), l.get(), a.get()});
        EXPECT_FALSE(r.raised) << r.message;
        return r.raised ? NAN : doubleValues(r.outputs[0].get())[0];
    }
};

/* Quadrature edges, one every `period` cycles from `start`: A leading B
 * (forward) or B leading A, from the resting state, both high. */
std::vector<boardsim::PinChange> encoderSteps(uint64_t start, uint64_t period, int steps, bool forward) {
    static const int kForward[4][2] = {{kEncoderA, 0}, {kEncoderB, 0}, {kEncoderA, 1}, {kEncoderB, 1}};
    static const int kBackward[4][2] = {{kEncoderB, 0}, {kEncoderA, 0}, {kEncoderB, 1}, {kEncoderA, 1}};
    std::vector<boardsim::PinChange> changes;
    for (int k = 0; k < steps; ++k) {
        const int *change = forward ? kForward[k % 4] : kBackward[k % 4];
        changes.push_back({start + (uint64_t)k * period, change[0], change[1]});
    }
    return changes;
}

TEST_F(SimulatedBoard, CountsEveryEncoderStepAt20000StepsASecond) {
    Readings r;
    read(r);
    ASSERT_FALSE(r.positions.empty());
    const double start = r.positions.back();
    const uint64_t period = kMillisecond / 20; /* 50 us: 20,000 steps a second */
    const int steps = 10000;
    const uint64_t forwardAt = inBoardSeconds(0.02);
    const uint64_t backwardAt = forwardAt + steps * period + 20 * kMillisecond;
    sim.drive(encoderSteps(forwardAt, period, steps, true));
    sim.drive(encoderSteps(backwardAt, period, steps, false));
    readUntil(backwardAt + steps * period + 20 * kMillisecond, r, [&](const Readings &got) {
        return sim.driven() && got.positions.back() == start;
    });

    ASSERT_TRUE(sim.driven());
    EXPECT_EQ(*std::max_element(r.positions.begin(), r.positions.end()), start + steps);
    EXPECT_EQ(*std::min_element(r.positions.begin(), r.positions.end()), start);
    EXPECT_EQ(r.positions.back(), start);
    EXPECT_EQ(r.status[5], 0) << "encoder faults";
}

/* Lick edges right after the opening, when the clock has had a few pings,
 * and some seconds on, when it has settled: each within the error stated
 * by the call that returned it. */
TEST_F(SimulatedBoard, LickEdgesLandWithinTheClocksError) {
    std::vector<boardsim::PinChange> licks;
    Readings r;
    for (double phase : {0.05, 2.0}) {
        uint64_t at = inBoardSeconds(phase);
        for (int k = 0; k < 20; ++k) {
            at += 3 * kMillisecond + (uint64_t)(k * 977) % (7 * kMillisecond);
            licks.push_back({at, kLick, k % 2 == 0 ? 0 : 1});
        }
        sim.drive(std::vector<boardsim::PinChange>(licks.end() - 20, licks.end()));
        readUntil(at + 20 * kMillisecond, r, [&](const Readings &got) { return edgesOf(got, 1, 1) == licks.size(); });
    }
    std::vector<size_t> lickEdges;
    for (size_t k = 0; k < r.edgeTimes.size(); ++k)
        if (r.edgeLines[k] == 1) lickEdges.push_back(k);
    ASSERT_EQ(lickEdges.size(), licks.size());
    double worst = 0;
    for (size_t k = 0; k < licks.size(); ++k) {
        const size_t e = lickEdges[k];
        EXPECT_EQ(r.edgeLevels[e], licks[k].level) << "lick edge " << k;
        const double truth = sim.dueTime(licks[k].cycle), error = r.edgeErrors[e];
        EXPECT_GE(r.edgeTimes[e] - truth, -error) << "lick edge " << k;
        EXPECT_LE(r.edgeTimes[e] - truth, error + kStampLatency / kRate) << "lick edge " << k;
        if (k >= 20) worst = std::max(worst, std::fabs(r.edgeTimes[e] - truth));
    }
    /* the settled mapping's true error, beside the bound it states */
    RecordProperty("settledWorstMicroseconds", (int)(worst * 1e6));
    RecordProperty("settledBoundMicroseconds", (int)(r.edgeErrors[lickEdges.back()] * 1e6));
    /* settled, where the simulation kept its pace: the bound is of the
     * pings' windows, some 1 ms wide here, and the drift is the pace's */
    if (sim.worstLag() < 0.01) {
        EXPECT_LT(r.edgeErrors[lickEdges.back()], 2e-3);
        EXPECT_NEAR(r.status[1], 1 / kRate, 1e-3) << "host seconds per board second";
    }
}

TEST_F(SimulatedBoard, PulsesLastTheirLengthOnTheBoardsClock) {
    struct Pulse {
        double line, seconds;
        int pin;
    };
    const Pulse pulses[] = {{4, 20e-6, kValvePin}, {4, 0.005, kValvePin}, {4, 0.1, kValvePin},
                            {5, 0.001, kSyncPin},  {5, 0.0333, kSyncPin}};
    Readings r;
    for (const Pulse &p : pulses) {
        const size_t before = sim.outputs().size();
        const double sent = send(3, p.line, p.seconds);
        EXPECT_GE(sent, sim.dueTime(0));
        /* until the pulse's end, and both its edges reported */
        readUntil(inBoardSeconds(p.seconds + 0.01), r, [&](const Readings &got) {
            const size_t changed = sim.outputs().size();
            return changed >= before + 2 && edgesOf(got, 4, 5) == changed - 2;
        });
        const std::vector<boardsim::OutputChange> changes = sim.outputs();
        ASSERT_EQ(changes.size(), before + 2) << "pulse of " << p.seconds << " s";
        const boardsim::OutputChange &rise = changes[before], &fall = changes[before + 1];
        EXPECT_EQ(rise.pin, p.pin);
        EXPECT_EQ(rise.level, 1);
        EXPECT_EQ(fall.level, 0);
        const double length = (double)(fall.cycle - rise.cycle) / boardsim::kFrequency;
        EXPECT_NEAR(length, p.seconds, 10e-6) << "pulse of " << p.seconds << " s";
    }
    /* both edges of each reported, on the host's clock within its error */
    std::vector<boardsim::OutputChange> changes = sim.outputs();
    changes.erase(changes.begin(), changes.begin() + 2); /* the pins' setting up */
    std::vector<size_t> outputEdges;
    for (size_t k = 0; k < r.edgeTimes.size(); ++k)
        if (r.edgeLines[k] >= 4) outputEdges.push_back(k);
    ASSERT_EQ(outputEdges.size(), changes.size());
    for (size_t k = 0; k < changes.size(); ++k) {
        const size_t e = outputEdges[k];
        EXPECT_EQ(r.edgeLines[e], changes[k].pin == kValvePin ? 4 : 5);
        EXPECT_EQ(r.edgeLevels[e], changes[k].level);
        EXPECT_NEAR(r.edgeTimes[e], sim.dueTime(changes[k].cycle), r.edgeErrors[e] + 2e-6 / kRate)
            << "output edge " << k;
    }
}

TEST_F(SimulatedBoard, LevelsHoldAndEndAPulse) {
    Readings r;
    send(3, 4, 2);
    readUntil(inBoardSeconds(0.01), r);
    send(4, 4, 0); /* ends the pulse early */
    send(4, 5, 1);
    readUntil(inBoardSeconds(0.1), r, [&](const Readings &got) { return edgesOf(got, 4, 5) == 3; });
    const std::vector<boardsim::OutputChange> changes = sim.outputs();
    ASSERT_GE(changes.size(), 3u);
    const boardsim::OutputChange &last = changes.back(), &valveEnd = changes[changes.size() - 2];
    EXPECT_EQ(valveEnd.pin, kValvePin);
    EXPECT_EQ(valveEnd.level, 0);
    EXPECT_LT((double)(valveEnd.cycle - changes[changes.size() - 3].cycle), 1.0 * boardsim::kFrequency);
    EXPECT_EQ(last.pin, kSyncPin);
    EXPECT_EQ(last.level, 1);
}

TEST_F(SimulatedBoard, CorruptBytesCostOnlyTheFramesTheyTouch) {
    Readings before, after;
    readUntil(inBoardSeconds(0.05), before);
    const double lost = before.status[2], corrupt = before.status[3];
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(corrupt, 0);
    sim.corruptNext(3);
    readUntil(inBoardSeconds(0.1), after);
    EXPECT_EQ(after.status[2], lost + 1) << "frames lost";
    EXPECT_GE(after.status[3], corrupt + 1) << "corrupt stretches";
    /* the reports go on a millisecond apart, with one missing at most
     * (compared within each call, which maps them all by one fit) */
    int gaps = 0;
    for (size_t k = 1; k < after.sampleTimes.size(); ++k) {
        if (after.sampleCalls[k] != after.sampleCalls[k - 1]) continue;
        const double step = (after.sampleTimes[k] - after.sampleTimes[k - 1]) * kRate;
        EXPECT_LT(step, 2.5e-3);
        gaps += step > 1.5e-3;
    }
    EXPECT_LE(gaps, 1);
}

/* Two input edges' times on the board's own clock lie as far apart as
 * their pins changed, to the stamps' microsecond, whatever the mapping did
 * between the calls that took them: a latency measured by the board. */
TEST_F(SimulatedBoard, EdgeTimesOnTheBoardsClockAreExactlyApart) {
    const int kBeam = 5, kPhotodiode = 6;
    const uint64_t gaps[] = {37 * kMicrosecond, 23 * kMillisecond + 5, 1700 * kMillisecond};
    uint64_t at = inBoardSeconds(0.05);
    std::vector<boardsim::PinChange> changes;
    for (size_t k = 0; k < 3; ++k) {
        changes.push_back({at, kBeam, (int)(k % 2)});
        changes.push_back({at + gaps[k], kPhotodiode, (int)(k % 2)});
        at += gaps[k] + 50 * kMillisecond;
    }
    sim.drive(changes);
    std::vector<double> lines, boardTimes;
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (lines.size() < changes.size() && std::chrono::steady_clock::now() < patience) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Array command = scalar(1);
        auto r = board.call(4, {command.get()});
        ASSERT_FALSE(r.raised) << r.message;
        const std::vector<double> e = doubleValues(r.outputs[1].get()), t = doubleValues(r.outputs[3].get());
        const size_t m = t.size();
        lines.insert(lines.end(), e.begin() + m, e.begin() + 2 * m);
        boardTimes.insert(boardTimes.end(), t.begin(), t.end());
    }
    ASSERT_EQ(lines.size(), changes.size());
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(lines[2 * k], 2);
        EXPECT_EQ(lines[2 * k + 1], 3);
        const double apart = boardTimes[2 * k + 1] - boardTimes[2 * k];
        EXPECT_NEAR(apart, gaps[k] / boardsim::kFrequency, kStampLatency) << "edges " << k;
    }
}

/* Unplugged, the board's last data still come, and the call after them
 * raises the error naming the port; the module is ready for another board. */
TEST_F(SimulatedBoard, AnUnpluggedBoardIsANamedErrorOnceItsDataAreTaken) {
    Readings r;
    read(r);
    sim.unplug();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Array command = scalar(1);
    auto last = board.call(3, {command.get()});
    if (!last.raised) {
        EXPECT_GT(doubleValues(last.outputs[0].get()).size(), 0u) << "a call without data raises";
        last = board.call(3, {command.get()});
    }
    EXPECT_TRUE(raised(last, "zelganBoard:device", sim.port()));
    EXPECT_TRUE(raised(board.call(3, {command.get()}), "zelganBoard:closed"));
    boardsim::BoardSim another(ZELGAN_BOARD_FIRMWARE, kRate);
    Array open = scalar(0), port = portCodes(another.port()), rate = scalar(1e6);
    EXPECT_FALSE(board.call(0, {open.get(), port.get(), rate.get()}).raised);
}

/* A board that starts again (a power dip) counts and times from zero: the
 * module gives what came before and then raises, rather than mix the two. */
TEST_F(SimulatedBoard, ABoardThatStartsAgainIsANamedError) {
    Readings r;
    readUntil(inBoardSeconds(0.05), r);
    sim.restart();
    Array command = scalar(1);
    ownhost::CallResult last;
    for (int k = 0; k < 100; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        last = board.call(3, {command.get()});
        if (last.raised) break;
        /* what comes before the failure is of the first start: times go on */
        const std::vector<double> samples = doubleValues(last.outputs[0].get());
        for (size_t j = 0; j < samples.size() / 2; ++j) EXPECT_GT(samples[j], r.sampleTimes.back());
    }
    EXPECT_TRUE(raised(last, "zelganBoard:device", "started again"));
}

}  // namespace
