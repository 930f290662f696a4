#pragma once

namespace melodra {
class FileChooser;
}

namespace melodra::workspace::view {
class MainWindow;
}

namespace melodra::playback::view {

class PlaybackView;

// Play, Pause and Stop with their pictures and keys, the play options, the Instrument and
// drone volume menus, the fine adjustment and echo dialogs, the volume bar, Save Wav and the
// audio steps of start-up and shutdown, in the main window. Save Wav asks for its name
// through the chooser given (the desktop's dialog when none is).
PlaybackView& attachPlayback(workspace::view::MainWindow& window, FileChooser* chooser = nullptr);

} // namespace melodra::playback::view
