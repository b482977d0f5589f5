/*
 * The unit tests' calls as fuzz seeds (fuzz.sh seeds).  Linked into the own
 * host's C++ test programs (fuzz/CMakeLists.txt), it watches every call they
 * make when ZELGAN_RECORD_SEEDS names a folder, and keeps each call there as
 * <folder>/<module>/<hash>; for a module with state, together with the calls
 * before it since the module was loaded, as many as a fuzz input holds.
 */
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>

#include "callCodec.h"
#include "callWatch.h"
#include "fuzzRules.h"

namespace {

/* The calls as one seed; nothing when a call lies beyond what the fuzzers'
 * decoder can produce. */
void writeSeed(const char *folder, const std::string &module,
               const std::vector<callcodec::Call> &calls, int maxCalls) {
    std::vector<uint8_t> bytes;
    if (!callcodec::encode(calls, maxCalls, bytes)) return;

    uint64_t hash = 14695981039346656037ull; /* FNV-1a: the same calls, the same file */
    for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    char name[17];
    std::snprintf(name, sizeof name, "%016" PRIx64, hash);
    const std::filesystem::path dir = std::filesystem::path(folder) / module;
    std::filesystem::create_directories(dir);
    std::FILE *file = std::fopen((dir / name).string().c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "cannot write a seed into %s\n", dir.string().c_str());
        std::abort();
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

class SeedRecorder : public callwatch::Watcher {
public:
    SeedRecorder(const char *folder, const std::string &module)
        : folder_(folder), module_(module),
          maxCalls_(fuzzrules::rulesFor(module.c_str()).maxCalls) {}

    /* The inputs are kept as copies, since the test may change or free its
     * arrays between calls. */
    void called(int nlhs, const std::vector<const mxArray *> &inputs) override {
        Recorded recorded;
        for (size_t k = 0; k < inputs.size(); ++k) {
            size_t earlier = 0;
            while (earlier < k && inputs[earlier] != inputs[k]) ++earlier;
            if (earlier == k) recorded.copies.push_back(ownhost::copyOf(inputs[k]));
            recorded.call.inputs.push_back(earlier == k ? recorded.copies.back().get()
                                                        : recorded.call.inputs[earlier]);
        }
        recorded.call.nlhs = nlhs;
        recent_.push_back(std::move(recorded));
        while (recent_.size() > static_cast<size_t>(maxCalls_)) recent_.pop_front();

        std::vector<callcodec::Call> calls;
        for (const Recorded &r : recent_) calls.push_back(r.call);
        writeSeed(folder_, module_, calls, maxCalls_);
    }

private:
    struct Recorded {
        callcodec::Call call; /* its inputs point into `copies` */
        std::vector<ownhost::Array> copies;
    };

    const char *folder_;
    std::string module_;
    int maxCalls_;
    std::deque<Recorded> recent_;
};

std::unique_ptr<callwatch::Watcher> recorderOf(const std::string &module) {
    return std::make_unique<SeedRecorder>(std::getenv("ZELGAN_RECORD_SEEDS"), module);
}

[[maybe_unused]] const bool kInstalled = [] {
    if (std::getenv("ZELGAN_RECORD_SEEDS") != nullptr) callwatch::install(recorderOf);
    return true;
}();

}  // namespace
