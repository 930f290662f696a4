#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace melodra::workspace {

// The command line: the words after the program's name, joined by one blank.
std::string joinArguments(const std::vector<std::string>& words);

// What melodra's arguments ask for before the window: --help or --version end the program
// there; otherwise the words that are not options (all after "--") form the command line.
struct ParsedArguments {
    bool help = false;
    bool version = false;
    std::string error;       // an unknown option, when the arguments are taken as final
    std::string commandLine; // the words joined by one blank
};

// ignoreUnknown: options the toolkit takes for itself are still there (the first look, before
// the window's toolkit has taken its own), so an unknown one is passed over.
ParsedArguments parseArguments(const std::vector<std::string>& args, bool ignoreUnknown);

// --help's text.
const char* melodraUsage();

enum class StartMode { Normal, OpenDialog, Lessons, LoadFile };

// Empty: a normal start; one character: "1" the Open dialog, "2" the lessons panel, any other
// a normal start; anything longer names a file to load.
StartMode startMode(std::string_view commandLine);

// The file a command line names, without a double quote at its start or its end, a relative
// name taken from the folder the program was started in.
std::string commandLineFile(std::string_view commandLine, const std::string& startFolder);

} // namespace melodra::workspace
