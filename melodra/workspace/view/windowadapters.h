#pragma once

#include "controls.h"
#include "melodra/scale/melam.h"
#include "melodra/scale/scalemenus.h"
#include "melodra/workspace/documentcommands.h"
#include "melodra/workspace/notationfile.h"
#include "melodra/workspace/playcontrols.h"

#include <QMainWindow>
#include <array>
#include <functional>

namespace melodra::workspace::view {

class MainWindow;

// The document as the main window shows it: caption, Save picture, Thaalam check mark, the
// recent-file entries, and what a load or a document command does on the window.
class WindowDocumentView : public DocumentView, public RecentMenu, public CommandsView {
  public:
    explicit WindowDocumentView(MainWindow& window) : window_(window) {}
    void showSavedState(bool saved) override;
    void setCaption(const std::string& caption) override;
    void showThaalamType(thaalam::ThaalamType type) override;
    void documentLoaded() override;
    void showRecent(const std::vector<std::string>& captions) override;
    void hideToolTip() override;
    void focusEditor() override;
    void clearNoteCount() override;
    std::uintptr_t ownerHandle() const override;

  private:
    MainWindow& window_;
};

// The three melam labels: the status label is the window's own; the melam-by-notes frame
// plugs in the number and name labels.
class WindowMelamLabels : public scale::MelamLabels {
  public:
    explicit WindowMelamLabels(QLabel* status) : status_(status) {}
    void setMelamNumber(const std::string& text) override;
    void setMelamName(const std::string& text) override;
    void setStatus(const std::string& text) override;
    void plug(scale::MelamLabels* frameLabels) { frame_ = frameLabels; }

  private:
    QLabel* status_;
    scale::MelamLabels* frame_ = nullptr;
};

// The variant selection controls of the melam-by-notes frame; until the frame plugs in, the
// variants of melam 29 stand selected.
class VariantControlsSlot : public scale::VariantControls {
  public:
    int selectedVariant(int swara) const override;
    void showVariants(const std::array<int, 7>& swVar) override;
    void plug(scale::VariantControls* frame) { frame_ = frame; }

  private:
    scale::VariantControls* frame_ = nullptr;
    std::array<int, 7> shown_{0, 2, 2, 1, 0, 2, 2};
};

// Play control as the compiler asks for it; playback plugs in. Until then nothing sounds and a
// segment's instrument still gets its sruthi ratio.
class PlayControlsSlot : public workspace::PlayControls {
  public:
    explicit PlayControlsSlot(std::function<void(int)> applySruthiRatio)
        : applySruthiRatio_(std::move(applySruthiRatio)) {}
    void enablePlayButton() override;
    void enablePauseButton() override;
    void startPlay() override;
    void startSegmentTimer() override;
    void restartAutoBeats() override;
    void applySruthiRatio(int instru) override;
    void plug(workspace::PlayControls* playback) { playback_ = playback; }

  private:
    std::function<void(int)> applySruthiRatio_;
    workspace::PlayControls* playback_ = nullptr;
};

// What the Sruthi and Scale menu handlers change on the window.
class WindowScaleMenuView : public scale::ScaleMenuView {
  public:
    explicit WindowScaleMenuView(MainWindow& window) : window_(window) {}
    void checkScale(bool natural) override;
    void checkSruthiItem(int item) override;
    void setFineAdjustCaption(const std::string& caption) override;
    int fineAdjustDialogCents() const override;
    void refreshStatus() override;
    void followDronePitch(int srIdx) override;

  private:
    MainWindow& window_;
};

} // namespace melodra::workspace::view
