#include "savewavchecks.h"

#include "melodra/common/instrument.h"
#include "melodra/common/numbers.h"
#include "melodra/common/safefile.h"
#include "melodra/common/samplerate.h"
#include "wavfile.h"

#include <algorithm>
#include <cctype>

namespace melodra::wavexport {

const char* const kInstrumentChangeRefusal =
    "This file has Instrument Change symbols and cannot be saved as a .wav file directly. You "
    "can play the music and simultaneously record it by setting recording source as 'Wave Out "
    "Mix' in your recording control. See Help Topic 'Instrument Change inside a file'";

WavEstimate estimateWav(float totalSeconds) {
    WavEstimate estimate;
    // Ten seconds give 10 * 11025 * 2 = 220500 bytes of samples and 44 of header, 220544 in all,
    // which is shown as 215 KB.
    double bytes = static_cast<double>(totalSeconds) * kSampleRate * 2 + kWavHeaderBytes;
    // Written as a negated comparison so that a length that is not a number is refused too; it
    // also keeps such values away from the rounding.
    if (!(bytes <= kMaxWavBytes)) {
        estimate.representable = false;
        return estimate;
    }
    estimate.bytes = roundHalfEven(bytes);
    estimate.kilobytes = roundHalfEven(static_cast<double>(estimate.bytes) / 1024);
    return estimate;
}

bool checkSomethingToSave(const WavEstimate& estimate, Messages& messages) {
    if (!estimate.representable) {
        messages.show("The notation is too long to be saved as a wav file",
                      std::string(kMelodraTitle));
        return false;
    }
    // A text of zero seconds gives exactly the header's size, so the limit itself counts as
    // nothing to save.
    if (estimate.bytes <= kWavHeaderBytes) {
        messages.show("No notation for saving as wav", std::string(kMelodraTitle));
        return false;
    }
    return true;
}

bool confirmExport(float totalSeconds, const WavEstimate& estimate, Messages& messages) {
    std::string text = "The .wav file will play for " + signedText(totalSeconds) +
                       " second(s) and will be about " + signedText(estimate.kilobytes) +
                       " KB long" +
                       "  A pentium PC may take about 1/5th the time to create and save the wav "
                       "file; it could be much more in slower systems";
    return messages.ask(text, Buttons::OkCancel, std::string(kMelodraTitle) + " - Save Wav") ==
           Answer::Ok;
}

std::string proposedWavName(const std::string& docPath) {
    // The length test comes before the index, which would otherwise reach before the start of the
    // string. Only three-letter extensions are replaced: "song.mel" gives "song.wav", while
    // "a.text" gives an empty name.
    if (docPath.empty() || docPath == "*Untitled*" || docPath.size() <= 3 ||
        docPath[docPath.size() - 4] != '.') {
        return {};
    }
    return docPath.substr(0, docPath.size() - 3) + "wav";
}

bool checkWavName(const std::string& path, Messages& messages) {
    if (path == SafeFile::kStandardOutput) {
        return true;
    }
    std::string ending = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (path.empty() || ending != "wav") {
        messages.show("Invalid filename");
        return false;
    }
    return true;
}

int exportDroneVolume(int srstr) {
    return std::clamp(srstr, -kMaxDroneVolume, kMaxDroneVolume);
}

} // namespace melodra::wavexport
