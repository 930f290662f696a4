/*
 * Turns the arguments into an exit status, or into an empty result that tells the caller to open
 * the window. A check sends the lines of checkFile straight to the output through a print area,
 * and the error texts follow once the whole file has been read.
 */
#include "commandline.h"

#include "gkdcheck.h"

namespace melodra::ornalint {

namespace {

constexpr const char* kUsage = R"(Usage: ornalint [--check FILE.gkd | --help]

Checks a gamakam data file: every notation string of every line must stand for exactly one
note unit and have balanced parentheses.

Without arguments ornalint opens its window. With --check it prints the lines its window
would print (the lines holding more than two strings, then the counts) and one line per
faulty string, and exits with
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
    CheckResult result = checkFile(path, printArea);
    switch (result.state) {
    // A failure goes to the error stream, which keeps standard output for the findings; an empty
    // file is a finding and goes there.
    case CheckResult::State::Unreadable:
        err << "ornalint: cannot read " << path << ": " << result.failure << '\n';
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

} // namespace

std::optional<int> runCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err) {
    if (args.empty()) {
        return std::nullopt;
    }
    if (args.size() == 1 && args[0] == "--help") {
        out << kUsage;
        return 0;
    }
    if (args.size() == 2 && args[0] == "--check") {
        return check(args[1], out, err);
    }
    // Anything else ends here, such as "--check" without a file or with two. The usage text goes
    // to the error stream, unlike for "--help", where it is the answer asked for.
    err << kUsage;
    return 2;
}

} // namespace melodra::ornalint
