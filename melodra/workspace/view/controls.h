#pragma once

#include "picturebutton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <array>

namespace melodra::workspace::view {

// The controls of the main window's client area, each under its own object name ("picPl0",
// "cmdSwar3", "txtComp", ...), placed where a fresh window has them.
struct Controls {
    std::array<PictureButton*, 3> picPl{};
    QCheckBox* chkLoop = nullptr;
    QCheckBox* chkHilite = nullptr;
    QPushButton* cmdAksh = nullptr;
    QLabel* lblAksh = nullptr;
    QLabel* noteDurationLabel = nullptr;
    QLineEdit* txtTempo = nullptr;
    QPushButton* cmdTone = nullptr;
    QLabel* lblTone = nullptr;
    QGroupBox* fraTone = nullptr;
    std::array<QRadioButton*, 3> optTone{};
    QPushButton* cmdAlternatives = nullptr;
    PictureButton* imgOpen = nullptr;
    PictureButton* imgSave = nullptr;
    PictureButton* imgNew = nullptr;
    QLabel* enterLabel = nullptr;
    std::array<QPushButton*, 19> cmdSwar{}; // indexes 3..18
    std::array<PictureButton*, 3> imgDur{};
    std::array<QPushButton*, 11> cmdSymb{};
    QLabel* lblToolTip = nullptr;
    QPlainTextEdit* txtComp = nullptr;
    QLabel* statusHeading = nullptr;
    QLabel* lblMelamStatus = nullptr;
    QLabel* lblStatus = nullptr;
    QScrollBar* scrVol = nullptr;
    QLabel* lblVol = nullptr;
    QTimer* streamTimer = nullptr;
    QTimer* segmentTimer = nullptr;
};

// The area must outlive each use of the returned pointers.
Controls buildControls(QWidget* area);

} // namespace melodra::workspace::view
