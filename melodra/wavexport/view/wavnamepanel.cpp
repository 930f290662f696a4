/*
 * Builds a bordered label of three text lines at a fixed place in its parent and leaves it hidden.
 */
#include "wavnamepanel.h"

namespace melodra::wavexport::view {

WavNamePanel::WavNamePanel(const char* const (&lines)[3], QWidget* area) : QLabel(area) {
    setObjectName(QString::fromLatin1("lblWavName"));
    setText(QString::fromLatin1(lines[0]) + '\n' + QString::fromLatin1(lines[1]) + '\n' +
            QString::fromLatin1(lines[2]));
    setAutoFillBackground(true);
    setStyleSheet(QString::fromLatin1(
        "QLabel { background: rgb(255, 255, 225); color: black; border: 1px solid black; "
        "padding: 6px; }"));
    setFont(QFont(QString::fromLatin1("Arial"), 10));
    // The size depends on the text, the style's padding and the font, so it is fitted after all
    // three are set.
    adjustSize();
    move(120, 120);
    hide();
}

} // namespace melodra::wavexport::view
