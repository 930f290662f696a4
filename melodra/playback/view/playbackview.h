#pragma once

#include "echoparametersdialog.h"
#include "filedialog/filechooser.h"
#include "melodra/playback/lazysound.h"
#include "melodra/playback/volume.h"
#include "melodra/player/playcontrol.h"
#include "melodra/player/savewavcommand.h"
#include "melodra/wavexport/libraryengine.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QWidget;

namespace melodra::workspace::view {
class MainWindow;
}

namespace melodra::playback::view {

class SruthiAdjustDialog;

// Everything playback needs while the program runs, made once the program folder is known
// (start-up's device test).
struct PlaybackRun {
    PlaybackRun(workspace::view::MainWindow& window, PlayView& view, SaveWavView& saveView,
                FileChooser& chooser);

    SoundLibrary sound;
    LazyAudioOut audio{sound};
    LazyMidiOut midi{sound};
    wavexport::LibraryEngine engine;
    FineAdjustState fine;
    PlayControl control;
    SaveWavCommand saveWav;
    VolumeDevice volume;
    int allocation = 0;
};

// The main window as playback sees it.
class PlaybackView : public QObject, public PlayView, public SaveWavView {
    Q_OBJECT

  public:
    PlaybackView(workspace::view::MainWindow& window, FileChooser* chooser);
    ~PlaybackView() override;

    // PlayView
    void setButtonPicture(int button, const std::string& path) override;
    void setButtonEnabled(int button, bool enabled) override;
    void setPlayLockedControlsEnabled(bool enabled) override;
    void focusEditor() override;
    bool loopChecked() const override;
    void setLoopChecked(bool checked) override;
    bool showPlayBlockChecked() const override;
    void setShowPlayBlockChecked(bool checked) override;
    void setDroneVolumeMenuEnabled(bool enabled) override;
    void checkDroneVolume(int srstr) override;
    void checkInstrument(int item) override;
    void checkPlayFrom(int playFrom) override;
    void checkStopCursor(int stopCursor) override;
    void refreshStatus() override;
    void setStreamTimer(bool on) override;
    void setSegmentTimer(bool on) override;
    void runPendingEvents() override;
    bool closing() const override;
    int shapePlay(compiler::PlayData& data, thaalam::ThaalamSettings& thaalam) override;
    bool shapeRepeat(compiler::PlayData& data, thaalam::ThaalamSettings& thaalam) override;
    void playShaped(thaalam::ThaalamSettings& thaalam) override;
    bool melodyMuted() const override;

    // SaveWavView
    void clearNoteCount() override;
    void showNamePanel(bool shown) override;
    std::uintptr_t ownerHandle() const override;

    // What plays sound: the wave output with the volume bar's gain, and the play control with
    // its buttons; none before start-up.
    PlaybackRun* run() { return run_.get(); }
    // Runs before a play or a trial takes the wave output.
    void setBeforePlay(std::function<void()> step) { beforePlay_ = std::move(step); }

  private:
    void wireButtons();
    void wireMenus();
    void wireLifecycle();
    void start();
    // Runs a command of the play control and tells the window whether music plays after it.
    template <typename Command> void act(Command command);
    void syncOptions();
    // A picture of the program folder on a play button; a missing file changes nothing.
    void showPicture(int button, const char* file);
    void showFineAdjust();
    void showEcho();
    void saveWav();
    QAction* entry(const char* name) const;
    void checkOnly(const std::initializer_list<const char*>& names, int checked);

    workspace::view::MainWindow& window_;
    std::unique_ptr<FileChooser> ownChooser_;
    FileChooser* chooser_;
    std::unique_ptr<PlaybackRun> run_;
    std::unique_ptr<EchoDialog> echoModel_;
    EchoParametersDialog* echoDialog_ = nullptr;
    QPointer<SruthiAdjustDialog> fineDialog_;
    QWidget* namePanel_ = nullptr;
    int volumePosition_ = 0;
    bool commandRunning_ = false;
    std::function<void()> beforePlay_;
};

} // namespace melodra::playback::view
