#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace melodra::workspace {

// The command line: the words after the program's name, joined by one blank.
std::string joinArguments(const std::vector<std::string>& words);

enum class StartMode { Normal, OpenDialog, Lessons, LoadFile };

// Empty: a normal start; one character: "1" the Open dialog, "2" the lessons panel, any other
// a normal start; anything longer names a file to load.
StartMode startMode(std::string_view commandLine);

// The file a command line names, without a double quote at its start or its end, a relative
// name taken from the folder the program was started in.
std::string commandLineFile(std::string_view commandLine, const std::string& startFolder);

} // namespace melodra::workspace
