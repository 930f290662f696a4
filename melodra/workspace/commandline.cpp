/*
 * Turns the program's arguments into one line, picks the start mode from that line and, when it
 * names a file, builds the path to load.
 */
#include "commandline.h"

#include <filesystem>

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
