#include "options.h"

#include "melodra/playback/echosettings.h"

#include <charconv>
#include <map>

namespace melodra::mdr2wav {

namespace {

std::optional<int> wholeNumber(const std::string& text, int low, int high) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> choice(const std::string& text, const std::map<std::string, int>& names) {
    auto found = names.find(text);
    return found == names.end() ? std::nullopt : std::optional<int>(found->second);
}

const std::map<std::string, int> kInstruments = {
    {"veena", 0}, {"veena2", 1}, {"flute1", 3}, {"flute2", 4}};
const std::map<std::string, int> kThaalam = {{"none", 0}, {"manual", 1}, {"auto", 2}};
const std::map<std::string, int> kScales = {{"natural", 0}, {"tempered", 1}};
const std::map<std::string, int> kTones = {{"normal", 0}, {"treble", 1}, {"bass", 2}};
const std::map<std::string, int> kOnOff = {{"off", 0}, {"on", 1}};

// Reads the value of one option into the options; false when the value is not allowed.
bool applyValue(Options& o, const std::string& name, const std::string& value) {
    std::optional<int> v;
    if (name == "--instrument") {
        v = o.instru = choice(value, kInstruments);
    } else if (name == "--sruthi") {
        v = o.srIdx = wholeNumber(value, -3, 10);
    } else if (name == "--drone-volume") {
        v = o.srstr = wholeNumber(value, 0, 9);
    } else if (name == "--echo") {
        v = choice(value, kOnOff);
        if (v) {
            o.echoOn = *v == 1;
        }
    } else if (name == "--echo-delay") {
        v = o.echoDelayMs = wholeNumber(value, 1, playback::kMaxEchoDelayMs);
    } else if (name == "--thaalam") {
        v = o.thaalamType = choice(value, kThaalam);
    } else if (name == "--scale") {
        v = choice(value, kScales);
        if (v) {
            o.tempered = *v == 1;
        }
    } else if (name == "--veena-tone") {
        v = o.veenaTone = choice(value, kTones);
    } else if (name == "--pitch-track") {
        o.pitchTrack = value;
        v = value.empty() ? std::nullopt : std::optional<int>(0);
    } else if (name == "--score") {
        o.score = value;
        v = value.empty() ? std::nullopt : std::optional<int>(0);
    } else if (name == "--offset-ms") {
        v = o.offsetMs = wholeNumber(value, -600000, 600000);
    } else if (name == "--tolerance") {
        v = wholeNumber(value, 1, 600);
        o.toleranceCents = v.value_or(o.toleranceCents);
    } else if (name == "--octave-fold") {
        v = choice(value, kOnOff);
        o.foldOctave = v.value_or(1) == 1;
    } else if (name == "--settings") {
        o.settingsFile = value;
        v = value.empty() ? std::nullopt : std::optional<int>(0);
    }
    return v.has_value();
}

bool takesValue(const std::string& name) {
    for (const char* known :
         {"--instrument", "--sruthi", "--drone-volume", "--echo", "--echo-delay", "--thaalam",
          "--scale", "--veena-tone", "--settings", "--pitch-track", "--score", "--offset-ms",
          "--tolerance", "--octave-fold"}) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

} // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.options.help = true;
            return result;
        }
        if (arg == "--play-data") {
            result.options.playData = true;
            continue;
        }
        if (arg == "--strokes") {
            result.options.strokes = true;
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            std::string value;
            size_t equals = arg.find('=');
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
                arg = arg.substr(0, equals);
            } else if (takesValue(arg) && i + 1 < args.size()) {
                value = args[++i];
            }
            if (!takesValue(arg)) {
                result.error = "unknown option " + arg;
                return result;
            }
            if (!applyValue(result.options, arg, value)) {
                result.error = "bad value '" + value + "' for ";
                result.error += arg;
                return result;
            }
            continue;
        }
        files.push_back(arg);
    }
    bool inputOnly = result.options.playData || !result.options.pitchTrack.empty() ||
                     !result.options.score.empty();
    if (files.size() != (inputOnly ? 1U : 2U)) {
        result.error = inputOnly ? "expected INPUT" : "expected INPUT and OUTPUT.wav";
        return result;
    }
    result.options.input = files[0];
    if (files.size() > 1) {
        result.options.output = files[1];
    }
    return result;
}

const char* usageText() {
    return "Usage: mdr2wav [options] INPUT OUTPUT.wav\n"
           "       mdr2wav [options] --play-data INPUT\n"
           "       mdr2wav [options] --pitch-track OUT.csv INPUT\n"
           "       mdr2wav [options] --score SUNG.wav INPUT\n"
           "Renders a Melodra notation file into a .wav file as Save Wav does.\n"
           "\n"
           "Options:\n"
           "  --instrument flute1|flute2|veena|veena2   (default flute1)\n"
           "  --sruthi N            drone pitch -3..10, 0 = 1 kattai (default 2)\n"
           "  --drone-volume N      0..9 (default 5)\n"
           "  --echo on|off         (default on)\n"
           "  --echo-delay MS       1..400 (default 75)\n"
           "  --thaalam none|manual|auto   (default manual)\n"
           "  --scale natural|tempered     (default natural)\n"
           "  --veena-tone normal|treble|bass   (default normal)\n"
           "  --settings FILE       take the defaults from a settings file (mdr7.cfg)\n"
           "  --strokes             with manual thaalam, mix in the strokes a play sounds at\n"
           "                        every \"+\" (Save Wav leaves them out)\n"
           "  --play-data           print the compiled play data instead of writing a file\n"
           "  --pitch-track FILE    write the melody's pitch every 10 ms as CSV\n"
           "                        (time_s,hz,cents_above_sa,swara) instead of a .wav file\n"
           "  --score SUNG.wav      compare a recording of the piece with its notation: one CSV\n"
           "                        line per note on standard output (note,written_cents,\n"
           "                        sung_cents,deviation_cents,onset_ms,shape_corr), the\n"
           "                        summary on standard error\n"
           "  --offset-ms N         with --score: the notation starts N ms into the recording\n"
           "                        (default: found from the pitch, within 2 s either way)\n"
           "  --tolerance CENTS     with --score: a note further off is out (default 20)\n"
           "  --octave-fold on|off  with --score: singing an octave away is not off (default on)\n"
           "  --help                show this text\n"
           "\n"
           "Exit status:\n"
           "  0  the file holds the whole piece as asked (--play-data: the compile succeeded;\n"
           "     --score: the report was printed)\n"
           "  1  refused or failed: nothing was written, an existing OUTPUT is left as it was\n"
           "     (--score: the recording or the notation could not be read)\n"
           "  2  bad options\n"
           "  3  written, with a warning on standard error: the piece was cut at a limit, the\n"
           "     drone, thaalam or stroke sounds were missing, or the settings file could not\n"
           "     be used and the defaults applied\n";
}

} // namespace melodra::mdr2wav
