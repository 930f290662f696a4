#include "exportrun.h"
#include "melodra/wavexport/libraryengine.h"
#include "options.h"
#include "stderrmessages.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
using namespace melodra::mdr2wav;

int main(int argc, char** argv) {
    ParseResult parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "mdr2wav: %s\nTry 'mdr2wav --help'.\n", parsed.error.c_str());
        return kExitBadOptions;
    }
    Options options = parsed.options;
    if (options.help) {
        std::fputs(usageText(), stdout);
        return kExitSuccess;
    }
    if (options.version) {
        std::puts("mdr2wav " MELODRA_VERSION);
        return kExitSuccess;
    }
    // The sound data is opened by bare names from the program folder, as in the window; the
    // caller's names are taken from the folder it was started in.
    std::error_code error;
    options.callerFolder = fs::current_path(error).string();
    fs::path programFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
    fs::current_path(programFolder, error);
    if (error) {
        std::fprintf(stderr, "mdr2wav: cannot enter the program folder '%s': %s\n",
                     programFolder.c_str(), error.message().c_str());
        return kExitRefused;
    }
    StderrMessages messages(options.verbose);
    melodra::wavexport::LibraryEngine engine(programFolder.string(), messages);
    return runExport(options, engine, messages, stdout);
}
