#pragma once

#include "melodra/practice/dronestream.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <optional>

class QAction;

namespace melodra::workspace::view {
class MainWindow;
}
namespace melodra::playback::view {
class PlaybackView;
}

namespace melodra::practice::view {

inline constexpr const char* kDroneOnly = "mnuDroneOnly";
inline constexpr std::array<const char*, scale::kDroneTuningCount> kDroneTunings = {
    "mnuDroneTuningPa", "mnuDroneTuningMa", "mnuDroneTuningNi"};

// Practice > Drone Tuning and Practice > Drone Only: the drone's low string, for plays, exports
// and the drone alone; and the tanpura of the current sruthi alone until Stop, through the
// play's wave output and volume, following the sruthi, tuning, drone volume and instrument as
// they change. Play stops it first.
class PracticePart : public QObject {
    Q_OBJECT
  public:
    PracticePart(workspace::view::MainWindow& window, playback::view::PlaybackView& playback);

    void chooseTuning(scale::DroneTuning tuning);
    void startDroneOnly();
    void stopDroneOnly();
    bool droneSounding() const { return stream_ && stream_->running(); }
    // The stream timer's step: the output topped up, a changed choice faded in.
    void tick();

    static constexpr int kTickMs = 10;

  private:
    DroneChoice currentChoice() const;
    void showTuning();

    workspace::view::MainWindow& window_;
    playback::view::PlaybackView& playback_;
    QAction* droneOnly_;
    std::array<QAction*, scale::kDroneTuningCount> tunings_{};
    std::optional<DroneOnlyStream> stream_;
    DroneChoice sounding_; // the choice last asked of the stream
    QTimer timer_;
};

// Adds the drone entries to the Practice menu and wires them.
PracticePart& attachPractice(workspace::view::MainWindow& window,
                             playback::view::PlaybackView& playback);

} // namespace melodra::practice::view
