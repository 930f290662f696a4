#pragma once

#include "melodra/speedpractice/practiceplay.h"

#include <QObject>

class QAction;

namespace melodra::workspace::view {
class MainWindow;
}

namespace melodra::speedpractice::view {

// The speed practice entries of the Practice menu: "&Kalam" (first, second or third speed),
// "C&ount-In" (one avartanam of beats before the music) and "Speed &Up Each Loop..." (each loop
// repeat a step faster, up to a limit). Every play the window starts is shaped so.
class PracticePart : public QObject {
    Q_OBJECT
  public:
    explicit PracticePart(workspace::view::MainWindow& window);

    const PracticeSettings& settings() const { return settings_; }
    void setKalam(int kalam);
    void setCountIn(bool on);
    // Off with nothing; the entry's check mark follows.
    void setSpeedUp(std::optional<SpeedUp> steps);
    const PracticePlay& play() const { return play_; }

  private:
    void askSpeedUp(bool checked);

    workspace::view::MainWindow& window_;
    PracticeSettings settings_;
    PracticePlay play_;
    QAction* kalams_[3] = {};
    QAction* countIn_ = nullptr;
    QAction* speedUp_ = nullptr;
};

// Adds the entries to the window's Practice menu and shapes the window's plays with them.
PracticePart& attachSpeedPractice(workspace::view::MainWindow& window);

} // namespace melodra::speedpractice::view
