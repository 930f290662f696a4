#include "playcontrol.h"

#include "melodra/common/filelength.h"
#include "melodra/common/instrument.h"
#include "melodra/workspace/header.h"

#include <algorithm>
#include <array>

namespace melodra::playback {

namespace {

struct Pictures {
    const char* normal;
    const char* disabled;
};
constexpr std::array<Pictures, 3> kPictures{
    {{"playG.bmp", "playdisg.bmp"}, {"pause.bmp", "pausedis.bmp"}, {"stopg.bmp", "stopdisg.bmp"}}};
constexpr const char* kResumePicture = "resume.bmp";
constexpr std::array<int, 4> kMenuInstruments{3, 4, 0, 1};
constexpr int kTrialTicks = 2000;

} // namespace

PlayControl::PlayControl(workspace::Workspace& workspace, const PlayDevices& devices,
                         scale::ScaleMenus& scaleMenus, FineAdjustState& fine,
                         std::string appFolder, PlayView& view)
    : workspace_(workspace),
      stream_(StreamParts{workspace.data, workspace.thaalam, workspace.echo, workspace.buffers,
                          devices.engine, devices.audio, devices.midi, workspace.services.messages,
                          devices.clock},
              *this),
      editor_(workspace.services.editor), tempoBox_(workspace.services.tempoBox),
      pointer_(workspace.services.pointer), compiler_(workspace.compiler), data_(workspace.data),
      thaalam_(workspace.thaalam), messages_(workspace.services.messages), scaleMenus_(scaleMenus),
      fine_(fine), appFolder_(std::move(appFolder)), view_(view) {
    menuInstru = workspace.instru;
}

bool PlayControl::exists(const std::string& file) const {
    return fileLength(appFolder_ + file) > 0;
}

void PlayControl::showPicture(int button, const std::string& file) {
    if (exists(file)) {
        view_.setButtonPicture(button, appFolder_ + file);
    }
}

void PlayControl::imgenable(int button) {
    showPicture(button, kPictures[static_cast<std::size_t>(button)].normal);
    view_.setButtonEnabled(button, true);
}

void PlayControl::imgdisable(int button) {
    showPicture(button, kPictures[static_cast<std::size_t>(button)].disabled);
    view_.setButtonEnabled(button, false);
}

void PlayControl::disablectrls() {
    view_.setPlayLockedControlsEnabled(false);
}

void PlayControl::enablectrls() {
    stream_.musicPlaying = false;
    view_.setPlayLockedControlsEnabled(true);
}

int PlayControl::Play() {
    return play(true);
}

int PlayControl::compileForSaveWav() {
    return play(false);
}

int PlayControl::play(bool sound) {
    playSelLength_ = editor_.selectionLength();
    if (playFrom == 1) {
        view_.setShowPlayBlockChecked(true);
    }
    std::string text = editor_.text();
    if (editor_.selectionLength() == 0 && playFrom == 1) {
        int cursor = std::min(editor_.selectionStart(), static_cast<int>(text.size()));
        editor_.select(cursor, static_cast<int>(text.size()) - cursor);
    }
    std::string playText;
    playOffset_ = 0;
    if (editor_.selectionLength() > 0) {
        playText = editor_.selectedText();
        playOffset_ = editor_.selectionStart();
    } else {
        playText = text;
    }
    // A longer text is kept whole in the editor, but only its first bytes play.
    playText.resize(std::min(playText.size(), workspace::kPlayableBytes));
    if (playText.empty()) {
        pointer_.setBusy(false);
        view_.focusEditor();
        return kNothingToPlay;
    }
    imgdisable(kPlayButton);
    imgdisable(kPauseButton);
    imgenable(kStopButton);
    disablectrls();
    stream_.blockTextShift = 0;
    // A segmented play leaves the instrument of its last segment; a new play starts with the
    // one chosen in the Instrument menu, which the menu shows checked.
    if (workspace_.instru != menuInstru) {
        workspace_.setInstrument(menuInstru);
        applySruthiRatio(menuInstru);
    }
    if (workspace_.splitSegments(playText) > 0) {
        workspace_.prepareSegments(playText, playOffset_);
        if (sound) {
            imgenable(kPauseButton);
            startSegmentTimer();
            restartAutoBeats();
            workspace_.announce(workspace::Change::Play);
        }
        return compiler::kCompileDone;
    }
    int status = workspace_.compilePlay(playText, playOffset_, sound);
    if (status == compiler::kCompileDone && sound) {
        imgenable(kPauseButton);
        StartPlay();
        restartAutoBeats();
        workspace_.announce(workspace::Change::Play);
    }
    return status;
}

void PlayControl::exportEnded() {
    imgenable(kPlayButton);
    enablectrls();
    view_.focusEditor();
}

void PlayControl::Pause() {
    if (stream_.paused()) {
        stream_.resume();
    } else {
        stream_.pause();
    }
    showPicture(kPauseButton, paused() ? kResumePicture : kPictures[kPauseButton].normal);
    workspace_.announce(workspace::Change::Play);
}

void PlayControl::restoreStopSelection() {
    if (playSelLength_ != 0) {
        editor_.select(savedSelStart_, playSelLength_);
    } else if (stopCursor == 1) {
        editor_.select(savedSelStart_, 0);
    } else {
        editor_.select(lastShownStart_, 0);
    }
}

void PlayControl::Stop() {
    stream_.StopSound();
    view_.playShaped(thaalam_);
    view_.focusEditor();
    compiler_.requestStop();
    imgenable(kPlayButton);
    showPicture(kPauseButton, kPictures[kPauseButton].normal);
    imgdisable(kPauseButton);
    enablectrls();
    pointer_.setBusy(false);
    if (highlightOn) {
        restoreStopSelection();
    }
    tempoBox_.setVisible(true);
    workspace_.announce(workspace::Change::Play);
}

std::string PlayControl::chooseDroneFile() {
    const scale::PitchState& pitch = workspace_.pitch;
    if (pitch.fineRatio == 1.0F || pitch.srIdx != fine_.srFineIdx) {
        return scale::droneFile(pitch.srIdx, pitch.droneTuning);
    }
    // A temporary drone made in another tuning is made again in this one.
    if (pitch.fineRatio == fine_.srTempRatio &&
        (fine_.srTempTuning == pitch.droneTuning ||
         makeTempDrone(pitch.srIdx, pitch.droneTuning, {appFolder_, workspace_.folders.cacheFolder},
                       pitch.fineRatio, fine_, messages_, pointer_))) {
        return workspace_.folders.cacheFolder + kTempDroneFile;
    }
    if (workspace_.srstr != 0) {
        messages_.show("To create temporary sruthi file redo sruthi adjust with 'Create temporary "
                       "sruthi file' checked\r\nTemporary Sruthi file not created. Sruthi Volume "
                       "being set to 0\r\n Sruthi Volume has to be manually reset for playing "
                       "normal sruthis");
        chooseDroneVolume(0);
        startSrstr_ = 0;
    }
    return scaleMenus_.droneFile();
}

void PlayControl::StartPlay() {
    stream_.stopRequested = false;
    startDisplay();
    startSrstr_ = workspace_.srstr;
    std::string droneFile = chooseDroneFile();
    int instru = workspace_.instru;
    int volume = workspace_.srstr;
    stream_.countInBlocks = view_.shapePlay(data_, thaalam_);
    stream_.melodyMuted = view_.melodyMuted();
    int result = stream_.InitPlay(data_.blks, instru, volume, true, droneFile);
    workspace_.srstr = startSrstr_;
    if (result != 0 && !stream_.stopRequested) {
        // A play that could not start leaves the window as Stop does.
        Stop();
    }
}

void PlayControl::playTrial(int instru, int pitch, const std::string& droneFile) {
    bool loop = view_.loopChecked();
    view_.setLoopChecked(false);
    // One phrase of one note: tone word (band 0, full level), pitch, 1.25 s.
    const std::array<int, 6> note{
        compiler::kRestHead + 1, 0, pitch, kTrialTicks, compiler::kBlockEnd, compiler::kDataEnd};
    std::copy(note.begin(), note.end(), data_.tdata.begin());
    data_.blkDataStart[0] = 0;
    data_.blkDataStart[1] = 5;
    stream_.melodyMuted = false;
    stream_.InitPlay(0, instru, 0, false, droneFile);
    view_.setLoopChecked(loop);
}

void PlayControl::selectBlock(int start, int length) {
    editor_.select(std::max(0, start), std::max(0, length));
    lastShownStart_ = std::max(0, start);
    std::string shown = editor_.selectedText();
    if (shown.find('{') != std::string::npos) {
        float spacing = thaalam_.samplesPerAksharam;
        workspace_.showInlineChanges(shown);
        thaalam_.samplesPerAksharam = spacing;
    }
}

void PlayControl::startDisplay() {
    if (!view_.showPlayBlockChecked()) {
        highlightOn = false;
        return;
    }
    highlightOn = true;
    view_.focusEditor();
    savedSelStart_ = editor_.selectionStart();
    savedSelLength_ = editor_.selectionLength();
    // The shift of a later segment is the 1-based position of its first character.
    int start = playOffset_ + std::max(stream_.blockTextShift - 1, 0);
    int first = data_.blkTextStart[1];
    editor_.select(start, first > 0 ? first - 1 : 0);
    lastShownStart_ = start;
    std::string shown = editor_.selectedText();
    if (shown.find('{') != std::string::npos) {
        workspace_.showInlineChanges(shown);
    }
}

void PlayControl::blockSounding(int block) {
    if (!highlightOn) {
        return;
    }
    const auto& starts = data_.blkTextStart;
    int shift = stream_.blockTextShift;
    auto b = static_cast<std::size_t>(block);
    int textLength = static_cast<int>(compiler_.compiledText().size());
    if (block < data_.blks) {
        selectBlock(playOffset_ + starts[b] + shift - 1, starts[b + 1] - starts[b]);
    } else if (block == data_.blks && starts[b] < textLength) {
        selectBlock(playOffset_ + starts[b] + shift - 1, textLength - starts[b]);
    }
}

bool PlayControl::loopWanted() {
    return view_.loopChecked() && compiler_.segments().count == 0;
}

void PlayControl::showTempoBoxAfterPlay() {
    if (!compiler_.tempoChangeOpen()) {
        tempoBox_.setVisible(true);
    }
}

// The controls come back, then playitEnd.
void PlayControl::playEnded() {
    imgdisable(kPauseButton);
    imgenable(kPlayButton);
    enablectrls();
    showTempoBoxAfterPlay();
    view_.focusEditor();
    thaalam::restoreBeats(thaalam_);
    workspace_.announce(workspace::Change::Play);
    if (view_.closing() || stream_.stopRequested) {
        return;
    }
    if (highlightOn) {
        restoreStopSelection();
    }
}

void PlayControl::restoreAfterPlay() {
    workspace_.srstr = startSrstr_;
    view_.playShaped(thaalam_);
    if (view_.closing() || stream_.stopRequested) {
        return;
    }
    view_.focusEditor();
    if (highlightOn) {
        editor_.select(savedSelStart_, savedSelLength_);
    }
    if (playFrom == 1 && playOffset_ == 0) {
        editor_.select(savedSelStart_, 0);
    }
    showTempoBoxAfterPlay();
}

void PlayControl::startSegmentTimer() {
    curSegment = 0;
    stream_.segmentFinished = true;
    view_.setSegmentTimer(true);
}

void PlayControl::segmentTick() {
    if (!stream_.segmentFinished && curSegment > 0) {
        return;
    }
    if (curSegment > compiler_.segments().count) {
        if (!view_.loopChecked()) {
            view_.setSegmentTimer(false);
            return;
        }
        curSegment = 1;
    }
    int status = workspace_.compileSegment(curSegment);
    imgdisable(kPlayButton);
    if (status != compiler::kCompileDone) {
        pointer_.setBusy(false);
        view_.setSegmentTimer(false);
        return;
    }
    pointer_.setBusy(false);
    if (curSegment > 0) {
        stream_.blockTextShift = compiler_.segmentShift();
    }
    StartPlay();
    if (stream_.segmentFinished) {
        ++curSegment;
        stream_.segmentFinished = false;
    }
}

void PlayControl::restartAutoBeats() {
    thaalam::restoreBeats(thaalam_);
}

void PlayControl::applySruthiRatio(int instru) {
    scaleMenus_.applySruthiRatio(instru);
}

void PlayControl::chooseInstrument(int item) {
    workspace_.setInstrument(kMenuInstruments.at(static_cast<std::size_t>(item)));
    view_.checkInstrument(item);
    menuInstru = workspace_.instru;
    applySruthiRatio(workspace_.instru);
}

void PlayControl::instrumentMenuOpened() {
    view_.setDroneVolumeMenuEnabled(true);
}

void PlayControl::chooseDroneVolume(int srstr) {
    workspace_.setDroneVolume(srstr);
    view_.checkDroneVolume(srstr);
}

void PlayControl::choosePlayFrom(int value) {
    playFrom = value;
    view_.checkPlayFrom(value);
    view_.refreshStatus();
}

void PlayControl::chooseStopCursor(int value) {
    stopCursor = value;
    view_.checkStopCursor(value);
}

} // namespace melodra::playback
