#include "singalongpart.h"

#include "melodra/common/samplerate.h"
#include "melodra/contour/blocktext.h"
#include "melodra/practice/view/practicemenu.h"
#include "melodra/singalong/cents.h"
#include "melodra/singalong/sdlcapture.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <cmath>

namespace melodra::singalong::view {

namespace {

namespace menu = workspace::view::menu;

constexpr const char* kTitle = "Sing Along";

} // namespace

SingAlongPart::SingAlongPart(workspace::view::MainWindow& window,
                             contour::view::ContourPart& contour, AudioCapture& capture)
    : QObject(&window), window_(window), contour_(contour), capture_(capture), session_(capture),
      report_(new ReportDialog(&window)) {
    QMenu* practice = melodra::practice::view::practiceMenu(window);
    QAction* sing =
        practice->addAction(QStringLiteral("&Sing Along"), this, &SingAlongPart::singAlong);
    sing->setObjectName("mnuSingAlong");
    withMelody_ = practice->addAction(QStringLiteral("Sing Along with &Melody"));
    withMelody_->setObjectName("mnuSingWithMelody");
    withMelody_->setCheckable(true);
    withMelody_->setChecked(true);
    QAction* device = practice->addAction(QStringLiteral("&Input Device..."), this,
                                          &SingAlongPart::chooseInputDevice);
    device->setObjectName("mnuInputDevice");
    octaveFold_ = practice->addAction(QStringLiteral("Octave &Fold"));
    octaveFold_->setObjectName("mnuOctaveFold");
    octaveFold_->setCheckable(true);
    connect(octaveFold_, &QAction::triggered, this, &SingAlongPart::setOctaveFold);
    // The settings are read after the menus are made.
    connect(practice, &QMenu::aboutToShow, this,
            [this] { octaveFold_->setChecked(foldsOctave()); });

    polling_.setInterval(kPollMs);
    connect(&polling_, &QTimer::timeout, this, &SingAlongPart::poll);
    tail_.setSingleShot(true);
    tail_.setInterval(kTailMs);
    connect(&tail_, &QTimer::timeout, this, &SingAlongPart::finish);
    connect(report_, &ReportDialog::noteClicked, this, &SingAlongPart::openNote);
    connect(report_, &ReportDialog::toleranceChanged, this, &SingAlongPart::setTolerance);

    // Only the sing-along's own play goes without the melody; it starts while the take runs.
    window.hooks().melodyMuted = [this] { return session_.running() && !withMelody_->isChecked(); };

    auto previous = window.hooks().soundingSample;
    window.hooks().soundingSample = [this, previous](std::int64_t sample) {
        if (previous) {
            previous(sample);
        }
        followPlay(sample);
    };
}

void SingAlongPart::singAlong() {
    if (session_.running()) {
        return;
    }
    std::string error;
    if (!PitchTracker::available(error)) {
        window_.messages().show("Sing Along cannot follow the voice: " + error,
                                std::string(kTitle));
        return;
    }
    if (!session_.start(inputDevice(), error)) {
        window_.messages().show("No input device to sing into: " + error, std::string(kTitle));
        return;
    }
    if (auto* show = window_.findChild<QAction*>(menu::kShowContour); show && !show->isChecked()) {
        show->setChecked(true);
    }
    const Editor& editor = window_.editor();
    textBase_ = editor.selectionLength() > 0 ? editor.selectionStart() : 0;
    drawn_.clear();
    contour_.view().setSung({});
    contour_.view().setMarks({});
    played_ = false;
    pollsUnplayed_ = 0;
    polling_.start();
    emit window_.playKeyPressed();
}

void SingAlongPart::chooseInputDevice() {
    std::vector<std::string> names = capture_.devices();
    if (names.empty()) {
        window_.messages().show("There is no input device to sing into.", std::string(kTitle));
        return;
    }
    QStringList items{QStringLiteral("(the system's default)")};
    for (const std::string& name : names) {
        items << QString::fromStdString(name);
    }
    int current =
        std::max(0, static_cast<int>(items.indexOf(QString::fromStdString(inputDevice()))));
    // Named, so that F1 in it opens the sing-along's help.
    QInputDialog ask(&window_);
    ask.setObjectName("frmInputDevice");
    ask.setWindowTitle(QStringLiteral("Input Device"));
    ask.setLabelText(QStringLiteral("Sing into:"));
    ask.setComboBoxItems(items);
    ask.setComboBoxEditable(false);
    ask.setTextValue(items[current]);
    if (ask.exec() == QDialog::Accepted) {
        QString item = ask.textValue();
        window_.workspace().stored.inputDevice =
            item == items.front() ? std::string() : item.toStdString();
    }
}

const std::string& SingAlongPart::inputDevice() const {
    return window_.workspace().stored.inputDevice;
}

bool SingAlongPart::foldsOctave() const {
    return window_.workspace().stored.octaveFold == 1;
}

void SingAlongPart::setOctaveFold(bool fold) {
    window_.workspace().stored.octaveFold = fold ? 1 : 0;
    octaveFold_->setChecked(fold);
}

void SingAlongPart::setTolerance(int cents) {
    tolerance_ = cents;
    if (score_.notes.empty()) {
        return;
    }
    applyTolerance(score_, tolerance_);
    markOffNotes();
    report_->setScore(score_);
}

void SingAlongPart::followPlay(std::int64_t sample) {
    if (!session_.running()) {
        return;
    }
    if (sample >= 0) {
        if (!played_) {
            // What is drawn is the play data now sounding.
            written_ = contour::contourOf(window_.workspace().data, kSampleRate,
                                          window_.workspace().thaalam);
            played_ = true;
        }
        return;
    }
    if (played_ && !tail_.isActive()) {
        tail_.start();
    }
}

contour::view::SungPoint SingAlongPart::pointOf(const PitchFrame& frame,
                                                double offsetSeconds) const {
    double seconds = frame.seconds - offsetSeconds;
    auto sample = static_cast<std::int64_t>(std::floor(seconds * kSampleRate));
    contour::view::SungPoint point{sample, std::nullopt};
    if (!frame.voiced()) {
        return point;
    }
    CentsScale scale(written_, kSampleRate, contour_.compiler().saHz(), foldsOctave());
    // Folded to the written octave where a note is written, else to the last point drawn.
    std::optional<double> near = scale.writtenAt(seconds);
    if (!near) {
        for (auto it = drawn_.rbegin(); it != drawn_.rend() && !near; ++it) {
            near = it->cents;
        }
    }
    point.cents = near ? scale.sung(frame.hz, *near) : contour::centsAbove(frame.hz, scale.saHz());
    return point;
}

void SingAlongPart::poll() {
    auto [first, last] = session_.poll();
    if (!played_) {
        // A play that was refused (a text that does not compile, no sound device) never
        // starts: the microphone stops listening.
        if (++pollsUnplayed_ * kPollMs > kLongestStartMs) {
            polling_.stop();
            session_.finish(written_, kSampleRate, contour_.compiler().saHz(), {}, {});
        }
        return;
    }
    if (first == last) {
        return;
    }
    for (std::size_t k = first; k < last; ++k) {
        drawn_.push_back(pointOf(session_.frames()[k], 0));
    }
    contour_.view().setSung(drawn_);
}

void SingAlongPart::finish() {
    polling_.stop();
    const contour::ContourCompiler& compiler = contour_.compiler();
    ScoreOptions options;
    options.foldOctave = foldsOctave();
    options.toleranceCents = tolerance_;
    score_ = session_.finish(written_, kSampleRate, compiler.saHz(),
                             {compiler.swaras(), compiler.swaras(true)}, options);
    // Drawn again where the offset found puts the singing.
    drawn_.clear();
    for (const PitchFrame& frame : session_.frames()) {
        drawn_.push_back(pointOf(frame, score_.offsetSeconds));
    }
    contour_.view().setSung(drawn_);
    markOffNotes();
    report_->showScore(score_);
}

void SingAlongPart::markOffNotes() {
    std::vector<contour::view::SungPoint> marks;
    for (const NoteScore& n : score_.notes) {
        if (outOfTolerance(n, score_.toleranceCents)) {
            double middle = (n.note.steadyStart + n.note.steadyEnd) / 2;
            marks.push_back({static_cast<std::int64_t>(middle * kSampleRate), n.note.cents});
        }
    }
    contour_.view().setMarks(marks);
}

void SingAlongPart::openNote(int note) {
    if (note < 0 || note >= static_cast<int>(score_.notes.size())) {
        return;
    }
    int block = score_.notes[static_cast<std::size_t>(note)].note.block;
    window_.editor().select(textBase_ + contour::textStartOf(window_.workspace().data, block), 0);
    window_.focusEditor();
}

SingAlongPart& attachSingAlong(workspace::view::MainWindow& window,
                               contour::view::ContourPart& contour) {
    static SdlCapture microphone;
    return *new SingAlongPart(window, contour, microphone);
}

} // namespace melodra::singalong::view
