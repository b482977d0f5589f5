/*
 * Checks documentedReasons, which collects the error reasons a module's help text lists in its
 * Errors section. Small help files are written to disk and the returned set is compared with the
 * expected one.
 */
#include <fstream>
#include <string>

#include "documentedErrors.h"
#include "harness.h"

namespace {

using Reasons = std::set<std::string>;

/* A help file of the given text, in the test's temporary folder. */
std::string helpFile(const std::string &text) {
    // The name is fixed, so a second call replaces the earlier text. The stream is a temporary
    // that closes at the end of its statement, so the text is written out before the path is
    // returned.
    const std::string path = testing::TempDir() + "zelganHelp.m";
    std::ofstream(path) << text;
    return path;
}

TEST(DocumentedErrors, TheErrorsSectionNamesTheModulesReasons) {
    // The bare % line ends the section, which leaves out value. The repeated arguments collapses
    // in the set.
    const std::string help = helpFile(
        "%MAPPLANAR One view.\n"
        "%   mapPlanar:shape in the text before the section is no error of it\n"
        "%\n"
        "%   Errors: mapPlanar:arguments (not 1 or 2 inputs), mapPlanar:class (an\n"
        "%   input that is not a real double array; unlike mapPlanarRing:index),\n"
        "%   mapPlanar:shape, mapPlanar:arguments again\n"
        "%\n"
        "%   mapPlanar:value after the section's end\n");
    EXPECT_EQ(documentedReasons(help, "mapPlanar"), (Reasons{"arguments", "class", "shape"}));
    EXPECT_EQ(documentedReasons(help, "mapPlanarRing"), (Reasons{"index"}));
}

TEST(DocumentedErrors, TheSectionMayBeATableAndEndAtTheHelpsEnd) {
    // The last line has no newline, and its reason must still be found.
    const std::string help = helpFile(
        "%   Errors (nothing is returned):\n"
        "%     zelganFaceCull:arguments  not 5 inputs\n"
        "%     zelganFaceCull:count      a count negative\n"
        "%     zelganFaceCull:index      a vertex outside");
    EXPECT_EQ(documentedReasons(help, "zelganFaceCull"), (Reasons{"arguments", "count", "index"}));
}

TEST(DocumentedErrors, NoSectionOrNoFileNamesNothing) {
    EXPECT_TRUE(documentedReasons(helpFile("%   zelganClock:arguments\n"), "zelganClock").empty());
    EXPECT_TRUE(documentedReasons(testing::TempDir() + "noSuchHelp.m", "zelganClock").empty());
}

}  // namespace
