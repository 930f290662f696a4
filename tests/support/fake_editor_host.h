/*
 * Turns each call into a flag, a counter or a last value that a test can read. Only the play state
 * feeds back: after enablePlay, playEnabled answers true.
 */
#pragma once

#include "melodra/edittools/editorevents.h"

namespace melodra::testing {

// Records what the editor events did to the window around the editor.
class FakeEditorHost : public edittools::EditorHost {
  public:
    bool playEnabled() const override { return playOn; }
    void enablePlay() override { playOn = true; }
    void play() override { ++plays; }
    void markBlocksOutOfDate() override { ++blocksOutOfDate; }
    void setHelpTopic(int t) override { topic = t; }
    void setAlternativesButtonVisible(bool visible) override { alternativesVisible = visible; }
    void clearNoteCount() override { ++noteCountClears; }
    void hideMelamPanels() override { ++melamPanelHides; }

    // Starts disabled, so a test of playing must set this or let the code call enablePlay.
    bool playOn = false;
    int plays = 0;
    int blocksOutOfDate = 0;
    int topic = 0;
    bool alternativesVisible = false;
    int noteCountClears = 0;
    int melamPanelHides = 0;
};

} // namespace melodra::testing
