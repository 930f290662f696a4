#include "commandline.h"

#include "gkdcheck.h"

#include <cstdio>
#include <getopt.h>

namespace melodra::ornalint {

namespace {

constexpr const char* kUsage = R"(Usage: ornalint [--check FILE.gkd | --help | --version]

Checks a gamakam data file: every notation string of every line must stand for exactly one
note unit and have balanced parentheses.

Without arguments ornalint opens its window. With --check it prints the lines its window
would print (the lines holding more than two strings, then the counts) and one line per
faulty string; FILE.gkd '-' reads standard input. -h, --help shows this text, --version the
version, and -- ends the options. It exits with
  0  no faulty string
  1  faulty strings, or the file appears to hold no data
  2  bad options, or the file cannot be read
)";

// Keeps a reference to the stream, which must outlive it. Clearing does nothing, since lines
// already written to a stream cannot be taken back.
class StreamPrintArea : public PrintArea {
  public:
    explicit StreamPrintArea(std::ostream& out) : out_(out) {}
    void clear() override {}
    void print(const std::string& line) override { out_ << line << '\n'; }

  private:
    std::ostream& out_;
};

int check(const std::string& path, std::ostream& out, std::ostream& err) {
    StreamPrintArea printArea(out);
    CheckResult result = path == "-" ? checkLines(stdin, printArea) : checkFile(path, printArea);
    switch (result.state) {
    case CheckResult::State::Unreadable:
        err << "ornalint: cannot read " << (path == "-" ? "standard input" : "'" + path + "'")
            << ": " << result.failure << '\n';
        return 2;
    case CheckResult::State::NoData:
        out << kNoDataMessage << '\n';
        return 1;
    case CheckResult::State::Checked:
        break;
    }
    for (const std::string& error : result.errors) {
        out << error << '\n';
    }
    return result.errors.empty() ? 0 : 1;
}

int badOptions(const std::string& why, std::ostream& err) {
    err << "ornalint: " << why << "\nTry 'ornalint --help'.\n";
    return 2;
}

enum OptionCode { kHelp = 'h', kCheck = 256, kVersion };

const struct option kLongOptions[] = {
    {"check", required_argument, nullptr, kCheck},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

} // namespace

std::optional<int> runCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err) {
    if (args.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> words = args;
    words.insert(words.begin(), "ornalint");
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // 0 starts getopt afresh; its own messages stay off, the leading ':' tells a missing value
    // from an unknown option.
    optind = 0;
    opterr = 0;
    std::optional<std::string> checked;
    int code = 0;
    while ((code = getopt_long(static_cast<int>(words.size()), argv.data(), ":h", kLongOptions,
                               nullptr)) != -1) {
        switch (code) {
        case kHelp:
            out << kUsage;
            return 0;
        case kVersion:
            out << "ornalint " << MELODRA_VERSION << '\n';
            return 0;
        case kCheck:
            if (checked) {
                return badOptions("--check names one file", err);
            }
            checked = optarg;
            break;
        case ':':
            return badOptions("option '" + std::string(argv[optind - 1]) + "' needs a value", err);
        default:
            return badOptions(optopt != 0
                                  ? "unknown option '-" + std::string(1, char(optopt)) + "'"
                                  : "unknown option '" + std::string(argv[optind - 1]) + "'",
                              err);
        }
    }
    if (optind < static_cast<int>(words.size())) {
        return badOptions("unexpected '" + std::string(argv[optind]) + "'", err);
    }
    if (!checked) {
        return badOptions("nothing to do: --check FILE.gkd names the file", err);
    }
    return check(*checked, out, err);
}

} // namespace melodra::ornalint
