#include "controls.h"

#include "controlnames.h"
#include "names.h"
#include "twips.h"
#include "wrappingbutton.h"

#include <QPainter>

namespace melodra::workspace::view {

namespace {

// Sizes may be fractions of a point, such as 8.4, hence setPointSizeF.
QFont font(const char* family, double points, bool bold = false) {
    QFont f(latin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The font of every control that names none.
QFont plainFont() {
    return font("Arial", 8);
}

// The parent area owns the new widget, so the pointers in Controls are not for deleting. The plain
// font is set here first; a builder that wants another one calls setFont afterwards.
template <typename W> W* make(QWidget* area, const QString& name) {
    auto* w = new W(area);
    w->setObjectName(name);
    w->setFont(plainFont());
    return w;
}

template <typename W> W* make(QWidget* area, const char* name) {
    return make<W>(area, latin1(name));
}

// A label on the dark-blue background.
QLabel* heading(QWidget* area, const char* name, const char* text) {
    auto* l = make<QLabel>(area, name);
    l->setText(latin1(text));
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return l;
}

// The fill must be switched on for the light Window colour to be painted; otherwise the dark area
// behind would show through the label.
QLabel* bordered(QWidget* area, const char* name, const char* text) {
    auto* l = make<QLabel>(area, name);
    l->setText(latin1(text));
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(236, 236, 236));
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    return l;
}

QCheckBox* checkBox(QWidget* area, const char* name, const char* caption) {
    auto* c = make<QCheckBox>(area, name);
    c->setText(latin1(caption));
    c->setStyleSheet(QStringLiteral("QCheckBox { color: white; }"));
    return c;
}

// The built-in pictures of the duration marks: the mark a click inserts.
// Drawn at twice the size, so they stay crisp on high-DPI screens.
QPixmap markPicture(const char* mark) {
    constexpr qreal kRatio = 2;
    // The side is in logical pixels. With a side of 13 the pixmap holds 26 by 26 real pixels,
    // while the painter still works in 13 by 13 coordinates, because the ratio is set before the
    // painter starts.
    int side = toPixels(192);
    QPixmap pixmap(QSize(side, side) * kRatio);
    pixmap.setDevicePixelRatio(kRatio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font("Arial", 10, true));
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, latin1(mark));
    return pixmap;
}

void buildPlayRow(QWidget* area, Controls& c) {
    const int lefts[] = {0, 1172, 2040};
    const int widths[] = {876, 648, 876};
    for (int n = 0; n < 3; ++n) {
        c.picPl[n] = make<PictureButton>(area, numbered("picPl", n));
        placeTwips(c.picPl[n], lefts[n], 120, widths[n], 192);
    }
    c.chkLoop = checkBox(area, "chkLoop", "Loop");
    placeTwips(c.chkLoop, 3240, 120, 693, 255);
    c.chkHilite = checkBox(area, "chkHilite", "Show Play Blk");
    c.chkHilite->setFont(font("Arial", 9));
    placeTwips(c.chkHilite, 3960, 120, 1605, 255);

    c.cmdAksh = make<WrappingButton>(area, "cmdAksh");
    c.cmdAksh->setText(latin1("&Note Count   Bracket Check"));
    c.cmdAksh->setFont(font("Arial", 8.4));
    placeTwips(c.cmdAksh, 5640, 0, 1215, 435);
    c.lblAksh = bordered(area, "lblAksh", "");
    placeTwips(c.lblAksh, 6840, 0, 765, 315);
    c.noteDurationLabel = bordered(area, "Label1", " Set NoteDuration  (0 01 sec. units)");
    c.noteDurationLabel->setWordWrap(true);
    // The heading's two lines must fit its small box.
    c.noteDurationLabel->setFont(font("Arial", 7));
    placeTwips(c.noteDurationLabel, 7680, 0, 1320, 408);
    c.txtTempo = make<QLineEdit>(area, "txtTempo");
    c.txtTempo->setText(latin1("32"));
    placeTwips(c.txtTempo, 9000, 0, 417, 405);
}

void buildToneChoice(QWidget* area, Controls& c) {
    c.cmdTone = make<QPushButton>(area, "cmdTone");
    c.cmdTone->setText(latin1("&Veena Tone"));
    placeTwips(c.cmdTone, 9480, 60, 1275, 255);
    c.lblTone = heading(area, "lblTone", "Normal");
    moveTwips(c.lblTone, 10800, 60);
    c.lblTone->adjustSize();

    c.fraTone = make<QGroupBox>(area, "fraTone");
    c.fraTone->setTitle(latin1("Veena Tone"));
    // Dark text on a light panel: on the window's dark blue it could not be read.
    c.fraTone->setAutoFillBackground(true);
    QPalette light = c.fraTone->palette();
    light.setColor(QPalette::Window, QColor(236, 236, 236));
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::ButtonText, Qt::black);
    c.fraTone->setPalette(light);
    placeTwips(c.fraTone, 10800, 0, 1215, 1095);
    const char* captions[] = {"&Normal", "Treble+", "Bass+"};
    const char* names[] = {"optNoremal", "optTreble", "optBass"};
    for (int n = 0; n < 3; ++n) {
        c.optTone[n] = make<QRadioButton>(c.fraTone, names[n]);
        c.optTone[n]->setText(latin1(captions[n]));
        placeTwips(c.optTone[n], 120, 240 + n * 270, 1000, 255);
    }
    c.optTone[0]->setChecked(true);
    c.fraTone->hide();

