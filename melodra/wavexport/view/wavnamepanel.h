#pragma once

#include <QLabel>

namespace melodra::wavexport::view {

// The panel on the main window beside Save Wav's Save dialog, telling about the extension;
// hidden until the dialog opens.
class WavNamePanel : public QLabel {
  public:
    // lines: the panel's three lines.
    WavNamePanel(const char* const (&lines)[3], QWidget* area);
};

} // namespace melodra::wavexport::view
