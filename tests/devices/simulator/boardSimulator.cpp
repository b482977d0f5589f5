/*
 * The board's firmware in simavr behind a pseudo-terminal (boardSim.h), as
 * a program for the Octave tests:
 *
 *   boardSimulator FIRMWARE SECONDS
 *
 * prints the pseudo-terminal's name on a line of its own, turns the encoder
 * 400 steps forward at 20,000 steps a second from half a second on, and
 * ends after SECONDS.  The simulation runs at the host's pace.
 */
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
        const uint64_t start = (uint64_t)(0.5 * boardsim::kFrequency), period = 800;
        std::vector<boardsim::PinChange> steps;
        const int pins[4][2] = {{2, 0}, {3, 0}, {2, 1}, {3, 1}}; /* A leading B: forward */
        for (int k = 0; k < 400; ++k) steps.push_back({start + k * period, pins[k % 4][0], pins[k % 4][1]});
        sim.drive(steps);
        std::this_thread::sleep_for(std::chrono::duration<double>(std::atof(argv[2])));
        return sim.failed() ? 1 : 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "boardSimulator: %s\n", e.what());
        return 1;
    }
}
