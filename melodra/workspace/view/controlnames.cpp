#include "controlnames.h"

#include "names.h"

#include <cmath>

namespace melodra::workspace::view {

namespace {

void describe(QWidget* w, const char* name, const char* description) {
    w->setAccessibleName(latin1(name));
    w->setAccessibleDescription(latin1(description));
}

// The volume bar's position as the per cent a listener hears: 100 at the top.
QString volumeDescription(const QScrollBar* bar) {
    double share = static_cast<double>(bar->maximum() - bar->value()) /
                   static_cast<double>(bar->maximum() - bar->minimum());
    return QStringLiteral("Output volume %1 %").arg(std::lround(share * 100));
}

void describeVolumeBar(QScrollBar* bar) {
    bar->setAccessibleName(latin1("Volume"));
    // Up and Down, Page Up and Page Down move it once Tab has reached it.
    bar->setFocusPolicy(Qt::TabFocus);
    bar->setAccessibleDescription(volumeDescription(bar));
    QObject::connect(bar, &QScrollBar::valueChanged, bar,
                     [bar] { bar->setAccessibleDescription(volumeDescription(bar)); });
}

void setTabOrder(const Controls& c) {
    std::vector<QWidget*> order{c.txtComp, c.txtTempo, c.chkLoop, c.chkHilite};
    for (std::size_t n = 3; n < c.cmdSwar.size(); ++n) {
        order.push_back(c.cmdSwar[n]);
    }
    for (int n : {1, 2, 0, 8, 3, 4, 5, 6, 7, 9, 10}) { // left to right
        order.push_back(c.cmdSymb[static_cast<std::size_t>(n)]);
    }
    for (int n : {2, 1, 0}) {
        order.push_back(c.imgDur[static_cast<std::size_t>(n)]);
    }
    order.push_back(c.scrVol);
    for (QWidget* w : {static_cast<QWidget*>(c.picPl[0]), static_cast<QWidget*>(c.picPl[1]),
                       static_cast<QWidget*>(c.picPl[2]), static_cast<QWidget*>(c.cmdAksh),
                       static_cast<QWidget*>(c.cmdTone), static_cast<QWidget*>(c.cmdAlternatives),
                       static_cast<QWidget*>(c.imgOpen), static_cast<QWidget*>(c.imgSave),
                       static_cast<QWidget*>(c.imgNew)}) {
        order.push_back(w);
    }
    for (std::size_t n = 1; n < order.size(); ++n) {
        QWidget::setTabOrder(order[n - 1], order[n]);
    }
}

} // namespace

void describeControls(const Controls& c) {
    struct Picture {
        PictureButton* button;
        const char* name;
        const char* description;
    } const pictures[] = {
        {c.picPl[0], "Play", "Plays the selection or the whole text (F12 or Alt+P)"},
        {c.picPl[1], "Pause", "Pauses the music, or goes on after a pause (Alt+U)"},
        {c.picPl[2], "Stop", "Stops the music (Esc or Alt+S)"},
        {c.imgOpen, "Open", "Opens a notation file (Ctrl+O)"},
        {c.imgSave, "Save", "Saves the notation file (Ctrl+S)"},
        {c.imgNew, "New", "Starts a new notation file (Ctrl+N)"},
        {c.imgDur[0], "Duration ;", "Types the duration mark ; at the cursor"},
        {c.imgDur[1], "Duration ,", "Types the duration mark , at the cursor"},
        {c.imgDur[2], "Duration .", "Types the duration mark . at the cursor"},
    };
    for (const Picture& p : pictures) {
        describe(p.button, p.name, p.description);
    }
    // The toolbar images keep the window's own tooltip label; the play buttons name their keys.
    for (int n = 0; n < 3; ++n) {
        PictureButton* play = c.picPl[static_cast<std::size_t>(n)];
        play->setToolTip(play->accessibleDescription());
    }
    describe(c.txtComp, "Notation editor",
             "The swara notation; F11 selects the line, F12 plays, Esc stops");
    describe(c.txtTempo, "Note duration",
             "Length of one plain note in hundredths of a second, 1 to 100");
    describe(c.lblAksh, "Note count", "The count of the last Note Count");
    describe(c.chkLoop, "Loop", "Plays the text again and again until Stop");
    describe(c.chkHilite, "Show Play Blk", "Selects the block now sounding");
    // A swara or symbol alone says little once read aloud; the description says what it does.
    for (QPushButton* typing : c.cmdSwar) {
        if (typing != nullptr) {
            typing->setAccessibleDescription(
                QStringLiteral("Types %1 at the cursor").arg(typing->text()));
        }
    }
    for (QPushButton* typing : c.cmdSymb) {
        typing->setAccessibleDescription(
            QStringLiteral("Types %1 at the cursor").arg(typing->text()));
    }
    c.txtComp->verticalScrollBar()->setAccessibleName(latin1("Scroll the notation"));
    describeVolumeBar(c.scrVol);
    c.txtComp->setTabChangesFocus(true);
    setTabOrder(c);
}

} // namespace melodra::workspace::view
