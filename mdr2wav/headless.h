#pragma once

#include "melodra/common/editor.h"
#include "melodra/compiler/playcontrols.h"
#include "melodra/scale/melam.h"
#include "melodra/scale/pitch.h"
#include "melodra/thaalam/settings.h"
#include "melodra/workspace/notationfile.h"

#include <string>

namespace melodra::mdr2wav {

// The window's parts as a command line has them: they hold state and show nothing.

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

// Held to 1..100 like the window's box; a new tempo moves the beat spacing with it.
class MemoryTempoBox : public TempoBox {
  public:
    explicit MemoryTempoBox(thaalam::ThaalamSettings& thaalam) : thaalam_(thaalam) {}
    std::string text() const override { return text_; }
    void setText(const std::string& text) override;
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }
    int tempo() const;

  private:
    thaalam::ThaalamSettings& thaalam_;
    std::string text_ = "32";
    bool visible_ = true;
};

class MemoryVariantControls : public scale::VariantControls {
  public:
    int selectedVariant(int swara) const override { return shown_[swara]; }
    void showVariants(const std::array<int, 7>& swVar) override { shown_ = swVar; }

  private:
    std::array<int, 7> shown_{0, 2, 2, 1, 0, 2, 2};
};

struct SilentPointer : Pointer {
    void setBusy(bool) override {}
};

struct SilentMelamLabels : scale::MelamLabels {
    void setMelamNumber(const std::string&) override {}
    void setMelamName(const std::string&) override {}
    void setStatus(const std::string&) override {}
};

struct SilentDocumentView : workspace::DocumentView {
    void showSavedState(bool) override {}
    void setCaption(const std::string&) override {}
    void showThaalamType(thaalam::ThaalamType) override {}
    void documentLoaded() override {}
};

struct SilentRecentMenu : workspace::RecentMenu {
    void showRecent(const std::vector<std::string>&) override {}
};

// An export only compiles: nothing starts to sound.
class ExportPlayControls : public compiler::PlayControls {
  public:
    explicit ExportPlayControls(scale::PitchState& pitch) : pitch_(pitch) {}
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

} // namespace melodra::mdr2wav
