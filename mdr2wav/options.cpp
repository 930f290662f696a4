#include "options.h"

#include "melodra/playback/echosettings.h"

#include <charconv>
#include <getopt.h>
#include <map>

namespace melodra::mdr2wav {

namespace {

// The whole text must be a decimal number within low..high. A minus sign is read, but a plus sign,
// a blank, trailing text ("12x"), an empty text or an overflowing number gives empty.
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

std::optional<int> nonEmpty(std::string& into, const std::string& text) {
    into = text;
    return text.empty() ? std::nullopt : std::optional<int>(0);
}

const std::map<std::string, int> kInstruments = {
    {"veena", 0}, {"veena2", 1}, {"flute1", 3}, {"flute2", 4}};
const std::map<std::string, int> kThaalamTypes = {{"none", 0}, {"manual", 1}, {"auto", 2}};
const std::map<std::string, int> kScales = {{"natural", 0}, {"tempered", 1}};
const std::map<std::string, int> kTones = {{"normal", 0}, {"treble", 1}, {"bass", 2}};
const std::map<std::string, int> kOnOff = {{"off", 0}, {"on", 1}};
const std::map<std::string, int> kTunings = {{"pa", 0}, {"ma", 1}, {"ni", 2}};
constexpr int kLongestDroneSeconds = 3600;

enum OptionCode {
    kHelp = 'h',
    kVerbose = 'v',
    kInstrument = 256,
    kSruthi,
    kDroneVolume,
    kEcho,
    kEchoDelay,
    kThaalam,
    kScale,
    kVeenaTone,
    kTuning,
    kDroneOnly,
    kSettings,
    kPitchTrack,
    kScore,
    kOffsetMs,
    kTolerance,
    kOctaveFold,
    kPlayData,
    kStrokes,
    kKalam,
    kCountIn,
    kVersion,
};

const struct option kLongOptions[] = {
    {"instrument", required_argument, nullptr, kInstrument},
    {"sruthi", required_argument, nullptr, kSruthi},
    {"drone-volume", required_argument, nullptr, kDroneVolume},
    {"echo", required_argument, nullptr, kEcho},
    {"echo-delay", required_argument, nullptr, kEchoDelay},
    {"thaalam", required_argument, nullptr, kThaalam},
    {"scale", required_argument, nullptr, kScale},
    {"veena-tone", required_argument, nullptr, kVeenaTone},
    {"tuning", required_argument, nullptr, kTuning},
    {"drone-only", required_argument, nullptr, kDroneOnly},
    {"settings", required_argument, nullptr, kSettings},
    {"pitch-track", required_argument, nullptr, kPitchTrack},
    {"score", required_argument, nullptr, kScore},
    {"offset-ms", required_argument, nullptr, kOffsetMs},
    {"tolerance", required_argument, nullptr, kTolerance},
    {"octave-fold", required_argument, nullptr, kOctaveFold},
    {"play-data", no_argument, nullptr, kPlayData},
    {"strokes", no_argument, nullptr, kStrokes},
    {"kalam", required_argument, nullptr, kKalam},
    {"count-in", no_argument, nullptr, kCountIn},
    {"verbose", no_argument, nullptr, kVerbose},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// Reads the value of one option into the options; false when the value is not allowed.
bool applyValue(Options& o, int code, const std::string& value) {
    std::optional<int> v;
    switch (code) {
    case kInstrument:
        v = o.instru = choice(value, kInstruments);
        break;
    case kSruthi:
        v = o.srIdx = wholeNumber(value, -3, 10);
        break;
    case kDroneVolume:
        v = o.srstr = wholeNumber(value, 0, 9);
        break;
    case kEcho:
        if ((v = choice(value, kOnOff))) {
            o.echoOn = *v == 1;
        }
        break;
    case kEchoDelay:
        v = o.echoDelayMs = wholeNumber(value, 1, playback::kMaxEchoDelayMs);
        break;
    case kThaalam:
        v = o.thaalamType = choice(value, kThaalamTypes);
        break;
    case kScale:
        if ((v = choice(value, kScales))) {
            o.tempered = *v == 1;
        }
        break;
    case kVeenaTone:
        v = o.veenaTone = choice(value, kTones);
        break;
    case kTuning:
        v = o.droneTuning = choice(value, kTunings);
        break;
    case kDroneOnly:
        v = o.droneOnlySeconds = wholeNumber(value, 1, kLongestDroneSeconds);
        break;
    case kSettings:
        v = nonEmpty(o.settingsFile, value);
        break;
    case kPitchTrack:
        v = nonEmpty(o.pitchTrack, value);
        break;
    case kScore:
        v = nonEmpty(o.score, value);
        break;
    case kOffsetMs:
        v = o.offsetMs = wholeNumber(value, -600000, 600000);
        break;
    case kTolerance:
        if ((v = wholeNumber(value, 1, 600))) {
            o.toleranceCents = *v;
        }
        break;
    case kKalam:
        if ((v = wholeNumber(value, 1, 3))) {
            o.kalam = *v;
        }
        break;
    case kOctaveFold:
        if ((v = choice(value, kOnOff))) {
            o.foldOctave = *v == 1;
        }
        break;
    default:
        break;
    }
    return v.has_value();
}

const char* nameOf(int code) {
    for (const struct option& known : kLongOptions) {
        if (known.val == code) {
            return known.name;
        }
    }
    return "";
}

} // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    std::vector<std::string> words = args;
    words.insert(words.begin(), "mdr2wav");
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    // getopt keeps its place between calls: 0 starts it afresh. Its own messages stay off (and
    // the leading ':' tells a missing value from an unknown option), so that every complaint has
    // the one form below. It moves the file names behind the options, in argv only.
    optind = 0;
    opterr = 0;
    int code = 0;
    while ((code = getopt_long(argc, argv.data(), ":hv", kLongOptions, nullptr)) != -1) {
        switch (code) {
        case kHelp:
            o.help = true;
            return result;
        case kVersion:
            o.version = true;
            return result;
        case kVerbose:
            o.verbose = true;
            break;
        case kPlayData:
            o.playData = true;
            break;
        case kStrokes:
            o.strokes = true;
            break;
        case kCountIn:
            o.countIn = true;
            break;
        case ':':
            result.error = "option '" + std::string(argv[optind - 1]) + "' needs a value";
            return result;
        case '?':
            result.error = optopt != 0 ? "unknown option '-" + std::string(1, char(optopt)) + "'"
                                       : "unknown option '" + std::string(argv[optind - 1]) + "'";
            return result;
        default:
            if (!applyValue(o, code, optarg)) {
                result.error = "bad value '" + std::string(optarg) + "' for --";
                result.error += nameOf(code);
                return result;
            }
            break;
        }
    }
    std::vector<std::string> files(argv.begin() + optind, argv.end() - 1);
    if (o.droneOnlySeconds) {
        if (files.size() != 1U) {
            result.error = "--drone-only expects OUTPUT.wav alone";
        } else {
            o.output = files[0];
        }
        return result;
    }
    bool inputOnly = o.playData || !o.pitchTrack.empty() || !o.score.empty();
    if (files.size() != (inputOnly ? 1U : 2U)) {
        result.error = inputOnly ? "expected INPUT" : "expected INPUT and OUTPUT.wav";
        return result;
    }
    o.input = files[0];
    if (files.size() > 1) {
        o.output = files[1];
    }
    return result;
}

const char* usageText() {
    return "Usage: mdr2wav [options] INPUT OUTPUT.wav\n"
           "       mdr2wav [options] --play-data INPUT\n"
           "       mdr2wav [options] --pitch-track OUT.csv INPUT\n"
           "       mdr2wav [options] --score SUNG.wav INPUT\n"
           "       mdr2wav [options] --drone-only SECONDS OUTPUT.wav\n"
           "Renders a Melodra notation file into a .wav file as Save Wav does.\n"
           "INPUT '-' reads standard input; OUTPUT.wav or OUT.csv '-' writes standard output.\n"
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
           "  --tuning pa|ma|ni     the drone's low string: Pa, suddha Ma or kakali Ni\n"
           "                        (default pa)\n"
           "  --drone-only SECONDS  write SECONDS (1..3600) of the drone alone, as Practice >\n"
           "                        Drone Only plays it, instead of rendering a notation file\n"
           "  --settings FILE       take the defaults from a settings file (mdr7.cfg); the\n"
           "                        options given here override it\n"
           "  --strokes             with manual thaalam, mix in the strokes a play sounds at\n"
           "                        every \"+\" (Save Wav leaves them out)\n"
           "  --kalam 1|2|3         first, second or third speed: the music at its written\n"
           "                        speed, twice or four times it; the beats keep their\n"
           "                        spacing (default 1)\n"
           "  --count-in            one avartanam of the automatic thaalam's beats of the\n"
           "                        file's tala before the music, at the piece's tempo and\n"
           "                        nadai, whatever the thaalam type\n"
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
           "  -v, --verbose         tell the length estimate and the length written\n"
           "  -h, --help            show this text\n"
           "  --version             show the version\n"
           "  --                    end of the options: the names after it are files\n"
           "\n"
           "Exit status:\n"
           "  0  the file holds the whole piece (--drone-only: the drone) as asked\n"
           "     (--play-data: the compile succeeded; --score: the report was printed)\n"
           "  1  refused or failed: nothing was written, an existing OUTPUT is left as it was\n"
           "     (--score: the recording or the notation could not be read)\n"
           "  2  bad options\n"
           "  3  written, with a warning on standard error: the piece was cut at a limit or\n"
           "     by a curly bracket that does not pair, the drone, thaalam or stroke sounds\n"
           "     were missing, or the settings file or one of its items could not be used\n";
}

} // namespace melodra::mdr2wav
