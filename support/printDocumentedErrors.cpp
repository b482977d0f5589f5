/*
 * printDocumentedErrors <help file> <module>
 * Prints the reasons the Errors section of a module's help file names, one
 * a line, by the one reader of that section (documentedErrors.h): the
 * Octave tests take a module's contract from it as the fuzzers do
 * (tests/build/test_contracts.m).
 */
#include <fstream>
#include <iostream>

#include "documentedErrors.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: printDocumentedErrors <help file> <module>\n";
        return 2;
    }
    if (!std::ifstream(argv[1])) {
        std::cerr << "printDocumentedErrors: cannot read " << argv[1] << "\n";
        return 1;
    }
    for (const std::string &reason : documentedReasons(argv[1], argv[2])) std::cout << reason << "\n";
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "printDocumentedErrors: cannot write the reasons\n";
        return 1;
    }
    return 0;
}
