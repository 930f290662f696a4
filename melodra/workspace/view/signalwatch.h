#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace melodra::workspace::view {

// Turns SIGTERM, SIGHUP and SIGINT into a call on the window's thread, between events: the
// handler only writes the signal's number into a pipe that the event loop watches. One at a
// time; its end gives the signals back their default ending.
class SignalWatch : public QObject {
    Q_OBJECT

  public:
    explicit SignalWatch(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    ~SignalWatch() override;

  private:
    void readSignal();

    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace melodra::workspace::view
