/*
 * The fuzzer of one module, ZELGAN_FUZZ_MODULE, whose source is compiled into
 * the same program.  Every fuzz input becomes a sequence of calls through our
 * own host; a call that breaks a rule every call keeps (support/callRules.h) aborts, and libFuzzer
 * reports the input as a crash.  AddressSanitizer and UBSan stop at a fault
 * inside the module, and the host hands out exactly the caller's output
 * slots, so a store past them is a sanitizer report too.
 */
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "callCodec.h"
#include "callRules.h"
#include "documentedErrors.h"
#include "fuzzFail.h"
#include "fuzzRules.h"
#include "zelganHost.h"
#ifdef ZELGAN_FUZZ_FAKE_DESKTOP
#include "fakeDesktop.h"
#endif

namespace {

const char *const kModule = ZELGAN_FUZZ_MODULE;
const fuzzrules::Rules kRules = fuzzrules::rulesFor(kModule);
void (*exitHook)(void) = nullptr;

/* ZELGAN_FUZZ_SHOW set: every call is printed before it is made, to read
 * what a failing input does (run the fuzzer on that input alone). */
const bool kShowCalls = std::getenv("ZELGAN_FUZZ_SHOW") != nullptr;
const size_t kValuesShown = 8;

void showCall(int nlhs, const std::vector<const mxArray *> &inputs) {
    std::fprintf(stderr, "%s: %d outputs, %zu inputs\n", kModule, nlhs, inputs.size());
    for (size_t k = 0; k < inputs.size(); ++k) {
        const mxArray *a = inputs[k];
        const mxClassID id = mxGetClassID(a);
        std::fprintf(stderr, "  %zu: %s ", k + 1,
                     id == mxDOUBLE_CLASS   ? "double"
                     : id == mxSINGLE_CLASS ? "single"
                     : id == mxINT32_CLASS  ? "int32"
                     : id == mxUINT32_CLASS ? "uint32"
                                            : "logical");
        for (mwSize d = 0; d < mxGetNumberOfDimensions(a); ++d)
            std::fprintf(stderr, d == 0 ? "%d" : "x%d", mxGetDimensions(a)[d]);
        const void *data = mxGetData(a);
        for (size_t j = 0; j < mxGetNumberOfElements(a) && j < kValuesShown; ++j) {
            if (id == mxDOUBLE_CLASS) std::fprintf(stderr, " %.17g", static_cast<const double *>(data)[j]);
            if (id == mxSINGLE_CLASS) std::fprintf(stderr, " %.9g", static_cast<const float *>(data)[j]);
            if (id == mxINT32_CLASS) std::fprintf(stderr, " %d", static_cast<const int32_t *>(data)[j]);
            if (id == mxUINT32_CLASS) std::fprintf(stderr, " %u", static_cast<const uint32_t *>(data)[j]);
            if (id == mxLOGICAL_CLASS) std::fprintf(stderr, " %d", static_cast<const uint8_t *>(data)[j]);
        }
        std::fprintf(stderr, mxGetNumberOfElements(a) > kValuesShown ? " ...\n" : "\n");
    }
}

/* The errors the module's help file names (ZELGAN_FUZZ_HELP): its contract. */
const std::set<std::string> kDocumented = documentedReasons(ZELGAN_FUZZ_HELP, kModule);

/* "module:reason", with a reason the module's help file names. */
bool namedError(const std::string &id) {
    const std::string prefix = std::string(kModule) + ":";
    return id.compare(0, prefix.size(), prefix) == 0 &&
           kDocumented.count(id.substr(prefix.size())) > 0;
}

ownhost::CallResult checkedCall(int nlhs, const std::vector<const mxArray *> &inputs) {
    if (kShowCalls) showCall(nlhs, inputs);
    const std::vector<ownhost::Array> before = callrules::copiesOf(inputs);

    ownhost::CallResult r = ownhost::callEntry(mexFunction, &exitHook, nlhs, inputs);

    const std::vector<std::string> broken =
        callrules::brokenRules(r, nlhs, inputs, before, kRules.writtenInputs);
    if (!broken.empty()) fuzzFail("%s", broken.front().c_str());
    /* and of an error, what the fuzzer accepts: a reason the module names, with a message */
    if (r.raised && !namedError(r.id))
        fuzzFail("raised \"%s\" (%s), not an error its help names (%s)", r.id.c_str(),
                 r.message.c_str(), ZELGAN_FUZZ_HELP);
    if (r.raised && r.message.empty()) fuzzFail("raised \"%s\" without a message", r.id.c_str());
    return r;
}

/* The host runs a module's exit hook when it unloads the module; here at exit. */
void runExitHook() {
    if (exitHook != nullptr) exitHook();
}

}  // namespace

void fuzzFail(const char *format, ...) {
    std::fprintf(stderr, "\n==zelgan fuzz== %s: ", kModule);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fprintf(stderr, "\n");
    std::abort();
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    std::atexit(runExitHook);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
#ifdef ZELGAN_FUZZ_FAKE_DESKTOP
    /* the desktop the monitor query sees comes first */
    const size_t used = fakedesktop::setUp(data, size);
    data += used;
    size -= used;
#endif
    const callcodec::Sequence sequence = callcodec::decode(data, size, kRules.maxCalls);
    if (kRules.affordable != nullptr) kRules.affordable(sequence.calls);
    for (const callcodec::Call &call : sequence.calls) {
        [[maybe_unused]] const ownhost::CallResult result = checkedCall(call.nlhs, call.inputs);
#ifdef ZELGAN_FUZZ_FAKE_DESKTOP
        fakedesktop::check(call.nlhs, result);
#endif
    }
    if (!kRules.closingCall.empty()) {
        std::vector<ownhost::Array> scalars;
        std::vector<const mxArray *> inputs;
        for (double v : kRules.closingCall) {
            scalars.push_back(ownhost::create(mxDOUBLE_CLASS, {1, 1}));
            *mxGetPr(scalars.back().get()) = v;
            inputs.push_back(scalars.back().get());
        }
        checkedCall(0, inputs);
    }
    return 0;
}
