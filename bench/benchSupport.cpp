/*
 * Calls loaded modules inside timed loops, provides the baseline loops to set beside them, and
 * prints the ratios once every run is done. Kernels get a module from the cache and pass it to the
 * call helper, while the reporter collects times by benchmark name and pairs them purely by
 * suffix. The main function hands that reporter to the library, which drives it.
 */
#include "benchSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>

namespace bench {

// A slot is filled only once construction has succeeded. The map holds pointers, so a returned
// reference stays valid as further modules are added.
ownhost::Module &module(const std::string &name) {
    static std::map<std::string, std::unique_ptr<ownhost::Module>> loaded;
    auto &slot = loaded[name];
    if (!slot) slot.reset(new ownhost::Module(std::string(ZELGAN_MODULE_DIR) + "/" + name + ZELGAN_MODULE_SUFFIX));
    return *slot;
}

void call(benchmark::State &state, ownhost::Module &m, int nlhs,
          const std::vector<const mxArray *> &inputs) {
    ownhost::CallResult r = m.call(nlhs, inputs);
    if (r.raised) state.SkipWithError((r.id + ": " + r.message).c_str());
    benchmark::DoNotOptimize(r.outputs.data());
}

void serial(benchmark::State &state, void (*kernel)(benchmark::State &)) {
    const char *setting = std::getenv("ZELGAN_THREADS");
    // Copied before setenv, which may invalidate the pointer getenv returned; afterwards that
    // pointer is only compared with null, to tell an unset variable from an empty one.
    const std::string before = setting != nullptr ? setting : "";
    setenv("ZELGAN_THREADS", "1", 1);
    kernel(state);
    if (setting != nullptr)
        setenv("ZELGAN_THREADS", before.c_str(), 1);
    else
        unsetenv("ZELGAN_THREADS");
}

void memcpyFloor(benchmark::State &state, size_t readBytes, size_t writeBytes) {
    // Filling both buffers here touches their pages before timing starts. With 740000 bytes read
    // and 480000 written, each iteration copies 1220000 bytes.
    std::vector<char> source(readBytes + writeBytes, 1), target(readBytes + writeBytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), readBytes + writeBytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

void outputCost(benchmark::State &state, mxClassID id, const std::vector<int> &dims) {
    for (auto _ : state) {
        ownhost::Array a = ownhost::create(id, dims);
        /* a new array's pages may come from the system only at their first
         * write, which every module pays on top of its own work */
        char *bytes = static_cast<char *>(mxGetData(a.get()));
        // One write per 4096 bytes is enough: 10000 bytes are touched at 0, 4096 and 8192.
        for (size_t k = 0; k < ownhost::byteCount(a.get()); k += 4096) bytes[k] = 0;
        benchmark::DoNotOptimize(bytes);
    }
}

ownhost::Array randomDoubles(const std::vector<int> &dims, double lo, double hi, unsigned seed) {
    ownhost::Array a = ownhost::create(mxDOUBLE_CLASS, dims);
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> value(lo, hi);
    double *p = mxGetPr(a.get());
    for (size_t k = 0; k < mxGetNumberOfElements(a.get()); ++k) p[k] = value(rng);
    return a;
}

namespace {

bool endsWith(const std::string &s, const std::string &tail) {
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

/* The console table, then kernel / floor for every pair measured in this run.
 * The ratios use CPU time, which other work on a shared machine disturbs far
 * less than wall-clock time. */
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Aggregates and failed runs are left out, and a repeated name keeps its last time. Times are
    // in each benchmark's own unit, so a kernel and its floor must be registered with the same
    // one.
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-40s %14s %14s %8s %14s %8s\n", "kernel", "time", "floor", "ratio",
                    "output", "rest");
        for (const auto &[name, time] : times_) {
            // "zelganFaceCull.serial/10000" splits into "zelganFaceCull.serial" and "/10000";
            // dropping the 7 characters of ".serial" leads to "zelganFaceCull.floor/10000".
            size_t slash = name.find('/');
            std::string base = name.substr(0, slash);
            if (endsWith(base, ".floor") || endsWith(base, ".output")) continue;
            if (endsWith(base, ".serial")) base.resize(base.size() - 7);
            std::string rest = slash == std::string::npos ? "" : name.substr(slash);
            auto floor = times_.find(base + ".floor" + rest);
            if (floor == times_.end()) continue;
            std::printf("%-40s %14.0f %14.0f %8.2f", name.c_str(), time, floor->second,
                        time / floor->second);
            // The output time is optional. With time 500, floor 100 and output 200, the ratio is
            // 5.00 and the rest 3.00.
            auto output = times_.find(base + ".output" + rest);
            if (output != times_.end())
                std::printf(" %14.0f %8.2f", output->second,
                            (time - output->second) / floor->second);
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

}  // namespace bench

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
