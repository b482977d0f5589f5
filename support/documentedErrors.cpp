/*
 * Scans a help file line by line and collects the distinct words that follow the module's name and
 * a colon within one section.
 */
#include "documentedErrors.h"

#include <fstream>

namespace {

bool isReasonCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::set<std::string> documentedReasons(const std::string &helpFile, const std::string &module) {
    std::ifstream in(helpFile);
    std::set<std::string> reasons;
    const std::string prefix = module + ":";
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (!inSection) {
            inSection = line.find("Errors") != std::string::npos;
            // The line that opens the section is not skipped: it goes on to the search below.
            if (!inSection) continue;
        } else if (line.find_first_not_of("% \t\r") == std::string::npos) {
            // The carriage return is in the set so that a blank line with Windows line ends also
            // closes the section.
            break;
        }
        for (size_t at = line.find(prefix); at != std::string::npos; at = line.find(prefix, at + 1)) {
            size_t end = at + prefix.size();
            while (end < line.size() && isReasonCharacter(line[end])) ++end;
            const size_t first = at + prefix.size();
            // A prefix with no reason character after it adds nothing.
            if (end > first) reasons.insert(line.substr(first, end - first));
        }
    }
    return reasons;
}
