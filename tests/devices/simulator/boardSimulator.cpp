/*
 * The board's firmware in simavr behind a pseudo-terminal (boardSim.h), as
 * a program for the Octave tests:
 *
 *   boardSimulator FIRMWARE SECONDS [COMMANDS [RATE]]
 *
 * prints the pseudo-terminal's name on a line of its own and ends after
 * SECONDS.  The simulation runs at the host's pace, or at RATE times it
 * (boardSim.h: below 1 it keeps its pace on a busy machine).
 *
 * Without COMMANDS, each time the valve opens the encoder turns 400 steps
 * forward at 20,000 steps a second, from 10 ms on: a test sees its pulse
 * answered.
 *
 * With COMMANDS, a file the test appends lines to, the test drives the pins
 * itself and the program prints what it did and saw, each on a line with
 * the host time (zelganClock's clock) it happened at in simulated time:
 *
 *   steps COUNT PERIOD   COUNT encoder steps (a multiple of 4; below 0
 *                        backwards), one every PERIOD microseconds, from
 *                        11 ms on         -> "steps COUNT FIRST LAST"
 *   pin PIN LEVEL DELAY  port D's pin PIN (4 lick, 5 beam, 6 photodiode)
 *                        to LEVEL, 1 ms and DELAY microseconds on
 *                        (times from now: the board's)
 *                                         -> "drove PIN LEVEL TIME"
 *   every output change                   -> "output PIN LEVEL TIME SECONDS"
 *   the simulation fell further behind    -> "lag SECONDS"
 *
 * (SECONDS: the simulated time of the change, to time pulses exactly.  A
 * simulation held up on a busy machine hands the board the host's bytes
 * of that while at once, as no USB line would: commands may then be lost
 * to the board's receiving ring.)
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "boardSim.h"

namespace {

/* Quadrature edges from the resting state (both channels high): A leading
 * B counts up. */
const int kForward[4][2] = {{2, 0}, {3, 0}, {2, 1}, {3, 1}};
const int kBackward[4][2] = {{3, 0}, {2, 0}, {3, 1}, {2, 1}};

std::vector<boardsim::PinChange> steps(uint64_t start, uint64_t period, int count) {
    std::vector<boardsim::PinChange> changes;
    const int(*pattern)[2] = count >= 0 ? kForward : kBackward;
    for (int k = 0; k < std::abs(count); ++k)
        changes.push_back({start + (uint64_t)k * period, pattern[k % 4][0], pattern[k % 4][1]});
    return changes;
}

/* The changes a command line asks for, reported as it is scheduled. */
void obey(boardsim::BoardSim &sim, const std::string &line) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    /* 1 ms on, past any batch of cycles the simulation runs now */
    const uint64_t now = sim.cycleDueNow() + 16000;
    if (verb == "steps") {
        int count = 0;
        double period = 0;
        if (!(words >> count >> period) || count % 4 != 0 || !(period >= 1)) throw std::runtime_error("bad command: " + line);
        const uint64_t start = now + 10 * 16000;
        const std::vector<boardsim::PinChange> changes = steps(start, (uint64_t)(period * 16), count);
        sim.drive(changes);
        std::printf("steps %d %.9f %.9f\n", count, sim.dueTime(start), sim.dueTime(changes.back().cycle));
    } else if (verb == "pin") {
        int pin = 0, level = 0;
        double delay = 0;
        if (!(words >> pin >> level >> delay) || pin < 4 || pin > 6 || (level != 0 && level != 1) || !(delay >= 0))
            throw std::runtime_error("bad command: " + line);
        const uint64_t at = now + (uint64_t)(delay * 16);
        sim.drive({{at, pin, level}});
        std::printf("drove %d %d %.9f\n", pin, level, sim.dueTime(at));
    } else if (!verb.empty()) {
        throw std::runtime_error("unknown command: " + line);
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: boardSimulator FIRMWARE SECONDS [COMMANDS [RATE]]\n");
        return 2;
    }
    try {
        boardsim::BoardSim sim(argv[1], argc == 5 ? std::atof(argv[4]) : 1.0);
        std::printf("%s\n", sim.port().c_str());
        std::fflush(stdout);
        const bool commanded = argc >= 4;
        std::ifstream commands;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::atof(argv[2]));
        size_t seen = 0;
        double lag = 0;
        std::string pending; /* a command line not yet ended */
        while (std::chrono::steady_clock::now() < end) {
            const std::vector<boardsim::OutputChange> outputs = sim.outputs();
            for (; seen < outputs.size(); ++seen) {
                const boardsim::OutputChange &change = outputs[seen];
                if (commanded) {
                    std::printf("output %d %d %.9f %.9f\n", change.pin, change.level,
                                sim.dueTime(change.cycle), change.cycle / boardsim::kFrequency);
                    continue;
                }
                if (change.pin != 1 || change.level != 1) continue;
                /* 10 ms after the pulse, or soon where this thread saw it late */
                sim.drive(steps(std::max(change.cycle, sim.cycle()) + 10 * 16000, 800, 400));
            }
            if (commanded) {
                if (!commands.is_open()) commands.open(argv[3]);
                commands.clear();
                for (int c; (c = commands.get()) != EOF;) {
                    if (c != '\n') {
                        pending += (char)c;
                        continue;
                    }
                    obey(sim, pending);
                    pending.clear();
                }
            }
            if (commanded && sim.worstLag() > lag + 1e-3) {
                lag = sim.worstLag();
                std::printf("lag %.6f\n", lag);
            }
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return sim.failed() ? 1 : 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "boardSimulator: %s\n", e.what());
        return 1;
    }
}
