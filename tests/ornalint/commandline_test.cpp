#include "ornalint/commandline.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace melodra::ornalint {
namespace {

std::string fixture(const std::string& name) {
    return std::string(FIXTURES_DIR) + "/" + name;
}

struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    // The status is optional because a call without arguments gives none. An empty optional equals
    // no number, so comparing it with an expected code fails as it should.
    std::optional<int> status = runCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(CommandLine, ChecksAFileAsTheWindowDoes) {
    struct Case {
        std::string file;
        int status;
        std::string out;
    };
    // Printed lines come first and the error list follows, one row for each error: faults.gkd
    // counts 5 and lists 5. Entries without strings are counted as empty but are no errors, so
    // nostrings.gkd still gives 0.
    const std::vector<Case> cases = {
        {"clean.gkd", 0, "Errors  0 Num Empty  0 \n"},
        {"faults.gkd", 1,
         " 8 Num str   3\n"
         "Errors  5 Num Empty  1 \n"
         "long  3 -  3\n"
         "sa1  4 -  2\n"
         "br1  5 - BR\n"
         "br2  6 - BR\n"
         "multi  8 -  2\n"},
        {"nostrings.gkd", 0, "Errors  0 Num Empty  3 \n"},
        {"threebytes.gkd", 1, "Appears no data\n"},
    };
    for (const Case& c : cases) {
        Outcome r = run({"--check", fixture(c.file)});
        EXPECT_EQ(r.status, c.status) << c.file;
        EXPECT_EQ(r.out, c.out) << c.file;
        EXPECT_EQ(r.err, "") << c.file;
    }
}

TEST(CommandLine, BadOptionsAndUnreadableFilesExitWith2) {
    const struct {
        std::vector<std::string> args;
        std::string why;
    } cases[] = {
        {{"--check"}, "option '--check' needs a value"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"file.gkd"}, "unexpected 'file.gkd'"},
        {{"--check", "a.gkd", "b.gkd"}, "unexpected 'b.gkd'"},
        {{"--check", "a.gkd", "--check", "b.gkd"}, "--check names one file"},
    };
    for (const auto& c : cases) {
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.why;
        EXPECT_EQ(r.err, "ornalint: " + c.why + "\nTry 'ornalint --help'.\n");
        EXPECT_EQ(r.out, "");
    }
    Outcome missing = run({"--check", "/nonexistent/x.gkd"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              "ornalint: cannot read '/nonexistent/x.gkd': No such file or directory\n");
}

TEST(CommandLine, HelpExplainsAndNoArgumentsMeanTheWindow) {
    for (const char* option : {"--help", "-h"}) {
        Outcome help = run({option});
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("--check FILE.gkd"), std::string::npos);
        EXPECT_NE(help.out.find("2  bad options"), std::string::npos);
    }
    Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "ornalint " MELODRA_VERSION "\n");
    EXPECT_EQ(run({}).status, std::nullopt);
}

// The program itself, as a script calls it.
TEST(CommandLine, TheProgramExitsWithTheCheckStatus) {
    struct Case {
        std::string args;
        int status;
    };
    const std::vector<Case> cases = {
        {"--check " + fixture("clean.gkd"), 0},
        {"--check " + fixture("faults.gkd"), 1},
        {"--check " + fixture("threebytes.gkd"), 1},
        {"--check /nonexistent/x.gkd", 2},
        {"--check /dev/zero", 2},
        {"--frobnicate", 2},
        {"--help", 0},
        {"-h", 0},
        {"--version", 0},
        {"--check - < " + fixture("faults.gkd"), 1},
        {"--check - < " + fixture("clean.gkd"), 0},
        {"--check=" + fixture("clean.gkd"), 0},
    };
    for (const Case& c : cases) {
        std::string command =
            std::string("\"") + ORNALINT_PATH + "\" " + c.args + " >/dev/null 2>&1";
        int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << c.args;
        EXPECT_EQ(WEXITSTATUS(raw), c.status) << c.args;
    }
}

} // namespace
} // namespace melodra::ornalint
