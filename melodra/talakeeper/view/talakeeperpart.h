#pragma once

#include "melodra/talakeeper/beatgrid.h"
#include "melodra/workspace/workspaceobserver.h"
#include "talakeeperview.h"

#include <QObject>
#include <cstdint>

class QDockWidget;

namespace melodra::workspace::view {
class MainWindow;
}

namespace melodra::talakeeper::view {

// Practice > "&Tala Keeper" docks the tala keeper below the window's client area. Between plays
// it shows the tala of the thaalam settings (those of the loaded file in Manual or No thaalam);
// during a play it counts with the beat grid of the play data that sounds, restarted where the
// renderer restarts its beat clock. Hidden, it changes nothing in the window.
class TalaKeeperPart : public QObject, private workspace::WorkspaceObserver {
    Q_OBJECT
  public:
    // Observes the window's workspace for the window's whole life: the window owns both.
    explicit TalaKeeperPart(workspace::view::MainWindow& window);

    TalaKeeperView& view() { return *view_; }
    QDockWidget& dock() { return *dock_; }
    // The window's sounding-sample hook: the sample heard, or -1 when the play has ended.
    void followPlay(std::int64_t sample);
    // The tala of the settings now, between plays.
    void refresh();

  private:
    // A change the workspace announces redraws the tala between plays.
    void workspaceChanged(workspace::Change change) override;
    void setShown(bool shown);
    // Adds the beat runs of the play data's next pass, from the loop's switch when it repeats.
    void nextPass(const thaalam::BeatSwitch* loopFrom);

    workspace::view::MainWindow& window_;
    QDockWidget* dock_;
    TalaKeeperView* view_;
    bool shown_ = false;
    bool playing_ = false;
    std::int64_t heard_ = -1;
    BeatGrid grid_;
    std::int64_t passOffset_ = 0; // where the pass now sounding starts on the grid's timeline
    std::int64_t passLength_ = 0;
    float spacing_ = 0;
    thaalam::BeatSwitch beatSwitch_;
};

// Wires the tala keeper into the main window and its Practice menu.
TalaKeeperPart& attachTalaKeeper(workspace::view::MainWindow& window);

} // namespace melodra::talakeeper::view
