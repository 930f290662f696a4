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

    settingsCheck_.setInterval(kSettingsCheckMs);
    connect(&settingsCheck_, &QTimer::timeout, this, &TalaKeeperPart::refresh);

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
    if (shown) {
        settingsCheck_.start();
        refresh();
    } else {
        settingsCheck_.stop();
    }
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
    // A new play, the next segment of one or a loop starts the clock again.
    if (!playing_ || sample < heard_) {
        playing_ = true;
        const workspace::Workspace& w = window_.workspace();
        TalaShape shape = shapeOf(w.thaalam);
        contour::Contour played = contour::contourOf(w.data, kSampleRate, w.thaalam);
        grid_ = BeatGrid(std::move(played.beatRuns), w.thaalam.samplesPerAksharam, shape.aksharams,
                         shape.nadai);
        view_->setShape(std::move(shape));
    }
    heard_ = sample;
    view_->setPosition(grid_.at(sample));
}

TalaKeeperPart& attachTalaKeeper(workspace::view::MainWindow& window) {
    return *new TalaKeeperPart(window);
}

} // namespace melodra::talakeeper::view
