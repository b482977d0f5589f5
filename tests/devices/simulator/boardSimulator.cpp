/*
 * The board's firmware in simavr behind a pseudo-terminal (boardSim.h), as
 * a program for the Octave tests:
 *
 *   boardSimulator FIRMWARE SECONDS
 *
 * prints the pseudo-terminal's name on a line of its own and ends after
 * SECONDS.  Each time the valve opens, the encoder turns 400 steps forward
 * at 20,000 steps a second, from 10 ms on: a test sees its pulse answered.
 * The simulation runs at the host's pace.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include "boardSim.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: boardSimulator FIRMWARE SECONDS\n");
        return 2;
    }
    try {
        boardsim::BoardSim sim(argv[1], 1.0);
        std::printf("%s\n", sim.port().c_str());
        std::fflush(stdout);
        const int pins[4][2] = {{2, 0}, {3, 0}, {2, 1}, {3, 1}}; /* A leading B: forward */
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::atof(argv[2]));
        size_t seen = 0;
        while (std::chrono::steady_clock::now() < end) {
            const std::vector<boardsim::OutputChange> outputs = sim.outputs();
            for (; seen < outputs.size(); ++seen) {
                if (outputs[seen].pin != 1 || outputs[seen].level != 1) continue;
                /* 10 ms after the pulse, or soon where this thread saw it late */
                const uint64_t start = std::max(outputs[seen].cycle, sim.cycle()) + 10 * 16000;
                const uint64_t period = 800;
                std::vector<boardsim::PinChange> steps;
                for (int k = 0; k < 400; ++k)
                    steps.push_back({start + k * period, pins[k % 4][0], pins[k % 4][1]});
                sim.drive(steps);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return sim.failed() ? 1 : 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "boardSimulator: %s\n", e.what());
        return 1;
    }
}
