#include "melodra/workspace/commandline.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace melodra::workspace {
namespace {

TEST(CommandLineArguments, OptionsComeOutAndTheRestFormsTheCommandLine) {
    const struct {
        std::vector<std::string> args;
        bool help;
        bool version;
        const char* commandLine;
        const char* error;
    } cases[] = {
        {{}, false, false, "", ""},
        {{"2"}, false, false, "2", ""},
        {{"My", "Song.mdr"}, false, false, "My Song.mdr", ""},
        {{"\"My Song.mdr\""}, false, false, "\"My Song.mdr\"", ""},
        {{"--help"}, true, false, "", ""},
        {{"x.mdr", "-h"}, true, false, "x.mdr", ""},
        {{"--version"}, false, true, "", ""},
        {{"--", "--help"}, false, false, "--help", ""},
        {{"--", "-x.mdr"}, false, false, "-x.mdr", ""},
        {{"-"}, false, false, "-", ""},
        {{"--bogus", "x.mdr"}, false, false, "x.mdr", "unknown option '--bogus'"},
        {{"-q"}, false, false, "", "unknown option '-q'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joinArguments(c.args));
        ParsedArguments parsed = parseArguments(c.args, false);
        EXPECT_EQ(parsed.help, c.help);
        EXPECT_EQ(parsed.version, c.version);
        EXPECT_EQ(parsed.commandLine, c.commandLine);
        EXPECT_EQ(parsed.error, c.error);
    }
}

// Before the toolkit has taken its own options, they are passed over, so that --help still
// answers.
TEST(CommandLineArguments, TheFirstLookPassesOverTheToolkitsOptions) {
    ParsedArguments parsed = parseArguments({"-platform", "offscreen", "--help"}, true);
    EXPECT_TRUE(parsed.help);
    EXPECT_EQ(parsed.error, "");
}

} // namespace
} // namespace melodra::workspace
