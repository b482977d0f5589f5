/*
 * What the fuzzers know about each module beyond its name.  A module not
 * listed here is fuzzed with the plain rules: one call per fuzz input, no
 * input ever changed.  A module that writes its inputs, or that keeps state
 * from call to call, gets one entry below.
 */
#ifndef ZELGAN_FUZZ_RULES_H
#define ZELGAN_FUZZ_RULES_H

#include <cstring>
#include <vector>

namespace fuzzrules {

struct Rules {
    const char *module;
    /* Bit k set: input k+1 may change, in a call that raises no error. */
    unsigned writtenInputs;
    /* Calls decoded from one fuzz input: more than one for a module with state,
     * so that its calls come in any order. */
    int maxCalls;
    /* Double scalars of a call made after every fuzz input, bringing a module
     * with state back to rest (empty: none). */
    std::vector<double> closingCall;
};

inline Rules rulesFor(const char *module) {
    static const Rules special[] = {
        /* appends to the stroke and colour buffers and advances the count */
        {"zelganGlyphStrokes", 0x7, 1, {}},
    };
    for (const Rules &r : special)
        if (std::strcmp(r.module, module) == 0) return r;
    return Rules{module, 0, 1, {}};
}

}  // namespace fuzzrules

#endif
