#pragma once

#include "controls.h"
#include "filedialog/filechooser.h"
#include "melodra/common/view/boxmessages.h"
#include "melodra/scale/scalemenus.h"
#include "melodra/workspace/documentcommands.h"
#include "melodra/workspace/settingsfile.h"
#include "melodra/workspace/windowrules.h"
#include "melodra/workspace/workspace.h"
#include "plaintexteditor.h"
#include "tempofield.h"
#include "windowadapters.h"

#include <QMainWindow>
#include <QRect>
#include <cstdint>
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
    // Where the user's XDG folders are found when the program folder cannot be written.
    Environment environment = systemEnvironment;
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

    static void run(const std::function<void()>& step) {
        if (step) {
            step();
        }
    }
};

// What other subsystems answer for the window's own handlers.
struct SubsystemHooks {
    std::function<int()> fineAdjustCents; // the cents the fine adjust dialog shows
    // Playback calls it as the sound goes on, with the sample now heard: counted in output
    // samples from the first block of the play data now playing, each block as long as its
    // render; -1 once the play has ended. The pitch contour's play cursor follows it.
    std::function<void(std::int64_t sample)> soundingSample;
    std::function<bool()> musicPlaying; // playback: a play sounds
    // Practice shapes each play: the compiled play data before it sounds (gives the blocks of a
    // count-in put in front), at each loop repeat (true: the beat clock starts again) and after
    // the play.
    std::function<int(compiler::PlayData&, thaalam::ThaalamSettings&)> shapePlay;
    std::function<bool(compiler::PlayData&, thaalam::ThaalamSettings&)> shapeRepeat;
    std::function<void(thaalam::ThaalamSettings&)> playShaped;
    // Practice: the play about to start sounds without its melody.
    std::function<bool()> melodyMuted;
};

// The main window: the notation editor, its toolbar rows, the menus and the status
// line. Controls and menu entries carry their names as object names, so that other subsystems
// find them with findChild and wire them (see menunames.h).
class MainWindow : public QMainWindow, private WorkspaceObserver {
    Q_OBJECT

  public:
    // With no messages given, messages are shown in message boxes; with no chooser, the
    // desktop's file dialogs are used.
    explicit MainWindow(Messages* messages = nullptr, FileChooser* chooser = nullptr);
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
    SubsystemHooks& hooks() { return hooks_; }
    // The state of the run, and the commands on it.
    Workspace& workspace() { return *workspace_; }
    DocumentCommands& documents() { return *documents_; }
    scale::ScaleMenus& scaleMenus() { return *scaleMenus_; }
    // The melam-by-notes frame and playback plug their parts in here.
    void plugVariantControls(scale::VariantControls* controls) { variantControls_.plug(controls); }
    void plugMelamLabels(scale::MelamLabels* labels) { melamLabels_.plug(labels); }
    void plugPlayControls(workspace::PlayControls* controls) { playControls_.plug(controls); }
    const std::string& appFolder() const { return appFolder_; }
    // SIGTERM, SIGHUP or SIGINT: the unsaved text is kept in the recovery file, the settings are
    // written as at any shutdown, and the program ends with 128 + the signal's number.
    void closeOnSignal(int signal);

    // Room for a panel docked below the editor: the editor is that much shorter, the status
    // line under the panel. 0 gives the editor its whole height back.
    void reserveBelowEditor(int twips);

    // Redraws the status line and the melam status label from the current settings.
    void StatusCaption();

    // Set by playback while music plays: closing is refused meanwhile.
    bool musicPlaying() const { return hooks_.musicPlaying && hooks_.musicPlaying(); }
    // E&xit was chosen: the end-of-play steps leave the editor alone.
    bool exiting() const { return exiting_; }
    // Shutdown has begun: players and the compiler stop at their next check.
    bool unloading() const { return unloading_; }

    // The lessons panel plugs in here; until it does, the Lessons entries show nothing.
    void setLessonsPanel(std::function<void(int set)> show) { showLessons_ = std::move(show); }
    void showLessons(int set);

    // While music plays the tempo box and the menus File, Lessons, Edit, Sruthi, Instrument,
    // Thaalam and Select Melam are disabled.
    void disablectrls() { enableControls(false); }
    void enablectrls() { enableControls(true); }

    // The toolbar's Save picture: saved ("FSaved.bmp") or changed ("FSave.bmp").
    void showSavedState(bool saved);
    void checkThaalamType(int type); // the Thaalam menu's check mark, 0 None 1 Manual 2 Auto
    void hideToolTip();
    void focusEditor();
    void clearNoteCount();
    // The settings of this run as the settings file stores them.
    StoredSettings currentSettings() const;

  signals:
    // The window-level keys whose commands playback provides.
    void playKeyPressed();  // F12, Alt+P
    void pauseKeyPressed(); // Alt+U
    void stopKeyPressed();  // Esc, Alt+S
    // The client area changed its size; the rule for the editor and status line has run.
    void areaResized();
    // A notation file has been loaded: playback enables the Play button.
    void documentLoaded();
    // The melam status label was clicked: the melam list opens.
    void melamStatusClicked();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The status line shows the drone, instrument, thaalam, echo and scale: it follows them.
    void workspaceChanged(Change change) override;
    void wireMenus();
    void wireKeys();
    void wireControls();
    void applyResizeRule();
    // The whole frame, title bar included, on the desktop's work area.
    void keepFrameOnWorkArea();
    void frameMayBeKnown();
    void enableControls(bool enabled);
    void showToolTip(PictureButton* image);
    void chooseVeenaTone(int tone);
    void showStartPictures();
    void applyStoredSettings(const StoredSettings& stored);
    void applyEditorFont(int index, float size);
    void runCommandLine(const std::string& commandLine, const std::string& startFolder);
    void tempoChanged();
    void editorChanged();
    void countNotes();
    QAction* entry(const QString& name) const;
    QAction* entry(const char* name) const;
    bool isChecked(const char* name) const;
    void check(const QString& name);
    void shutdown();
    void offerRecoveredText();

    QWidget* area_;
    Controls controls_;
    std::unique_ptr<BoxMessages> ownMessages_;
    Messages* messages_;
    PlainTextEditor editor_;
    TempoField tempoBox_;
    WindowPointer pointer_;
    std::unique_ptr<FileChooser> ownChooser_;
    FileChooser* chooser_;
    WindowDocumentView documentView_;
    WindowMelamLabels melamLabels_;
    VariantControlsSlot variantControls_;
    PlayControlsSlot playControls_;
    WindowScaleMenuView scaleMenuView_;
    std::unique_ptr<Workspace> workspace_;
    std::unique_ptr<scale::ScaleMenus> scaleMenus_;
    std::unique_ptr<DocumentCommands> documents_;
    Lifecycle lifecycle_;
    SubsystemHooks hooks_;
    std::string appFolder_;
    std::string recoveryPath_;
    std::function<void(int)> showLessons_;
    QRect workArea_;
    Point wantedCorner_;         // the frame's corner as start-up centred it
    bool awaitingFrame_ = false; // the window manager has not yet framed the window
    int belowEditor_ = 0;        // twips
    bool exiting_ = false;
    bool unloading_ = false;
    bool toolTipSuppressed_ = false;
    bool started_ = false; // start-up got past the allocation of the audio buffers
    bool shutDown_ = false;
};

} // namespace melodra::workspace::view
