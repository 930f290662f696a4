/*
 * Shows the instrument and pitch choices for manual strokes and moves them between the radio
 * buttons and choice_. choose sets the buttons from choice_ and runs the dialog. On OK it reads
 * the buttons back before confirming to the settings; on Cancel it lets choice_ reload from the
 * settings and shows that again.
 */
#include "manualthaalamdialog.h"

#include "dialogbuttons.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace melodra::thaalam::view {

namespace {

// Captions, object names and ids follow the array index; shownOrder affects only the position on
// screen.
QGroupBox* optionGroup(const QString& title, const std::array<const char*, 3>& captions,
                       const QString& name, std::array<QRadioButton*, 3>& buttons,
                       const std::array<int, 3>& shownOrder, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = new QRadioButton(captions[i], box);
        buttons[i]->setObjectName(QString("%1%2").arg(name).arg(i));
        group->addButton(buttons[i], static_cast<int>(i));
    }
    for (int index : shownOrder) {
        layout->addWidget(buttons[static_cast<std::size_t>(index)]);
    }
    return box;
}

} // namespace

ManualThaalamDialog::ManualThaalamDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("frmManTal");
    setWindowTitle("Manual Thaalam Settings");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* note =
        new QLabel("Manual Thaalm sound will be heard where there is a + sign in the notation");
    note->setObjectName("lblNote");
    note->setWordWrap(true);
    note->setFrameShape(QFrame::Box);
    note->setMargin(6);
    note->setStyleSheet("QLabel { color: #800000; background: white; }");

    auto* groups = new QHBoxLayout;
    groups->addWidget(optionGroup("Beat Instrument", {"Bell", "Wood", "Drum"}, "optInstru",
                                  instrument_, {0, 1, 2}, this));
    // Pitch 0 is Low, but the order 2, 1, 0 puts High at the top.
    groups->addWidget(
        optionGroup("Beat Pitch", {"Low", "Medium", "High"}, "optPitch", pitch_, {2, 1, 0}, this));

    QDialogButtonBox* buttons = okCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    showChoice();
}

// Both values index arrays of three, so they must be 0 to 2. Checking one button unchecks the
// others in its group.
void ManualThaalamDialog::showChoice() {
    instrument_[static_cast<std::size_t>(choice_.instrument)]->setChecked(true);
    pitch_[static_cast<std::size_t>(choice_.pitch)]->setChecked(true);
}

// A group with no checked button leaves its old value in place.
void ManualThaalamDialog::takeChoice() {
    for (std::size_t i = 0; i < 3; ++i) {
        if (instrument_[i]->isChecked()) {
            choice_.instrument = static_cast<int>(i);
        }
        if (pitch_[i]->isChecked()) {
            choice_.pitch = static_cast<int>(i);
        }
    }
}

void ManualThaalamDialog::choose(ThaalamSettings& settings, int srIdx) {
    // The dialog object can be shown more than once, so the buttons are set afresh each time.
    showChoice();
    if (exec() == QDialog::Accepted) {
        takeChoice();
        choice_.confirm(settings, srIdx);
    } else {
        choice_.cancel(settings);
        // cancel may have changed choice_, so the buttons are set again after it.
        showChoice();
    }
}

} // namespace melodra::thaalam::view
