#pragma once

#include "melodra/common/editor.h"
#include "melodra/common/messages.h"
#include "melodra/scale/melam.h"
#include "melodra/scale/pitch.h"
#include "melodra/thaalam/settings.h"
#include "melodra/workspace/playcontrols.h"
#include "notationfile.h"
#include "recentfiles.h"
#include "workspace.h"

#include <array>
#include <string>
#include <vector>

namespace melodra::workspace {

// The window's parts in a run without a window (the command-line export, benchmarks, fuzzing):
// they keep what they are handed and show nothing.

class SilentMessages : public Messages {
  public:
    void show(const std::string&, const std::optional<std::string>&) override {}
    Answer ask(const std::string&, Buttons, const std::optional<std::string>&) override {
        return Answer::Ok;
    }
    using Messages::show;
};

class MemoryEditor : public Editor {
  public:
    std::string text() const override { return text_; }
    void setText(const std::string& text) override {
        text_ = text;
        start_ = 0;
        length_ = 0;
    }
    int selectionStart() const override { return start_; }
    int selectionLength() const override { return length_; }
    void select(int start, int length) override {
        start_ = start;
        length_ = length;
    }

  private:
    std::string text_;
    int start_ = 0;
    int length_ = 0;
};

class MemoryVariantControls : public scale::VariantControls {
  public:
    int selectedVariant(int swara) const override { return shown_[swara]; }
    void showVariants(const std::array<int, 7>& swVar) override { shown_ = swVar; }

  private:
    std::array<int, 7> shown_{0, 2, 2, 1, 0, 2, 2};
};

class SilentPointer : public Pointer {
  public:
    void setBusy(bool) override {}
};

class SilentMelamLabels : public scale::MelamLabels {
  public:
    void setMelamNumber(const std::string&) override {}
    void setMelamName(const std::string&) override {}
    void setStatus(const std::string&) override {}
};

// Nothing starts to sound; a segment's instrument still gets its sruthi ratio.
class SilentPlayControls : public PlayControls {
  public:
    explicit SilentPlayControls(scale::PitchState& pitch) : pitch_(pitch) {}
    void enablePlayButton() override {}
    void enablePauseButton() override {}
    void startPlay() override {}
    void startSegmentTimer() override {}
    void restartAutoBeats() override {}
    void applySruthiRatio(int instru) override {
        scale::SetSruthiRatio(pitch_, pitch_.srIdx, instru);
    }

  private:
    scale::PitchState& pitch_;
};

// A tempo text held to 1..100 as the window's box holds it; the beat spacing moves with it.
std::string holdTempo(const std::string& text, thaalam::ThaalamSettings& thaalam);

// Held to 1..100 like the window's box; a new tempo moves the beat spacing with it.
class MemoryTempoBox : public TempoBox {
  public:
    explicit MemoryTempoBox(thaalam::ThaalamSettings& thaalam) : thaalam_(thaalam) {}
    std::string text() const override { return text_; }
    void setText(const std::string& text) override;
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }

  private:
    thaalam::ThaalamSettings& thaalam_;
    std::string text_ = "32";
    bool visible_ = true;
};

struct SilentDocumentView : DocumentView {
    void showSavedState(bool) override {}
    void setCaption(const std::string&) override {}
    void showThaalamType(thaalam::ThaalamType) override {}
    void documentLoaded() override {}
};

struct SilentRecentMenu : RecentMenu {
    void showRecent(const std::vector<std::string>&) override {}
};

// A workspace with stand-ins for every window part; messages go where the caller says.
class HeadlessWorkspace {
  public:
    explicit HeadlessWorkspace(Messages& messages)
        : workspace(WorkspaceServices{messages, editor, tempoBox, pointer, variantControls,
                                      melamLabels, playControls, view, recentMenu, [] {}}) {}

    MemoryEditor editor;
    MemoryVariantControls variantControls;
    SilentMelamLabels melamLabels;
    SilentPointer pointer;
    SilentDocumentView view;
    SilentRecentMenu recentMenu;
    // Both act on the workspace's state, which is built after them and used only later.
    MemoryTempoBox tempoBox{workspace.thaalam};
    SilentPlayControls playControls{workspace.pitch};
    Workspace workspace;
};

} // namespace melodra::workspace
