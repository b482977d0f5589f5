/*
 * The end of a fuzz input that broke a rule: the fault, named on stderr, and
 * an abort, which libFuzzer reports as a crash and keeps the input of.
 */
#ifndef ZELGAN_FUZZ_FAIL_H
#define ZELGAN_FUZZ_FAIL_H

[[noreturn]] __attribute__((format(printf, 1, 2))) void fuzzFail(const char *format, ...);

#endif
