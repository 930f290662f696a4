#include "practicepart.h"

#include "melodra/playback/view/playbackview.h"
#include "melodra/workspace/view/controls.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/picturebutton.h"
#include "practicemenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace melodra::practice::view {

namespace {
using playback::kStopButton;
constexpr const char* kTitle = "Drone Only";
constexpr const char* kTuningCaptions[scale::kDroneTuningCount] = {"&Pa", "&Ma", "&Ni"};
} // namespace

PracticePart::PracticePart(workspace::view::MainWindow& window,
                           playback::view::PlaybackView& playback)
    : QObject(&window), window_(window), playback_(playback) {
    QMenu* practice = practiceMenu(window);
    practice->addSeparator();
    droneOnly_ = practice->addAction(QStringLiteral("&Drone Only"));
    droneOnly_->setObjectName(kDroneOnly);
    droneOnly_->setCheckable(true);
    connect(droneOnly_, &QAction::triggered, this,
            [this](bool on) { on ? startDroneOnly() : stopDroneOnly(); });
    QMenu* tuning = practice->addMenu(QStringLiteral("Drone Tu&ning"));
    tuning->setObjectName("mnuDroneTuning");
    auto* group = new QActionGroup(tuning);
    for (int k = 0; k < scale::kDroneTuningCount; ++k) {
        QAction* item = tuning->addAction(QString::fromLatin1(kTuningCaptions[k]));
        item->setObjectName(kDroneTunings[static_cast<std::size_t>(k)]);
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this,
                [this, k] { chooseTuning(static_cast<scale::DroneTuning>(k)); });
        tunings_[static_cast<std::size_t>(k)] = item;
    }
    showTuning();

    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &PracticePart::tick);
    playback.setBeforePlay([this] { stopDroneOnly(); });
    connect(&window, &workspace::view::MainWindow::stopKeyPressed, this,
            &PracticePart::stopDroneOnly);
    connect(window.controls().picPl[kStopButton], &workspace::view::PictureButton::clicked, this,
            &PracticePart::stopDroneOnly);
    // The stored tuning is shown once start-up has read it; the output closes before shutdown
    // releases it.
    workspace::view::Lifecycle& life = window.lifecycle();
    auto applyVolume = life.applyOutputVolume;
    life.applyOutputVolume = [this, applyVolume](int position) {
        showTuning();
        return applyVolume && applyVolume(position);
    };
    auto stopAudio = life.stopAudio;
    life.stopAudio = [this, stopAudio] {
        stopDroneOnly();
        workspace::view::Lifecycle::run(stopAudio);
    };
}

void PracticePart::showTuning() {
    auto k = static_cast<std::size_t>(window_.workspace().pitch.droneTuning);
    tunings_[k < tunings_.size() ? k : 0]->setChecked(true);
}

void PracticePart::chooseTuning(scale::DroneTuning tuning) {
    window_.workspace().pitch.droneTuning = tuning;
    showTuning();
}

// The fine-adjusted drone sounds when it was made for this sruthi, adjustment and tuning, as a
// play takes it; otherwise the sruthi's own.
DroneChoice PracticePart::currentChoice() const {
    const workspace::Workspace& w = window_.workspace();
    const scale::PitchState& pitch = w.pitch;
    const playback::FineAdjustState& fine = playback_.run()->fine;
    bool adjusted = pitch.fineRatio != 1.0F && pitch.srIdx == fine.srFineIdx &&
                    pitch.fineRatio == fine.srTempRatio && pitch.droneTuning == fine.srTempTuning;
    return {pitch.srIdx, pitch.droneTuning, w.srstr, w.instru,
            adjusted ? w.folders.cacheFolder + playback::kTempDroneFile : std::string()};
}

void PracticePart::startDroneOnly() {
    droneOnly_->setChecked(false);
    playback::view::PlaybackRun* run = playback_.run();
    if (run == nullptr || droneSounding()) {
        droneOnly_->setChecked(droneSounding());
        return;
    }
    if (window_.musicPlaying()) {
        emit window_.stopKeyPressed();
    }
    std::string error;
    DroneChoice choice = currentChoice();
    std::optional<DroneSound> sound = droneSound(choice, window_.appFolder(), error);
    if (!sound) {
        window_.messages().show(error, std::string(kTitle));
        return;
    }
    stream_.emplace(run->audio);
    if (stream_->start(std::move(*sound)) != 0) {
        stream_.reset();
        window_.messages().show("The sound device could not be opened: the drone cannot sound",
                                std::string(kTitle));
        return;
    }
    sounding_ = choice;
    droneOnly_->setChecked(true);
    // As after a play, the Stop button stays ready once the drone has stopped.
    run->control.imgenable(kStopButton);
    timer_.start();
}

void PracticePart::stopDroneOnly() {
    if (!stream_) {
        return;
    }
    timer_.stop();
    stream_.reset();
    droneOnly_->setChecked(false);
}

void PracticePart::tick() {
    if (!stream_) {
        return;
    }
    DroneChoice wanted = currentChoice();
    if (wanted != sounding_) {
        // A drone that cannot be read leaves the one sounding, and is told once.
        sounding_ = wanted;
        std::string error;
        if (std::optional<DroneSound> sound = droneSound(wanted, window_.appFolder(), error)) {
            stream_->change(std::move(*sound));
        } else {
            window_.messages().show(error, std::string(kTitle));
        }
    }
    if (!stream_->tick()) {
        stopDroneOnly();
        window_.messages().show("Sound Device lost while playing: the drone has stopped",
                                std::string(kTitle));
    }
}

PracticePart& attachPractice(workspace::view::MainWindow& window,
                             playback::view::PlaybackView& playback) {
    return *new PracticePart(window, playback);
}

} // namespace melodra::practice::view
