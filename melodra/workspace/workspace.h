#pragma once

#include "melodra/common/editor.h"
#include "melodra/common/messages.h"
#include "melodra/compiler/compiler.h"
#include "melodra/compiler/playdata.h"
#include "melodra/playback/audiobuffers.h"
#include "melodra/playback/echosettings.h"
#include "melodra/scale/melam.h"
#include "melodra/scale/pitch.h"
#include "melodra/thaalam/settings.h"
#include "melodra/wavexport/savewav.h"
#include "melodra/wavexport/soundengine.h"
#include "melodra/workspace/playcontrols.h"
#include "notationfile.h"
#include "playcontrols.h"
#include "recentfiles.h"
#include "settingsfile.h"
#include "userfolders.h"
#include "workspaceobserver.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace melodra::workspace {

// What the workspace reaches the window through. The main window passes its adapters; a run
// without a window (mdr2wav, tests, fuzzing) passes the stand-ins of headless.h.
struct WorkspaceServices {
    Messages& messages;
    Editor& editor;
    TempoBox& tempoBox;
    Pointer& pointer;
    scale::VariantControls& variantControls;
    scale::MelamLabels& melamLabels;
    PlayControls& playControls;
    DocumentView& view;
    RecentMenu& recentMenu;
    // Lets pending window input run during a compile; a run without window does nothing.
    std::function<void()> runPendingEvents;
};

// The state the main window owns for the whole run, and the commands that work on it alone.
// One instance per window; the players and dialogs take references to its members. The views
// learn of changes as observers: a change goes through a setter, or one made through a
// reference (the scale menus, the thaalam dialogs) is announced after it.
class Workspace {
  public:
    explicit Workspace(const WorkspaceServices& services);
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    scale::MelamState melam;
    scale::PitchState pitch; // loaded with the natural scale and the default sruthi
    thaalam::ThaalamSettings thaalam;
    playback::EchoSettings echo;
    int instru = 3;    // 0 Veena, 1 Veena 2, 2 the third table, 3 Flute 1, 4 Flute 2
    int veenaTone = 0; // the tone band of the veena
    int srstr = 5;     // the drone volume 0..9
    DocumentState document;
    compiler::PlayData data;
    playback::AudioBuffers buffers;
    StoredSettings stored; // as read at start-up; written back at shutdown
    // Where the settings file and the temporary drone ("srtemp.wav", in cacheFolder) live and
    // where the file dialogs start; chosen at start-up from the program folder.
    UserFolders folders;

    // Observers stay registered until removed; each must outlive its registration.
    void addObserver(WorkspaceObserver& observer);
    void removeObserver(WorkspaceObserver& observer);
    // Tells every observer of a change already made.
    void announce(Change change);

    // The setters announce a new value; the same value again changes nothing.
    void setInstrument(int instrument);
    void setVeenaTone(int tone);
    void setDroneVolume(int volume);
    // The melam whose swaras take these variants (Sa and Pa have none).
    void setVariants(const std::array<int, 7>& variants);
    // The tempo the beats are spaced by, in the thaalam's nadai.
    void setTempo(double tempo);

    const WorkspaceServices services;
    NotationFile notationFile; // loads and saves the document through the services
    compiler::Compiler compiler;

    // Puts the settings file's values in force (instrument, sruthi with its drone and beat
    // tones, drone volume, thaalam type, the manual stroke's instrument and pitch, echo) and
    // keeps them as `stored`. The third table
    // (instrument 2) is never started with: it reads as Veena.
    void applySettings(const StoredSettings& settings);

    // A new drone pitch: the beat sounds move to its tone and the manual stroke's note follows
    // it, in a play and in mdr2wav alike.
    void followDronePitch(int srIdx);

    // The natural or the equally tempered scale, with the sruthi ratio of the instrument.
    void useTemperedScale(bool tempered);

    // The part of the editor's text that plays: a longer text loads whole but plays only its
    // first kPlayableBytes bytes.
    std::string playText() const;
    // The editor's text is longer than what plays.
    bool playTextCut() const;

    // The window's side of a compile, for the player and Save Wav; nothing starts to sound.
    // The pointer turns busy, the melam is read from the variant controls, the marks' dashes
    // go into the editor; a failing phrase is selected, its message shown and the Play button
    // given back; the tempo and melam changes of the text are shown. `windowAlive` lets
    // window input (the Stop button) run during the compile. Each gives the compile's status.
    int compilePlay(std::string_view playText, int playOffset, bool windowAlive);
    // The play text cut at its instrument changes, a brace error shown.
    int splitSegments(std::string_view playText);
    // A play in segments: prepared as compilePlay does, then cut again from the dashed text.
    void prepareSegments(std::string_view playText, int playOffset);
    // Segment k on its own instrument, with that instrument's sruthi ratio.
    int compileSegment(int k);
    // The tempo and melam changes written in a block about to sound.
    void showInlineChanges(std::string_view blockText);

    // Compiles the play text as Save Wav does: the play data is closed, nothing starts to
    // sound. Gives kCompileDone or the compiler's failure code.
    int compileForExport();

    // Save Wav before the file name is asked: no instrument changes, something to save, and
    // the user's OK for the length estimate.
    bool checkWavExport();

    // What an export of the compiled play renders, with the workspace's settings.
    wavexport::ExportSource exportSource(wavexport::BlockMixer* mixer = nullptr);

    // Save Wav once the name is known: checks it, compiles and writes the file.
    // A mixer adds what sounds beside the music (mdr2wav's strokes); Save Wav passes none.
    wavexport::ExportOutcome exportWav(const std::string& output, wavexport::SoundEngine& engine,
                                       wavexport::BlockMixer* mixer = nullptr);

  private:
    void beginPlay(std::string_view playText, int playOffset);
    compiler::CompileInput compileInput(bool windowAlive) const;
    void showChanges(const compiler::InlineChanges& changes);
    void showResult(const compiler::CompileResult& result);
    void showWarning(); // of the segments last cut

    std::vector<WorkspaceObserver*> observers_;
};

} // namespace melodra::workspace
