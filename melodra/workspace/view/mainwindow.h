#pragma once

#include "boxmessages.h"
#include "controls.h"
#include "plaintexteditor.h"
#include "tempofield.h"

#include <QMainWindow>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace melodra::workspace::view {

// How the program was started.
struct StartOptions {
    std::string appFolder;   // the program folder, where data, pictures and settings live
    std::string startFolder; // the folder the program was started from
    std::string commandLine; // the words after the program's name, joined by one blank
    // The desktop's work area and screen size; the primary screen's when empty.
    std::optional<QRect> workArea;
    std::optional<QSize> screenSize;
};

// The steps of start-up and shutdown that other subsystems own. Each hook may stay empty.
struct Lifecycle {
    std::function<void()> testDevices;                   // start-up step 9
    std::function<void()> readOutputVolume;              // step 12
    std::function<int()> allocateBuffers;                // step 17: 0, or the failure code -1..-8
    std::function<bool(int position)> applyOutputVolume; // step 22: true with a volume control
    std::function<void()> stopAudio;                     // shutdown: wave and MIDI output closed
    std::function<void()> restoreOutputVolume;           // the volume read at start-up given back
    std::function<void()> releaseBuffers;
    std::function<void()> closeFiles;
};

// The main window, frmParse: the notation editor, its toolbar rows, the menus and the status
// line. Controls and menu entries carry their names as object names, so that other subsystems
// find them with findChild and wire them (see menunames.h).
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // With no messages given, messages are shown in message boxes.
    explicit MainWindow(Messages* messages = nullptr);
    ~MainWindow() override;

    // Start-up, from the program folder becoming the working folder to the editor's focus.
    void start(const StartOptions& options);

    Messages& messages() { return *messages_; }
    Editor& editor() { return editor_; }
    TempoBox& tempoBox() { return tempoBox_; }
    Pointer& pointer() { return pointer_; }
    const Controls& controls() const { return controls_; }
    // The client area; panels of other subsystems are its children, placed in twips.
    QWidget* centralArea() const { return area_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    const std::string& appFolder() const { return appFolder_; }

    // Redraws the status line and the melam status label from the current settings.
    void StatusCaption();

    // Set by playback while music plays: closing is refused meanwhile.
    void setMusicPlaying(bool playing) { musicPlaying_ = playing; }
    bool musicPlaying() const { return musicPlaying_; }
    // E&xit was chosen: the end-of-play steps leave the editor alone.
    bool exiting() const { return exiting_; }
    // Shutdown has begun: players and the compiler stop at their next check.
    bool unloading() const { return unloading_; }

    // The lessons panel plugs in here; until it does, the Lessons entries show nothing.
    void setLessonsPanel(std::function<void(int set)> show) { showLessons_ = std::move(show); }
    void showLessons(int set);

    // The help command: the help page of the program folder in the desktop's browser.
    void openHelp();

  signals:
    // The window-level keys whose commands playback provides.
    void playKeyPressed();  // F12, Alt+P
    void pauseKeyPressed(); // Alt+U
    void stopKeyPressed();  // Esc, Alt+S
    // The client area changed its size; the rule for the editor and status line has run.
    void areaResized();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void wireMenus();
    void wireKeys();
    void wireControls();
    void applyResizeRule();
    void showToolTip(PictureButton* image);
    void hideToolTip();
    void chooseVeenaTone(int tone);
    void showStartPictures();
    void shutdown();

    QWidget* area_;
    Controls controls_;
    std::unique_ptr<BoxMessages> ownMessages_;
    Messages* messages_;
    PlainTextEditor editor_;
    TempoField tempoBox_;
    WindowPointer pointer_;
    Lifecycle lifecycle_;
    std::string appFolder_;
    std::function<void(int)> showLessons_;
    bool musicPlaying_ = false;
    bool exiting_ = false;
    bool unloading_ = false;
    bool toolTipSuppressed_ = false;
};

} // namespace melodra::workspace::view
