/*
 * A watcher of the calls the C++ tests make.  None by default: a program
 * that wants to see every call installs one, as the fuzzers' seed recorder
 * does in the test programs (fuzz/seedRecorder.cpp).  The test harness makes
 * one for every module it loads, and tells it each call.
 */
#ifndef ZELGAN_CALL_WATCH_H
#define ZELGAN_CALL_WATCH_H

#include <memory>
#include <string>
#include <vector>

#include "ownHost.h"

namespace callwatch {

/* Sees the calls of one loaded module, in order, until it is unloaded. */
class Watcher {
public:
    virtual ~Watcher() = default;
    virtual void called(int nlhs, const std::vector<const mxArray *> &inputs) = 0;
};

/* Makes the watcher of the module of this name, just loaded. */
using WatcherMaker = std::unique_ptr<Watcher> (*)(const std::string &module);

void install(WatcherMaker maker);

/* The installed maker's watcher of this module, or none. */
std::unique_ptr<Watcher> watcherOf(const std::string &module);

}  // namespace callwatch

#endif
