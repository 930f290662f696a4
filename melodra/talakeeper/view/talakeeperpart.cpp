#include "talakeeperpart.h"

#include "melodra/common/samplerate.h"
#include "melodra/workspace/view/mainwindow.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>

namespace melodra::talakeeper::view {

TalaKeeperPart::TalaKeeperPart(workspace::view::MainWindow& window)
    : QObject(&window), window_(window), dock_(new QDockWidget(QStringLiteral("Tala Keeper"))),
      view_(new TalaKeeperView) {
    dock_->setObjectName("dockTalaKeeper");
    dock_->setWidget(view_);
    dock_->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    window.addDockWidget(Qt::BottomDockWidgetArea, dock_);
    dock_->hide();

    QAction* entry = dock_->toggleViewAction();
    entry->setText(QStringLiteral("&Tala Keeper"));
    entry->setObjectName("mnuTalaKeeper");
    if (auto* practice = window.findChild<QMenu*>("mnuPractice")) {
        practice->addAction(entry);
    }
    connect(entry, &QAction::toggled, this, &TalaKeeperPart::setShown);

    window.workspace().addObserver(*this);

    auto previous = window.hooks().soundingSample;
    window.hooks().soundingSample = [this, previous](std::int64_t sample) {
        if (previous) {
            previous(sample);
        }
        followPlay(sample);
    };
}

void TalaKeeperPart::setShown(bool shown) {
    shown_ = shown;
    // The entry's check mark may be set without a trigger, which alone shows a dock.
    dock_->setVisible(shown);
    if (shown) {
        refresh();
    }
}

void TalaKeeperPart::workspaceChanged(workspace::Change /*change*/) {
    refresh();
}

void TalaKeeperPart::refresh() {
    if (playing_ || !shown_) {
        return;
    }
    view_->setShape(shapeOf(window_.workspace().thaalam));
    view_->setPosition({});
}

void TalaKeeperPart::followPlay(std::int64_t sample) {
    if (sample < 0) {
        if (playing_) {
            playing_ = false;
            heard_ = -1;
            refresh();
        }
        return;
    }
    if (!shown_) {
        playing_ = false;
        return;
    }
    const workspace::Workspace& w = window_.workspace();
    bool wrapped = playing_ && sample < heard_;
    bool sameSpacing = w.thaalam.samplesPerAksharam == spacing_;
    if (wrapped && w.compiler.segments().count == 0 && sameSpacing) {
        // A loop's repeat: the beat clock runs on from the pass before.
        passOffset_ += passLength_;
        nextPass(&beatSwitch_);
    } else if (!playing_ || wrapped) {
        // A new play, the next segment of one, or a repeat at a new speed: the clock starts
        // again.
        playing_ = true;
        spacing_ = w.thaalam.samplesPerAksharam;
        TalaShape shape = shapeOf(w.thaalam);
        grid_ = BeatGrid({}, w.thaalam.samplesPerAksharam, shape.aksharams, shape.nadai);
        view_->setShape(std::move(shape));
        passOffset_ = 0;
        nextPass(nullptr);
    }
    heard_ = sample;
    view_->setPosition(grid_.at(passOffset_ + sample));
}

void TalaKeeperPart::nextPass(const thaalam::BeatSwitch* loopFrom) {
    const workspace::Workspace& w = window_.workspace();
    contour::Contour pass = contour::contourOf(w.data, kSampleRate, w.thaalam, loopFrom);
    grid_.appendPass(pass.beatRuns, passOffset_);
    passLength_ = pass.length;
    beatSwitch_ = pass.beatSwitchAfter;
}

TalaKeeperPart& attachTalaKeeper(workspace::view::MainWindow& window) {
    return *new TalaKeeperPart(window);
}

} // namespace melodra::talakeeper::view
