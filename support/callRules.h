/*
 * The rules every call of a module keeps, whoever makes it: the C++ tests
 * (tests/harness/) and the fuzzers (fuzz/fuzzDriver.cpp) hold each call to
 * them.  A call uses the host as documented, stores nothing past the
 * caller's output slots, stores no output when it then raises an error, and
 * leaves its inputs as they were, but for those the module writes in a call
 * that raises no error.
 */
#ifndef ZELGAN_CALL_RULES_H
#define ZELGAN_CALL_RULES_H

#include <string>
#include <vector>

#include "ownHost.h"

namespace callrules {

/* The inputs as they were before the call, to hold them against after it. */
std::vector<ownhost::Array> copiesOf(const std::vector<const mxArray *> &inputs);

/* Every rule the call broke, in words, in the order above; none when it kept
 * them all.  Bit k of `writtenInputs` set: input k+1, and any input that is
 * the same array, may change in a call that raises no error. */
std::vector<std::string> brokenRules(const ownhost::CallResult &r, int nlhs,
                                     const std::vector<const mxArray *> &inputs,
                                     const std::vector<ownhost::Array> &before,
                                     unsigned writtenInputs);

}  // namespace callrules

#endif
