#pragma once

#include <optional>
#include <string>
#include <vector>

namespace melodra::mdr2wav {

// What the command line asks for. Settings left empty take the settings file's value, or the
// program's own default without one.
struct Options {
    std::optional<int> instru;
    std::optional<int> srIdx;
    std::optional<int> srstr;
    std::optional<bool> echoOn;
    std::optional<int> echoDelayMs;
    std::optional<int> thaalamType;
    std::optional<bool> tempered;
    std::optional<int> veenaTone;
    std::optional<int> droneTuning;      // 0 Pa, 1 Ma, 2 Ni
    std::optional<int> droneOnlySeconds; // the drone alone this long, no notation file
    std::string settingsFile;
    bool playData = false;
    std::string pitchTrack;      // write the pitch track here instead of a .wav file ("-": stdout)
    bool strokes = false;        // mix the manual thaalam strokes in, as a play sounds them
    int kalam = 1;               // 2, 3: the music at twice or four times its speed
    bool countIn = false;        // one avartanam of beats before the music
    std::string score;           // a recording to score against the notation instead of an export
    std::optional<int> offsetMs; // of the notation's start in the recording; found when empty
    int toleranceCents = 20;
    bool foldOctave = true;
    bool verbose = false; // tell the length estimate and the length written
    bool help = false;
    bool version = false;
    std::string callerFolder; // relative names are taken from here (empty: the current folder)
    std::string input;        // "-": standard input
    std::string output;       // "-": standard output
};

struct ParseResult {
    Options options;
    std::string error; // empty when the command line is good
};

// The name that stands for standard input or output.
inline constexpr const char* kStandardStream = "-";

ParseResult parseOptions(const std::vector<std::string>& args);
const char* usageText();

} // namespace melodra::mdr2wav
