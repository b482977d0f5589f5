/*
 * What the fuzzers know about each module beyond its name and its help file
 * (whose Errors section names the errors it may raise).  A module not listed
 * here is fuzzed with the plain rules: one call per fuzz input, no input
 * ever changed.  A module that writes its inputs, keeps state from call to
 * call or must be kept from too costly calls gets one entry below.
 */
#ifndef ZELGAN_FUZZ_RULES_H
#define ZELGAN_FUZZ_RULES_H

#include <cmath>
#include <cstring>
#include <vector>

#include "callCodec.h"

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
    /* Lowers what a decoded sequence asks for, before its first call, where
     * the module's limits are far beyond what a fuzzer can afford (null: none). */
    void (*affordable)(const std::vector<callcodec::Call> &calls);
};

/* The renderer accepts up to 100 windows of up to 32767 pixels a side.  Under
 * software rendering each window takes a tenth of a second to create, and one
 * that large seconds and gigabytes to draw and read.  So in the openWindows
 * calls (command 0) of one fuzz input a size the renderer accepts is cut to
 * kWindowSide pixels, and once kWindowBudget windows have been asked for, a
 * call asking for more gets width 0 in its first window and is refused before
 * it opens any.  Sizes the renderer refuses reach it unchanged. */
const double kWindowSide = 256;
const size_t kWindowBudget = 2;

inline void fewSmallWindows(const std::vector<callcodec::Call> &calls) {
    enum { WIDTH = 2, HEIGHT = 3, MIN_ROWS = 5, MAX_ROWS = 9 };
    size_t asked = 0;
    for (const callcodec::Call &call : calls) {
        if (call.inputs.size() < 2) continue;
        const mxArray *command = call.inputs[0], *params = call.inputs[1];
        if (mxGetClassID(command) != mxDOUBLE_CLASS || mxGetNumberOfElements(command) == 0 ||
            std::trunc(mxGetPr(command)[0]) != 0.0)
            continue;
        const size_t rows = mxGetM(params);
        if (mxGetClassID(params) != mxDOUBLE_CLASS || rows < MIN_ROWS || rows > MAX_ROWS ||
            mxGetN(params) == 0)
            continue;
        double *param = mxGetPr(params);
        for (size_t j = 0; j < mxGetN(params); ++j)
            for (int row : {WIDTH, HEIGHT}) {
                double &side = param[rows * j + row];
                if (std::trunc(side) > kWindowSide && std::trunc(side) <= 32767) side = kWindowSide;
            }
        if (asked + mxGetN(params) > kWindowBudget)
            param[WIDTH] = 0;
        else
            asked += mxGetN(params);
    }
}

/* The board module opens the serial port a call names, and a fuzz input
 * (or a seed from the unit tests, which open pseudo-terminals) could name a
 * real device.  So in every open call (command 0) of a fuzz input each
 * value of a double port name is set to 0, a character the module refuses
 * before it opens anything; every other call reaches it unchanged. */
inline void noPortNames(const std::vector<callcodec::Call> &calls) {
    enum { PORT = 1 };
    for (const callcodec::Call &call : calls) {
        if (call.inputs.size() <= PORT) continue;
        const mxArray *command = call.inputs[0], *port = call.inputs[PORT];
        if (mxGetClassID(command) != mxDOUBLE_CLASS || mxGetNumberOfElements(command) == 0 ||
            std::trunc(mxGetPr(command)[0]) != 0.0 || mxGetClassID(port) != mxDOUBLE_CLASS)
            continue;
        double *name = mxGetPr(port);
        for (size_t k = 0; k < mxGetNumberOfElements(port); ++k) name[k] = 0;
    }
}

inline Rules rulesFor(const char *module) {
    static const Rules special[] = {
        /* appends to the stroke and colour buffers and advances the count */
        {"zelganGlyphStrokes", 0x7, 1, {}, nullptr},
        /* keeps its windows from call to call: sequences of commands in any
         * order, all windows closed after each */
        {"zelganGLWindows", 0, 16, {2}, fewSmallWindows},
        /* keeps its board from call to call, but never opens one here */
        {"zelganBoard", 0, 8, {2}, noPortNames},
        /* keeps its devices from call to call; built here without its
         * readers (devices/CMakeLists.txt), it refuses every listing and opening */
        {"zelganPointers", 0, 8, {3}, nullptr},
    };
    for (const Rules &r : special)
        if (std::strcmp(r.module, module) == 0) return r;
    return Rules{module, 0, 1, {}, nullptr};
}

}  // namespace fuzzrules

#endif
