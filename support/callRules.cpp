/*
 * Checks a finished call by its recorded result and by comparing its inputs with copies. copiesOf
 * must run before the call and brokenRules after it, with the same inputs in the same order,
 * because the copies are matched by position.
 */
#include "callRules.h"

#include <cstring>

namespace callrules {

namespace {

/* Input k may change: the module writes it, or an input passed as the same array. */
bool mayChange(const std::vector<const mxArray *> &inputs, size_t k, unsigned writtenInputs) {
    // Stops at 32 because shifting a 32-bit mask further is undefined. With inputs a, b, a and
    // mask 1, the third input may change too, being the same array as the first.
    for (size_t j = 0; j < inputs.size() && j < 32; ++j)
        if (inputs[j] == inputs[k] && (writtenInputs >> j & 1u)) return true;
    return false;
}

}  // namespace

std::vector<ownhost::Array> copiesOf(const std::vector<const mxArray *> &inputs) {
    std::vector<ownhost::Array> copies;
    for (const mxArray *a : inputs) copies.push_back(ownhost::copyOf(a));
    return copies;
}

std::vector<std::string> brokenRules(const ownhost::CallResult &r, int nlhs,
                                     const std::vector<const mxArray *> &inputs,
                                     const std::vector<ownhost::Array> &before,
                                     unsigned writtenInputs) {
    std::vector<std::string> broken;
    if (!r.hostFault.empty()) broken.push_back("misused the host: " + r.hostFault);
    if (r.wrotePastOutputs)
        broken.push_back("stored past the caller's " + std::to_string(nlhs) + " output slots");
    if (r.storedBeforeError) broken.push_back("stored an output, then raised \"" + r.id + "\"");
    for (size_t k = 0; k < inputs.size(); ++k) {
        // After an error the exemption lapses, so even inputs the module normally writes are
        // compared.
        if (!r.raised && mayChange(inputs, k, writtenInputs)) continue;
        // Compares bytes rather than values, so an unchanged NaN counts as equal and 0.0 turned
        // into -0.0 counts as a change.
        if (std::memcmp(mxGetData(inputs[k]), mxGetData(before[k].get()),
                        ownhost::byteCount(inputs[k])) != 0)
            broken.push_back("changed input " + std::to_string(k + 1) + ", in a call that " +
                             (r.raised ? "raised an error" : "must not write it"));
    }
    return broken;
}

}  // namespace callrules
