#include "gkdcheck.h"

#include "gkdrules.h"
#include "linereader.h"
#include "melodra/common/numbers.h"
#include "melodra/common/regularfile.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace melodra::ornalint {

namespace {

constexpr long long kLongestNoData = 3;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool skipsCheck(std::string_view firstString) {
    return firstString == "J" || firstString == "j";
}

// Step through one line with index i: print it when it holds more than two strings, and add an
// error text for each faulty string unless the entry is marked "J".
void checkLine(std::string_view line, long long i, GmkFields& fields, PrintArea& printArea,
               CheckResult& result) {
    // The count is of "#" signs, so a line that has text but no "#" is counted as empty too.
    int n = fields.getGmkSTr(line);
    if (n == 0) {
        ++result.emptyLines;
        return;
    }
    if (n > 2) {
        printArea.print(signedText(i) + " Num str  " + signedText(n));
    }
    // The mark is looked for in field 1, the first notation string. A marked line has already been
    // printed above if it holds more than two strings; only its errors are left out.
    if (skipsCheck(fields.field(1))) {
        return;
    }
    std::string where = std::string(fields.field(0)) + " " + signedText(i);
    for (int k = 1; k <= n; ++k) {
        std::string_view selstr = fields.field(static_cast<std::size_t>(k));
        if (chkBracket(selstr) != 0) {
            result.errors.push_back(where + " - BR");
            // An unbalanced string gets this one error, and its note count is not taken.
            continue;
        }
        float count = chkDur(selstr);
        if (count != 1) {
            result.errors.push_back(where + " - " + signedText(count));
        }
    }
}

CheckResult unreadable(const FileError& error) {
    CheckResult result;
    result.state = CheckResult::State::Unreadable;
    result.failure = error.description;
    return result;
}

} // namespace

CheckResult checkFile(const std::string& path, PrintArea& printArea) {
    FileError error;
    int fd = openRegularFile(path, error);
    File file(fd >= 0 ? ::fdopen(fd, "rb") : nullptr);
    if (!file) {
        if (fd >= 0) {
            error = fileErrorOf(errno);
            ::close(fd);
        }
        return unreadable(error);
    }
    struct stat info {};
    if (::fstat(::fileno(file.get()), &info) != 0) {
        return unreadable(fileErrorOf(errno));
    }
    if (info.st_size <= kLongestNoData) {
        CheckResult result;
        result.state = CheckResult::State::NoData;
        return result;
    }
    return checkLines(file.get(), printArea);
}

CheckResult checkLines(std::FILE* file, PrintArea& printArea) {
    CheckResult result;
    printArea.clear();
    LineReader reader(file);
    GmkFields fields;
    std::string line;
    for (long long i = 0; reader.next(line); ++i) {
        checkLine(line, i, fields, printArea, result);
    }
    if (reader.failed()) {
        return unreadable(fileErrorOf(EIO));
    }
    printArea.print("Errors " + signedText(static_cast<long long>(result.errors.size())) +
                    " Num Empty " + signedText(result.emptyLines) + " ");
    return result;
}

} // namespace melodra::ornalint
