#include "contourwiring.h"

#include "melodra/common/samplerate.h"
#include "melodra/contour/blocktext.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "melodra/workspace/view/twips.h"

#include <QAction>
#include <QPlainTextEdit>

namespace melodra::contour::view {

namespace {

namespace menu = workspace::view::menu;

} // namespace

ContourPart::ContourPart(workspace::view::MainWindow& window)
    : QObject(&window), window_(window), view_(new ContourView(window.centralArea())) {
    view_->hide();
    typingPause_.setSingleShot(true);
    typingPause_.setInterval(kTypingPauseMs);
    connect(&typingPause_, &QTimer::timeout, this, &ContourPart::refresh);
    window.workspace().addObserver(*this);

    QPlainTextEdit* editor = window.controls().txtComp;
    auto redrawSoon = [this] {
        if (!view_->isHidden()) {
            typingPause_.start();
        }
    };
    connect(editor, &QPlainTextEdit::textChanged, this, redrawSoon);
    connect(editor, &QPlainTextEdit::selectionChanged, this, redrawSoon);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &ContourPart::showCursorBlock);
    connect(view_, &ContourView::blockClicked, this, &ContourPart::openBlock);
    connect(&window, &workspace::view::MainWindow::areaResized, this, &ContourPart::place);
    if (auto* entry = window.findChild<QAction*>(menu::kShowContour)) {
        entry->setEnabled(true);
        connect(entry, &QAction::toggled, this, &ContourPart::setShown);
    }
    window.hooks().soundingSample = [this](std::int64_t sample) { followPlay(sample); };
}

void ContourPart::setShown(bool shown) {
    view_->setVisible(shown);
    window_.reserveBelowEditor(shown ? kHeightTwips : 0);
    if (shown) {
        refresh();
    } else {
        typingPause_.stop();
    }
}

void ContourPart::place() {
    QRect editor = window_.controls().txtComp->geometry();
    // QRect::bottom() is the last row inside the editor, so the view starts on the row after it.
    view_->setGeometry(editor.left(), editor.bottom() + 1, editor.width(),
                       workspace::view::toPixels(kHeightTwips));
}

// The values fill Settings by position, so their order must follow the order of its fields; two
// ints changed over would still compile.
ContourPart::Settings ContourPart::settingsNow() const {
    const workspace::Workspace& w = window_.workspace();
    return {w.melam.swVar,
            w.pitch.eqTemp,
            w.pitch.srMul,
            w.pitch.srDiv,
            w.pitch.fineRatio,
            w.instru,
            w.thaalam.samplesPerAksharam,
            w.thaalam.patternLength};
}

void ContourPart::workspaceChanged(workspace::Change /*change*/) {
    if (!view_->isHidden() && !playing_ && settingsNow() != drawnWith_) {
        refresh();
    }
}

// Sa and the guides come from the compiler's last run, the beat values from the window as it is
// now. A contour taken from the playing data is therefore drawn against the scale last compiled.
ContourPicture ContourPart::pictureOf(Contour contour) const {
    ContourPicture picture;
    picture.contour = std::move(contour);
    picture.saHz = compiler_.saHz();
    for (const NamedPitch& swara : compiler_.swaras()) {
        picture.guides.push_back({QString::fromStdString(swara.name), swara.cents});
    }
    const thaalam::ThaalamSettings& beats = window_.workspace().thaalam;
    picture.samplesPerAksharam = beats.samplesPerAksharam;
    picture.notesPerAksharam = beats.nadai;
    picture.beatsPerCycle = beats.patternLength;
    return picture;
}

void ContourPart::refresh() {
    if (view_->isHidden() || playing_) {
        return;
    }
    // Noted before compiling, so a text that fails is not compiled again at every settings check,
    // but waits for an edit or a changed setting.
    drawnWith_ = settingsNow();
    // A selection is what Play plays: its contour alone is drawn.
    const Editor& editor = window_.editor();
    bool selected = editor.selectionLength() > 0;
    // Block positions count from the start of the compiled text. With a selection starting at 120,
    // a block at 15 lies at 135 in the editor; openBlock adds this base and showCursorBlock takes
    // it off.
    textBase_ = selected ? editor.selectionStart() : 0;
    // A text that does not compile, as while a bracket is being typed, shows nothing.
    std::optional<Contour> contour =
        compiler_.compile(window_.workspace(), selected ? editor.selectedText() : editor.text(),
                          window_.tempoBox().text());
    // A failed compile still replaces the picture: the contour is empty, but guides and beats are
    // set.
    view_->setPicture(pictureOf(contour.value_or(Contour{})));
    showCursorBlock();
}

void ContourPart::showCursorBlock() {
    if (!view_->isHidden() && !playing_) {
        int position = window_.editor().selectionStart() - textBase_;
        view_->setCurrentBlock(blockAtText(compiler_.playData(), position));
    }
}

void ContourPart::openBlock(int block) {
    if (playing_) {
        return; // the play moves the editor's selection itself
    }
    window_.editor().select(textBase_ + textStartOf(compiler_.playData(), block), 0);
    window_.focusEditor();
}

void ContourPart::followPlay(std::int64_t sample) {
    if (sample < 0) {
        if (!playing_) {
            return;
        }
        // Cleared before refresh, which does nothing while a play is on.
        playing_ = false;
        heard_ = -1;
        view_->setPlayPosition(-1);
        refresh();
        return;
    }
    // A new play, the next segment of one or a loop starts the clock again: the play data now
    // sounding is drawn.
    if (!playing_ || sample < heard_) {
        playing_ = true;
        // Kept as a member because later calls look up the sounding block in it; the picture gets
        // a copy.
        played_ = contourOf(window_.workspace().data, kSampleRate, window_.workspace().thaalam);
        view_->setPicture(pictureOf(played_));
    }
    heard_ = sample;
    view_->setPlayPosition(sample);
    view_->setCurrentBlock(blockAtSample(played_, sample));
}

ContourPart& attachContour(workspace::view::MainWindow& window) {
    // Not a leak: the constructor makes the window the owner.
    return *new ContourPart(window);
}

} // namespace melodra::contour::view
