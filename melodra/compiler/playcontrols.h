#pragma once

#include "melodra/common/editor.h"
#include "melodra/common/messages.h"
#include "melodra/scale/melam.h"

#include <functional>

namespace melodra::compiler {

// What a play preparation asks of the main window beyond the editor and the labels.
class PlayControls {
  public:
    virtual ~PlayControls() = default;
    virtual void enablePlayButton() = 0; // after a phrase error
    virtual void enablePauseButton() = 0;
    virtual void startPlay() = 0;         // the sound of the compiled data
    virtual void startSegmentTimer() = 0; // at segment 0 with segment offset 0
    // With the automatic thaalam, the beat count restarts at the pattern's length.
    virtual void restartAutoBeats() = 0;
    // SetSruthiRatio for the instrument, with the fine-adjust caption refreshed.
    virtual void applySruthiRatio(int instru) = 0;
};

// The window services of one compiler; all owned by the main window.
struct CompileServices {
    Messages& messages;
    Editor& editor;
    Pointer& pointer;
    TempoBox& tempoBox;
    scale::MelamLabels& melamLabels;
    scale::VariantControls& variantControls;
    PlayControls& playControls;
    // Lets pending window input run; Stop pressed meanwhile calls Compiler::requestStop.
    std::function<void()> runPendingEvents;
};

} // namespace melodra::compiler
