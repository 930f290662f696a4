#include "sruthiadjustdialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace melodra::playback::view {

namespace {

QString latin1(const std::string& text) {
    return QString::fromLatin1(text.c_str());
}

QPushButton* button(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default otherwise, and Enter could then press one of them
    // unasked.
    b->setAutoDefault(false);
    return b;
}

QLabel* note(const char* name, const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

SruthiAdjustDialog::SruthiAdjustDialog(FineAdjust adjust, Trial trial, Done done, QWidget* parent)
    : QDialog(parent), adjust_(std::move(adjust)), trial_(std::move(trial)), done_(std::move(done)),
      scrSrAdj_(new QScrollBar(Qt::Vertical, this)), stateLabel_(new QLabel(this)),
      cmdVnTrial_(button("cmdVnTrial", "&Veena Trial", this)),
      cmdFlTrial_(button("cmdFlTrial", "&Flute Trial", this)), cmdOK_(button("cmdOK", "&OK", this)),
      chkTempSrFile_(new QCheckBox(QString::fromLatin1("Create Temporary Sruthi file"), this)) {
    setObjectName(QString::fromLatin1("frmSrAdj"));
    setWindowTitle(QString::fromLatin1("Sruthi Fine adjustment"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    scrSrAdj_->setObjectName(QString::fromLatin1("scrSrAdj"));
    scrSrAdj_->setRange(-kFineAdjustLimit, kFineAdjustLimit);
    scrSrAdj_->setPageStep(5);
    scrSrAdj_->setMinimumHeight(160);
    stateLabel_->setObjectName(QString::fromLatin1("Label3"));
    stateLabel_->setMinimumWidth(180);
    chkTempSrFile_->setObjectName(QString::fromLatin1("chkTempSrFile"));
    chkTempSrFile_->setChecked(true);
    QPushButton* cmdRestore0 = button("cmdRestore0", "&Restore 0 Adj.", this);
    QPushButton* cmdCancel = button("cmdCancel", "&Cancel", this);

    auto* bar = new QVBoxLayout;
    bar->addWidget(new QLabel(QString::fromLatin1("Up"), this), 0, Qt::AlignHCenter);
    bar->addWidget(scrSrAdj_, 1, Qt::AlignHCenter);
    bar->addWidget(new QLabel(QString::fromLatin1("Down"), this), 0, Qt::AlignHCenter);
    auto* grid = new QGridLayout(this);
    grid->addLayout(bar, 0, 0, 4, 1);
    grid->addWidget(stateLabel_, 0, 1, 1, 2);
    grid->addWidget(cmdRestore0, 1, 1);
    grid->addWidget(cmdVnTrial_, 2, 1);
    grid->addWidget(cmdFlTrial_, 2, 2);
    grid->addWidget(chkTempSrFile_, 3, 1, 1, 2);
    grid->addWidget(note("Label5",
                         "Createing Temp. Sruthi file may take 2 to 4 seconds. Uncheck the check "
                         "box if you do not want a temporary sruthi file, in  which case the "
                         "sruthi volume will be automatically set to zero",
                         this),
                    4, 0, 1, 3);
    grid->addWidget(note("Label4",
                         "(An octave is 1200 cents. 100 cents equals a semitone or the interval "
                         "between two adjacent kattais like 2 and 2.5 kattai)",
                         this),
                    5, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 6, 0, 1, 3);
    setMinimumWidth(420);

    setCents(adjust_.load());
    stateLabel_->setText(latin1(adjust_.loadedLabel()));
    connect(scrSrAdj_, &QScrollBar::valueChanged, this,
            [this] { stateLabel_->setText(latin1(adjust_.barChanged(cents()))); });
    connect(cmdRestore0, &QPushButton::clicked, this, [this] { setCents(0); });
    connect(cmdVnTrial_, &QPushButton::clicked, this, [this] { runTrial(false); });
    connect(cmdFlTrial_, &QPushButton::clicked, this, [this] { runTrial(true); });
    connect(cmdOK_, &QPushButton::clicked, this, &SruthiAdjustDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The bar's top is its minimum: up is higher.
int SruthiAdjustDialog::cents() const {
    // A bar value of -25, above the middle, reads as +25 cents.
    return -scrSrAdj_->value();
}

void SruthiAdjustDialog::setCents(int cents) {
    // The scroll bar clamps to its range, so cents beyond kFineAdjustLimit end at the limit.
    scrSrAdj_->setValue(-cents);
}

// Blocks the other trial and OK while the callback runs, and enables them again when it returns.
// The pitch is asked of adjust_ without passing cents, since barChanged has already told it of
// each bar movement.
void SruthiAdjustDialog::runTrial(bool flute) {
    QPushButton* other = flute ? cmdVnTrial_ : cmdFlTrial_;
    other->setEnabled(false);
    cmdOK_->setEnabled(false);
    trial_(flute, adjust_.trialPitch(flute));
    other->setEnabled(true);
    cmdOK_->setEnabled(true);
}

// Reports the caption before the base class closes the dialog, because closing also schedules its
// deletion.
void SruthiAdjustDialog::accept() {
    done_(adjust_.ok(cents(), chkTempSrFile_->isChecked()));
    QDialog::accept();
}

} // namespace melodra::playback::view
