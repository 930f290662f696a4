/*
 * Implements the interfaces a compile calls on its surroundings, with no window behind them.
 * Messages, pointer and labels drop what they get, while the editor and the variant controls store
 * it for later reads. Only the play controls reach state outside their own object, through a
 * reference to a PitchState.
 */
#pragma once

#include "melodra/common/editor.h"
#include "melodra/common/messages.h"
#include "melodra/scale/melam.h"
#include "melodra/scale/pitch.h"
#include "playcontrols.h"

#include <array>
#include <string>

namespace melodra::compiler {

// The compile services of a run without a window (the command-line export, benchmarks,
// fuzzing): they keep what a compile hands them and show nothing.

class SilentMessages : public Messages {
  public:
    void show(const std::string&, const std::optional<std::string>&) override {}
    // Nobody is there to choose, so a question returns at once without looking at its buttons.
    Answer ask(const std::string&, Buttons, const std::optional<std::string>&) override {
        return Answer::Ok;
    }
    using Messages::show;
};

class MemoryEditor : public Editor {
  public:
    std::string text() const override { return text_; }
    void setText(const std::string& text) override {
        // A new text drops the selection, whose positions belonged to the old one.
        text_ = text;
        start_ = 0;
        length_ = 0;
    }
    int selectionStart() const override { return start_; }
    int selectionLength() const override { return length_; }
    // The range is stored without a check against the text. After a failed compile it tells where
    // the failing phrase stands.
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
    // swara must be 0 to 6; the index is not checked.
    int selectedVariant(int swara) const override { return shown_[swara]; }
    void showVariants(const std::array<int, 7>& swVar) override { shown_ = swVar; }

  private:
    // The variants reported until showVariants is first called.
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
        // srIdx is read at the time of the call, so a later change of it counts.
        scale::SetSruthiRatio(pitch_, pitch_.srIdx, instru);
    }

  private:
    // Not owned: the PitchState must outlive this object.
    scale::PitchState& pitch_;
};

} // namespace melodra::compiler