    c.cmdAlternatives = make<WrappingButton>(area, "cmdAlternatives");
    c.cmdAlternatives->setText(latin1("Auto Gamakam Alternatives"));
    c.cmdAlternatives->setFont(font("Arial", 8.4));
    placeTwips(c.cmdAlternatives, 12120, 60, 1452, 432);
    c.cmdAlternatives->hide();
}

void buildToolbar(QWidget* area, Controls& c) {
    c.imgOpen = make<PictureButton>(area, "imgOpen");
    c.imgSave = make<PictureButton>(area, "imgSave");
    c.imgNew = make<PictureButton>(area, "imgNew");
    int left = 144;
    for (PictureButton* image : {c.imgOpen, c.imgSave, c.imgNew}) {
        image->setScaledContents(true);
        placeTwips(image, left, 432, 312, 312);
        left += 360;
    }
    c.enterLabel = heading(area, "Label7", "Click -> to Enter");
    c.enterLabel->setWordWrap(true);
    c.enterLabel->setMouseTracking(true);
    placeTwips(c.enterLabel, 1200, 480, 615, 495);
}

// The typing buttons: swaras, duration marks and the other symbols, with their group headings.
void buildTypingRow(QWidget* area, Controls& c) {
    const char* swaras[] = {"mA", "pA", "dA", "nI", "sa", "ri", "ga", "ma",
                            "pa", "da", "ni", "Sa", "Ri", "Ga", "Ma", "Pa"};
    // mA is wider; the others share the rest of the row up to the last button's left at 7449.
    constexpr int kFirstLeft = 1860, kFirstWidth = 465, kLastLeft = 7449;
    // Fifteen buttons follow the first, with 14 steps between their left edges: (7449 - 2325) / 14
    // = 366. The division is exact, so the last one lands on 7449; other edges may leave a
    // remainder and shift it.
    constexpr int kStep = (kLastLeft - (kFirstLeft + kFirstWidth)) / 14;
    for (int k = 0; k < 16; ++k) {
        // Control indexes start at 3, so cmdSwar[0] to cmdSwar[2] stay null and a loop over the
        // whole array must skip them.
        int n = k + 3;
        c.cmdSwar[n] = make<QPushButton>(area, numbered("cmdSwar", n));
        c.cmdSwar[n]->setText(latin1(swaras[k]));
        int left = k == 0 ? kFirstLeft : kFirstLeft + kFirstWidth + (k - 1) * kStep;
        // The last button is 406 wide and ends at 7855, short of the duration marks at 7872.
        int width = k == 0 ? kFirstWidth : (k == 15 ? 406 : kStep);
        placeTwips(c.cmdSwar[n], left, 480, width, 255);
    }

    // The places run backwards by index: from left to right the window shows ".", "," and ";",
    // which are imgDur 2, 1 and 0.
    const int durationLefts[] = {8460, 8160, 7872}; // imgDur 0, 1, 2
    const char* marks[] = {";", ",", "."};
    for (int n = 0; n < 3; ++n) {
        c.imgDur[n] = make<PictureButton>(area, numbered("imgDur", n));
        c.imgDur[n]->setPixmap(markPicture(marks[n]));
        placeTwips(c.imgDur[n], durationLefts[n], 480, 192, 192);
    }

    // order[k] is the control index of the symbol at place k: "(" is cmdSymb1, "-" is cmdSymb0 and
    // "|" is cmdSymb8. It must hold each index from 0 to 10 once, or a slot of cmdSymb stays null.
    const int order[] = {1, 2, 0, 8, 3, 4, 5, 6, 7, 9, 10};
    const char* symbols[] = {"(", ")", "-", "|", "/", "\\", "<", ">", "*", "[", "]"};
    // Ten steps lie between the eleven left edges, 288 twips each, and the buttons touch because
    // the step is also their width.
    constexpr int kSymbolStep = (11640 - 8760) / 10;
    for (int k = 0; k < 11; ++k) {
        int n = order[k];
        c.cmdSymb[n] = make<QPushButton>(area, numbered("cmdSymb", n));
        c.cmdSymb[n]->setText(latin1(symbols[k]));
        placeTwips(c.cmdSymb[n], 8760 + k * kSymbolStep, 480, kSymbolStep, 255);
    }

    struct Heading {
        const char* name;
        const char* text;
        int left;
    } const headings[] = {{"Label4", "   Lower Octave", 1920},
                          {"Label5", "              Middle Octave", 3480},
                          {"Label6", "       Upper Octave", 6092},
                          {"Label9", "        Duration", 7920},
                          {"Label8", "              Other symbols", 9360}};
    for (const Heading& h : headings) {
        QLabel* l = heading(area, h.name, h.text);
        // adjustSize measures the text, with its leading blanks, in pixels; the width is turned
        // back into twips so that only the height is fixed, at 210.
        l->adjustSize();
        placeTwips(l, h.left, 720, toTwips(l->width()), 210);
    }
}

void buildEditorAndStatus(QWidget* area, Controls& c) {
    c.lblToolTip = make<QLabel>(area, "lblToolTip");
    c.lblToolTip->setStyleSheet(
        QStringLiteral("background: rgb(255, 255, 225); color: black; border: 1px solid gray;"));
    moveTwips(c.lblToolTip, 540, 756);
    c.lblToolTip->hide();

    c.txtComp = make<QPlainTextEdit>(area, "txtComp");
    c.txtComp->setFont(font("Courier New", 9, true));
    c.txtComp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c.txtComp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    placeTwips(c.txtComp, 108, 1008, 6375, 4095);

    c.statusHeading = bordered(area, "Label3", " Status");
    placeTwips(c.statusHeading, 120, 6285, 735, 300);
    c.lblMelamStatus = bordered(area, "lblMelamStatus", "");
    placeTwips(c.lblMelamStatus, 1080, 6285, 1335, 300);
    c.lblStatus = bordered(area, "lblStatus", "");
    c.lblStatus->setFont(font("Times New Roman", 9.6, true));
    moveTwips(c.lblStatus, 2520, 6285);

    c.scrVol = make<QScrollBar>(area, "scrVol");
    c.scrVol->setOrientation(Qt::Vertical);
    c.scrVol->setRange(-32767, 32767);
    c.scrVol->setSingleStep(1024);
    c.scrVol->setPageStep(4096);
    c.scrVol->setValue(0);
    placeTwips(c.scrVol, 12180, 1800, 135, 1455);
    c.lblVol = heading(area, "lblVol", "Vol");
    moveTwips(c.lblVol, 10800, 3360);
    c.lblVol->adjustSize();
}

// The timer belongs to the area and is returned stopped; once started it fires about every 14
// milliseconds.
QTimer* timer(QWidget* area, const char* name) {
    auto* t = new QTimer(area);
    t->setObjectName(latin1(name));
    t->setInterval(14);
    return t;
}

} // namespace

Controls buildControls(QWidget* area) {
    Controls c;
    buildPlayRow(area, c);
    buildToneChoice(area, c);
    buildToolbar(area, c);
    buildTypingRow(area, c);
    buildEditorAndStatus(area, c);
    c.streamTimer = timer(area, "Timer1");
    c.segmentTimer = timer(area, "Timer2");
    c.fraTone->raise();
    c.lblToolTip->raise();
    describeControls(c);
    return c;
}

} // namespace melodra::workspace::view
