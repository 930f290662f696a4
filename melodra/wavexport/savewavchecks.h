#pragma once

#include "melodra/common/messages.h"

#include <string>

namespace melodra::wavexport {

extern const char* const kInstrumentChangeRefusal;

// The sizes of a RIFF file are 32-bit.
inline constexpr double kMaxWavBytes = 4294967295.0;

struct WavEstimate {
    long long bytes = 0;
    long long kilobytes = 0;
    bool representable = true; // false: more than a wav file can hold (or no number at all)
};

// Size of the file a piece of totalSeconds gives: 22050 bytes a second and the header.
WavEstimate estimateWav(float totalSeconds);

// "No notation for saving as wav" when the estimate holds no samples, and a refusal when it is
// more than a wav file can hold; true when there is something to save.
bool checkSomethingToSave(const WavEstimate& estimate, Messages& messages);

// The confirmation asked before the file name, with OK and Cancel; true for OK.
bool confirmExport(float totalSeconds, const WavEstimate& estimate, Messages& messages);

// The name the Save dialog proposes for a document: its extension replaced by "wav", or empty.
std::string proposedWavName(const std::string& docPath);

// "Invalid filename" unless the path ends in "wav" (any case) or names standard output (mdr2wav's
// "-"); true when it does.
bool checkWavName(const std::string& path, Messages& messages);

// The drone volume the export renders with, held to the limit; the mix weighs it by instrument.
int exportDroneVolume(int srstr);

} // namespace melodra::wavexport
