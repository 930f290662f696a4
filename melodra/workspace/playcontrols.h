#pragma once

namespace melodra::workspace {

// What a play asks of the main window's play controls beyond the editor and the labels.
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

} // namespace melodra::workspace
