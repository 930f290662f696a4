#include "windowadapters.h"

#include "filedialog/view/qtfilechooser.h"
#include "mainwindow.h"
#include "melodra/common/view/boxmessages.h"
#include "melodra/thaalam/settings.h"
#include "menunames.h"
#include "names.h"

#include <QAction>
#include <QMenu>

namespace melodra::workspace::view {

namespace {

// Searches all descendants of the window and gives null when no action has that name. Callers use
// the result unchecked, so the names must match those set on the menu entries.
QAction* action(QObject* window, const QString& name) {
    return window->findChild<QAction*>(name);
}

QAction* action(QObject* window, const char* name) {
    return action(window, latin1(name));
}

} // namespace

void WindowDocumentView::showSavedState(bool saved) {
    window_.showSavedState(saved);
}

void WindowDocumentView::setCaption(const std::string& caption) {
    window_.setWindowTitle(displayText(caption));
}

void WindowDocumentView::showThaalamType(thaalam::ThaalamType type) {
    window_.checkThaalamType(static_cast<int>(type));
}

void WindowDocumentView::documentLoaded() {
    window_.clearNoteCount();
    action(&window_, menu::kEdit)->setEnabled(true);
    window_.StatusCaption();
    window_.focusEditor();
    // Emitted last, so listeners find the status line and note count already refreshed.
    emit window_.documentLoaded();
}

void WindowDocumentView::showRecent(const std::vector<std::string>& captions) {
    // Goes through every entry, not just the captions given: with two captions, the entries from
    // the third on are hidden and keep their old text.
    for (int n = 0; n < RecentFiles::kCapacity; ++n) {
        QAction* entry = action(&window_, numbered(menu::kRecentPrefix, n));
        bool shown = n < static_cast<int>(captions.size());
        if (shown) {
            // The digit is the access key; an "&" in the path stays an "&".
            QString path = displayText(pathOfCaption(captions[n]));
            path.replace(QLatin1Char('&'), QStringLiteral("&&"));
            // The prefix is added after the doubling, or its own "&" would be doubled too:
            // "R&D.txt" as first entry reads "&1. R&&D.txt". The path is appended rather than
            // passed to arg(), so a "%1" in it stays as it is.
            entry->setText(QStringLiteral("&%1. ").arg(n + 1) + path);
        }
        entry->setVisible(shown);
    }
}

void WindowDocumentView::hideToolTip() {
    window_.hideToolTip();
}

void WindowDocumentView::focusEditor() {
    window_.focusEditor();
}

void WindowDocumentView::clearNoteCount() {
    window_.clearNoteCount();
}

std::uintptr_t WindowDocumentView::ownerHandle() const {
    // The namespace is needed: the member of the same name hides the free function.
    return melodra::ownerHandle(&window_);
}

void WindowMelamLabels::setMelamNumber(const std::string& text) {
    if (frame_ != nullptr) {
        frame_->setMelamNumber(text);
    }
}

void WindowMelamLabels::setMelamName(const std::string& text) {
    if (frame_ != nullptr) {
        frame_->setMelamName(text);
    }
}

void WindowMelamLabels::setStatus(const std::string& text) {
    // The window's own status label is updated with or without a frame.
    status_->setText(displayText(text));
    if (frame_ != nullptr) {
        frame_->setStatus(text);
    }
}

int VariantControlsSlot::selectedVariant(int swara) const {
    // Without a frame the answer is the variant last shown; swara is used as an index and has to
    // be 0 to 6.
    return frame_ != nullptr ? frame_->selectedVariant(swara) : shown_[swara];
}

void VariantControlsSlot::showVariants(const std::array<int, 7>& swVar) {
    // Stored even when a frame takes the variants, so selectedVariant can still answer if there is
    // no frame later.
    shown_ = swVar;
    if (frame_ != nullptr) {
        frame_->showVariants(swVar);
    }
}

void PlayControlsSlot::enablePlayButton() {
    if (playback_ != nullptr) {
        playback_->enablePlayButton();
    }
}

void PlayControlsSlot::enablePauseButton() {
    if (playback_ != nullptr) {
        playback_->enablePauseButton();
    }
}

void PlayControlsSlot::startPlay() {
    if (playback_ != nullptr) {
        playback_->startPlay();
    }
}

void PlayControlsSlot::startSegmentTimer() {
    if (playback_ != nullptr) {
        playback_->startSegmentTimer();
    }
}

void PlayControlsSlot::restartAutoBeats() {
    if (playback_ != nullptr) {
        playback_->restartAutoBeats();
    }
}

void PlayControlsSlot::applySruthiRatio(int instru) {
    if (playback_ != nullptr) {
        playback_->applySruthiRatio(instru);
    } else {
        // Unlike the other calls, this one is not lost without playback: the ratio goes to the
        // stored function instead.
        applySruthiRatio_(instru);
    }
}

void WindowScaleMenuView::checkScale(bool natural) {
    action(&window_, natural ? menu::kNaturalScale : menu::kTemperedScale)->setChecked(true);
}

void WindowScaleMenuView::checkSruthiItem(int item) {
    action(&window_, numbered(menu::kSruthiItemPrefix, item))->setChecked(true);
}

void WindowScaleMenuView::setFineAdjustCaption(const std::string& caption) {
    action(&window_, menu::kFineAdjust)->setText(displayText(caption));
}

int WindowScaleMenuView::fineAdjustDialogCents() const {
    const std::function<int()>& cents = window_.hooks().fineAdjustCents;
    // The hook is optional; without it the adjustment counts as 0 cents.
    return cents ? cents() : 0;
}

void WindowScaleMenuView::refreshStatus() {
    window_.workspace().announce(Change::Scale);
}

void WindowScaleMenuView::followDronePitch(int srIdx) {
    window_.workspace().followDronePitch(srIdx);
}

} // namespace melodra::workspace::view
