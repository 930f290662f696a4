#include "commandline.h"

#include <filesystem>
#include <getopt.h>

namespace melodra::workspace {

std::string joinArguments(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        // Compares addresses, not text, so a later word equal to the first one still gets its
        // blank.
        if (&word != &words.front()) {
            line += ' ';
        }
        line += word;
    }
    return line;
}

ParsedArguments parseArguments(const std::vector<std::string>& args, bool ignoreUnknown) {
    ParsedArguments parsed;
    std::vector<std::string> words = args;
    words.insert(words.begin(), "melodra");
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const struct option longOptions[] = {{"help", no_argument, nullptr, 'h'},
                                         {"version", no_argument, nullptr, 'V'},
                                         {nullptr, 0, nullptr, 0}};
    // 0 starts getopt afresh; its own messages stay off. It moves the words behind the
    // options, in argv only.
    optind = 0;
    opterr = 0;
    int code = 0;
    while ((code = getopt_long(static_cast<int>(words.size()), argv.data(), "h", longOptions,
                               nullptr)) != -1) {
        if (code == 'h') {
            parsed.help = true;
        } else if (code == 'V') {
            parsed.version = true;
        } else if (!ignoreUnknown && parsed.error.empty()) {
            parsed.error = optopt != 0 ? "unknown option '-" + std::string(1, char(optopt)) + "'"
                                       : "unknown option '" + std::string(argv[optind - 1]) + "'";
        }
    }
    parsed.commandLine =
        joinArguments(std::vector<std::string>(argv.begin() + optind, argv.end() - 1));
    return parsed;
}

const char* melodraUsage() {
    return "Usage: melodra [1 | 2 | FILE.mdr]\n"
           "       melodra --help | --version\n"
           "Opens the Melodra notation editor.\n"
           "\n"
           "  (nothing)    start with an empty document\n"
           "  1            start with the Open dialog\n"
           "  2            start with the lessons panel\n"
           "  FILE.mdr     open the notation file (a name with blanks needs no quotes)\n"
           "  -h, --help   show this text\n"
           "  --version    show the version\n"
           "  --           end of the options: a file name after it may begin with -\n";
}

StartMode startMode(std::string_view commandLine) {
    if (commandLine.size() > 1) {
        return StartMode::LoadFile;
    }
    if (commandLine == "1") {
        return StartMode::OpenDialog;
    }
    if (commandLine == "2") {
        return StartMode::Lessons;
    }
    return StartMode::Normal;
}

std::string commandLineFile(std::string_view commandLine, const std::string& startFolder) {
    if (commandLine.starts_with('"')) {
        commandLine.remove_prefix(1);
    }
    if (commandLine.ends_with('"')) {
        commandLine.remove_suffix(1);
    }
    std::filesystem::path name{std::string(commandLine)};
    // An empty name stays empty; joined to the start folder it would name the folder itself.
    if (name.empty() || name.is_absolute()) {
        return name.string();
    }
    return (std::filesystem::path(startFolder) / name).lexically_normal().string();
}

} // namespace melodra::workspace
