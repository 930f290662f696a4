#pragma once

#include "melodra/common/editor.h"
#include "melodra/compiler/compiler.h"
#include "melodra/playback/sruthiadjust.h"
#include "melodra/scale/scalemenus.h"
#include "melodra/workspace/workspace.h"
#include "wavestream.h"

#include <string>

namespace melodra::playback {

inline constexpr int kPlayButton = 0;
inline constexpr int kPauseButton = 1;
inline constexpr int kStopButton = 2;
inline constexpr int kNothingToPlay = 1;

// The main window as the play control sees it.
class PlayView {
  public:
    virtual ~PlayView() = default;
    virtual void setButtonPicture(int button, const std::string& path) = 0;
    virtual void setButtonEnabled(int button, bool enabled) = 0;
    // The tempo box and the menus File, Lessons, Edit, Sruthi, Instrument, Thaalam, Select Melam.
    virtual void setPlayLockedControlsEnabled(bool enabled) = 0;
    virtual void focusEditor() = 0;
    virtual bool loopChecked() const = 0;
    virtual void setLoopChecked(bool checked) = 0;
    virtual bool showPlayBlockChecked() const = 0;
    virtual void setShowPlayBlockChecked(bool checked) = 0;
    virtual void setDroneVolumeMenuEnabled(bool enabled) = 0;
    virtual void checkDroneVolume(int srstr) = 0;
    virtual void checkInstrument(int item) = 0;
    virtual void checkPlayFrom(int playFrom) = 0;
    virtual void checkStopCursor(int stopCursor) = 0;
    virtual void refreshStatus() = 0;
    virtual void setStreamTimer(bool on) = 0;
    virtual void setSegmentTimer(bool on) = 0;
    virtual void runPendingEvents() = 0;
    virtual bool closing() const = 0;
    // Practice shapes the compiled play data before it sounds (gives the count-in's blocks), at
    // each loop repeat (true: the beat clock starts again) and after the play.
    virtual int shapePlay(compiler::PlayData&, thaalam::ThaalamSettings&) { return 0; }
    virtual bool shapeRepeat(compiler::PlayData&, thaalam::ThaalamSettings&) { return false; }
    virtual void playShaped(thaalam::ThaalamSettings&) {}
    // True when the play about to start sounds without its melody.
    virtual bool melodyMuted() const { return false; }
};

// The devices and the synthesizer a play goes through.
struct PlayDevices {
    wavexport::SoundEngine& engine;
    AudioOut& audio;
    MidiOut& midi;
    const Clock& clock = steadyClock();
};

// Play, Pause, Stop, the play options, the play-block display and the segment timer, on the
// state of the window's workspace. It is the workspace compiler's PlayControls.
class PlayControl : public StreamListener, public workspace::PlayControls {
  public:
    PlayControl(workspace::Workspace& workspace, const PlayDevices& devices,
                scale::ScaleMenus& scaleMenus, FineAdjustState& fine, std::string appFolder,
                PlayView& view);

    // Gives the compile's status, or kNothingToPlay for an empty play text.
    int Play();
    // Save Wav's compile of what Play would play; nothing sounds and the window input waits.
    int compileForSaveWav();
    void Pause();
    void Stop();
    void streamTick() { stream_.streamTick(); }
    void segmentTick();
    void StartPlay();
    // One test note of the fine adjustment dialog, waited for.
    void playTrial(int instru, int pitch, const std::string& droneFile);

    // After an export: the Play button and the menus back, the focus to the editor.
    void exportEnded();

    void imgenable(int button);
    void imgdisable(int button);
    void disablectrls();
    void enablectrls();

    void chooseInstrument(int item); // 0..3: Flute 1, Flute 2, Veena, Veena 2
    void instrumentMenuOpened();
    void chooseDroneVolume(int srstr);
    void choosePlayFrom(int playFrom);
    void chooseStopCursor(int stopCursor);
    // The two return-on-stop entries are offered only when nothing is selected.
    bool stopCursorEntriesEnabled() const { return editor_.selectionLength() == 0; }

    WaveStream& stream() { return stream_; }
    compiler::Compiler& compiler() { return compiler_; }
    bool musicPlaying() const { return stream_.musicPlaying; }
    bool paused() const { return stream_.paused(); }

    int playFrom = 0;
    int stopCursor = 0;
    int menuInstru = 3;
    bool highlightOn = false;
    int curSegment = 0;

    // StreamListener
    void enablePauseButton() override { imgenable(kPauseButton); }
    void blockSounding(int block) override;
    bool loopWanted() override;
    bool repeatRestartsBeats() override { return view_.shapeRepeat(data_, thaalam_); }
    void playEnded() override;
    void restoreAfterPlay() override;
    void stopAfterFailedStart() override { Stop(); }
    void disableDroneVolumeMenu() override { view_.setDroneVolumeMenuEnabled(false); }
    void setPointerBusy(bool busy) override { pointer_.setBusy(busy); }
    void setStreamTimer(bool on) override { view_.setStreamTimer(on); }
    void runPendingEvents() override { view_.runPendingEvents(); }

    // workspace::PlayControls
    void enablePlayButton() override { imgenable(kPlayButton); }
    void startPlay() override { StartPlay(); }
    void startSegmentTimer() override;
    void restartAutoBeats() override;
    void applySruthiRatio(int instru) override;

  private:
    int play(bool sound);
    bool exists(const std::string& file) const;
    void showPicture(int button, const std::string& file);
    void startDisplay();
    void selectBlock(int start, int length);
    void restoreStopSelection();
    void showTempoBoxAfterPlay();
    std::string chooseDroneFile();

    workspace::Workspace& workspace_;
    WaveStream stream_;
    Editor& editor_;
    TempoBox& tempoBox_;
    Pointer& pointer_;
    compiler::Compiler& compiler_;
    compiler::PlayData& data_;
    thaalam::ThaalamSettings& thaalam_;
    Messages& messages_;
    scale::ScaleMenus& scaleMenus_;
    FineAdjustState& fine_;
    std::string appFolder_;
    PlayView& view_;

    int playOffset_ = 0;
    int savedSelStart_ = 0;
    int savedSelLength_ = 0;
    int playSelLength_ = 0;
    int lastShownStart_ = 0;
    int startSrstr_ = 0;
};

} // namespace melodra::playback
