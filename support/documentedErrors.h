/*
 * A module's contract, as its help file states it: the Errors section names
 * every identifier "<module>:<reason>" the module raises.  The section runs
 * from the line that holds "Errors" to the first empty comment line.  This
 * is the one reader of it: the Octave tests call it through
 * printDocumentedErrors (tests/build/test_contracts.m).
 */
#ifndef ZELGAN_DOCUMENTED_ERRORS_H
#define ZELGAN_DOCUMENTED_ERRORS_H

#include <set>
#include <string>

/* The reasons of the help file `helpFile` for `module`; none when the file
 * cannot be read or has no Errors section. */
std::set<std::string> documentedReasons(const std::string &helpFile, const std::string &module);

#endif
