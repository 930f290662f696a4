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
    // The sound data is opened by bare names from the program folder, as in the window.
    std::error_code error;
    fs::path programFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
    for (std::string* path : {&options.input, &options.output, &options.settingsFile,
                              &options.pitchTrack, &options.score}) {
        if (!path->empty()) {
            *path = fs::absolute(*path, error).string();
        }
    }
    fs::current_path(programFolder, error);
    if (error) {
        std::fprintf(stderr, "mdr2wav: cannot enter the program folder %s\n",
                     programFolder.c_str());
        return kExitRefused;
    }
    StderrMessages messages;
    melodra::wavexport::LibraryEngine engine(programFolder.string(), messages);
    return runExport(options, engine, messages, stdout);
}
