/*
 * zelganBoard's cost per call while a board streams its reports, the
 * board's own firmware in simavr behind a pseudo-terminal, at the host's
 * pace (tests/devices/simulator/boardSim.h):
 *
 *   zelganBoard/read      a call as fast as calls come: little arrived since
 *                         the last (its floor: zelganClock's call, one
 *                         scalar through the host)
 *   zelganBoard/frame     a call a frame at 60 Hz, some 17 reports and the
 *                         edges of a photodiode flickering every frame
 *   zelganBoard/pulse     a valve pulse sent, one every 2 ms
 *
 * Beside the mean, each run prints its worst call (worst_us) and the share
 * of calls above 50 us (over50us): a call never waits for the device, so
 * only the operating system's preemption, on a busy machine, holds one up.
 */
#include <chrono>
#include <thread>

#include "../../tests/devices/simulator/boardSim.h"
#include "../../display/monotonicClock.h"
#include "benchSupport.h"

namespace {

using ownhost::Array;

Array scalar(double value) {
    Array a = ownhost::create(mxDOUBLE_CLASS, {1, 1});
    mxGetPr(a.get())[0] = value;
    return a;
}

/* The board, opened once per benchmark program: the simulator runs on. */
ownhost::Module &board() {
    static boardsim::BoardSim *sim = nullptr;
    static ownhost::Module *opened = nullptr;
    if (opened == nullptr) {
        sim = new boardsim::BoardSim(ZELGAN_BOARD_FIRMWARE, 1.0);
        /* a photodiode that flips every 1/60 s of simulated time, for 10 minutes */
        std::vector<boardsim::PinChange> flicker;
        for (int k = 1; k < 36000; ++k)
            flicker.push_back({(uint64_t)(k * boardsim::kFrequency / 60), 6, k % 2});
        sim->drive(flicker);
        opened = &bench::module("zelganBoard");
        const std::string &name = sim->port();
        Array port = ownhost::create(mxDOUBLE_CLASS, {1, (int)name.size()});
        for (size_t k = 0; k < name.size(); ++k) mxGetPr(port.get())[k] = (unsigned char)name[k];
        Array open = scalar(0), rate = scalar(1e6);
        ownhost::CallResult r = opened->call(0, {open.get(), port.get(), rate.get()});
        if (r.raised) std::fprintf(stderr, "cannot open the board: %s\n", r.message.c_str());
    }
    return *opened;
}

/* Calls, timing the worst on the side. */
void timedCalls(benchmark::State &state, int nlhs, const std::vector<const mxArray *> &inputs,
                double pause) {
    auto &m = board();
    double worst = 0, over = 0;
    for (auto _ : state) {
        if (pause > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::duration<double>(pause));
            state.ResumeTiming();
        }
        const double start = monotonicSeconds();
        bench::call(state, m, nlhs, inputs);
        const double took = monotonicSeconds() - start;
        worst = std::max(worst, took);
        over += took > 50e-6;
    }
    state.counters["worst_us"] = worst * 1e6;
    state.counters["over50us"] = over / (double)state.iterations();
}

void read(benchmark::State &state) {
    Array command = scalar(1);
    timedCalls(state, 1, {command.get()}, 0);
}

void frame(benchmark::State &state) {
    Array command = scalar(1);
    timedCalls(state, 3, {command.get()}, 1.0 / 60);
}

void pulse(benchmark::State &state) {
    Array command = scalar(3), valve = scalar(4), length = scalar(20e-6);
    timedCalls(state, 1, {command.get(), valve.get(), length.get()}, 2e-3);
}

void clockCall(benchmark::State &state) {
    auto &m = bench::module("zelganClock");
    for (auto _ : state) bench::call(state, m, 1, {});
}

}  // namespace

BENCHMARK(read)->Name("zelganBoard/read")->Unit(benchmark::kMicrosecond);
BENCHMARK(clockCall)->Name("zelganBoard.floor/read")->Unit(benchmark::kMicrosecond);
BENCHMARK(frame)->Name("zelganBoard/frame")->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(pulse)->Name("zelganBoard/pulse")->Unit(benchmark::kMicrosecond)->Iterations(500);
