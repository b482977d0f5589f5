#include "callWatch.h"

namespace callwatch {

namespace {

/* constant-initialized, so set before any installer runs at start-up */
WatcherMaker installed = nullptr;

}  // namespace

void install(WatcherMaker maker) { installed = maker; }

std::unique_ptr<Watcher> watcherOf(const std::string &module) {
    return installed != nullptr ? installed(module) : nullptr;
}

}  // namespace callwatch
