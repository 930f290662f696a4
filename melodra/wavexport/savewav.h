#pragma once

#include "melodra/common/messages.h"
#include "melodra/compiler/playdata.h"
#include "melodra/compiler/segments.h"
#include "melodra/playback/audiobuffers.h"
#include "melodra/playback/echosettings.h"
#include "melodra/thaalam/settings.h"
#include "soundengine.h"
#include "wrtwav2.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace melodra::wavexport {

// The steps of the Save Wav command around the file dialog.

// The text cut at its instrument changes; a brace error is shown.
int splitSegments(std::string_view text, int instru, compiler::Segments& segments,
                  Messages& messages);

// Before the name is asked: a text with instrument changes is refused, one that holds nothing
// to save is refused, and the user confirms the length estimate. tempo is in 0.01 s.
bool checkExportable(std::string_view text, int instru, int tempo, Messages& messages);

// What the export renders: the play data a compile for export closed, and the settings of
// the play. The export's beat switch runs on the thaalam record and is restored at the end.
struct ExportSource {
    const compiler::PlayData& data;
    int instru;
    int srIdx;
    int srstr; // the drone volume 0..9 as set; the export doubles it for the flutes
    const playback::EchoSettings& echo;
    thaalam::ThaalamSettings& thaalam;
    playback::AudioBuffers& buffers;
    BlockMixer* mixer = nullptr;
    scale::DroneTuning tuning = scale::DroneTuning::Pa;
    int countInBlocks = 0; // the blocks of a count-in in front of the music
};

enum class ExportOutcome {
    Written,              // the whole piece is in the output file
    WrittenWithoutSounds, // written, but without the drone or the beats; a message said so
    Failed,               // the output is as it was; a message said why
};

// Renders every block into output, which is replaced only when the whole file is written.
// A signal that ends the program meanwhile leaves no temporary file behind.
ExportOutcome writeWav(const ExportSource& source, SoundEngine& engine, const std::string& output,
                       Messages& messages);

// The steps of Save Wav that the window and the command line each take their own way.
struct SaveWavSteps {
    std::function<bool()> checkText; // before the name is asked; none: checked already
    std::function<std::optional<std::string>()> askName; // nothing: cancelled
    std::function<int()> compile; // closes the play data; gives the compile's status
};

// Save Wav: the text checked, the name asked and checked, the play compiled, the file written.
ExportOutcome saveWav(const SaveWavSteps& steps, const ExportSource& source, SoundEngine& engine,
                      Messages& messages);

} // namespace melodra::wavexport
