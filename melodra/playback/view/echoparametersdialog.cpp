/*
 * Builds the echo settings dialog and keeps its scroll bars and text boxes in step with an
 * EchoDialog model. A change of a bar or box goes to the model first, and showModel() then writes
 * the model's state to all the controls, so that a bar and its box agree. The updating_ flag marks
 * this writing, so that the bars' own signals are not taken for the user's. showFor() loads the
 * model before the dialog opens, and closing it ends in the model's ok(), cancel() or
 * restoreDefaults().
 */
#include "echoparametersdialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace melodra::playback::view {

namespace {

QString latin1(const std::string& text) {
    return QString::fromLatin1(text.c_str());
}

// Makes object names with a row number from 0, such as "scrEchostr0" for the first strength bar.
QString numbered(const char* prefix, int n) {
    return QString::fromLatin1(prefix) + QString::number(n);
}

// The parent owns the bar and deletes it. A click beside the slider moves it by 5, the page step.
QScrollBar* bar(const QString& name, int minimum, int maximum, QWidget* parent) {
    auto* b = new QScrollBar(Qt::Horizontal, parent);
    b->setObjectName(name);
    b->setRange(minimum, maximum);
    b->setPageStep(5);
    b->setMinimumWidth(200);
    return b;
}

QLineEdit* box(const QString& name, QWidget* parent) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setMaximumWidth(60);
    return t;
}

} // namespace

// Asking for a title bar alone leaves out the close button, but Escape still closes the dialog
// through reject().
EchoParametersDialog::EchoParametersDialog(EchoDialog& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model),
      optEchoOn_(new QRadioButton(QString::fromLatin1("Echo O&n"), this)),
      optEchoOff_(new QRadioButton(QString::fromLatin1("Echo O&ff"), this)),
      scrDelay_(bar(QString::fromLatin1("scrDelay"), 1, kMaxEchoDelayMs, this)),
      txtDelay_(box(QString::fromLatin1("txtDelay"), this)) {
    setObjectName(QString::fromLatin1("frmEcho"));
    setWindowTitle(QString::fromLatin1("Echo Parameters"));
    setModal(true);
    optEchoOn_->setObjectName(QString::fromLatin1("optEchoOn"));
    optEchoOff_->setObjectName(QString::fromLatin1("optEchoOff"));

    auto* layout = new QVBoxLayout(this);
    auto* onOff = new QHBoxLayout;
    onOff->addWidget(optEchoOn_);
    onOff->addWidget(optEchoOff_);
    onOff->addStretch();
    layout->addLayout(onOff);
    auto* delay = new QHBoxLayout;
    delay->addWidget(new QLabel(QString::fromLatin1("Delay  Milliseconds "), this));
    delay->addWidget(scrDelay_, 1);
    delay->addWidget(txtDelay_);
    layout->addLayout(delay);

    auto* strengths = new QGroupBox(QString::fromLatin1("Echo Strength %"), this);
    auto* grid = new QGridLayout(strengths);
    // A kEchoTaps below five would not compile here, and one above five would leave the last rows
    // without a name.
    const char* rows[kEchoTaps] = {"1st", "2nd", "3rd", "4th", "5th"};
    for (int k = 0; k < kEchoTaps; ++k) {
        auto i = static_cast<std::size_t>(k);
        scrEchostr_[i] = bar(numbered("scrEchostr", k), 0, 100, strengths);
        txtEchostr_[i] = box(numbered("txtEchostr", k), strengths);
        grid->addWidget(new QLabel(QString::fromLatin1(rows[k]), strengths), k, 0);
        grid->addWidget(scrEchostr_[i], k, 1);
        grid->addWidget(txtEchostr_[i], k, 2);
        // The row number is captured by value, since the loop variable is gone when the signal
        // comes.
        connect(scrEchostr_[i], &QScrollBar::valueChanged, this, [this, k](int value) {
            if (!updating_) {
                model_.strengthBarChanged(k, value);
                showModel();
            }
        });
        // textEdited comes from typing and not from setText(), so this handler needs no test of
        // updating_, unlike the bar's.
        connect(txtEchostr_[i], &QLineEdit::textEdited, this, [this, k](const QString& text) {
            model_.strengthTextChanged(k, text.toLatin1().toStdString());
            showModel();
        });
    }
    layout->addWidget(strengths);

    auto* buttons = new QHBoxLayout;
    auto* cmdDefaults = new QPushButton(QString::fromLatin1("&Restore Defaults"), this);
    cmdDefaults->setObjectName(QString::fromLatin1("cmdDefaults"));
    cmdDefaults->setAutoDefault(false);
    auto* cmdOK = new QPushButton(QString::fromLatin1("&OK"), this);
    cmdOK->setObjectName(QString::fromLatin1("cmdOK"));
    // Enter means OK even when the focus is on another button, because the other two have
    // autoDefault off and so never become the default themselves.
    cmdOK->setDefault(true);
    auto* cmdCancel = new QPushButton(QString::fromLatin1("&Cancel"), this);
    cmdCancel->setObjectName(QString::fromLatin1("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdDefaults);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(scrDelay_, &QScrollBar::valueChanged, this, [this](int value) {
        if (!updating_) {
            model_.delayBarChanged(value);
            showModel();
        }
    });
    connect(txtDelay_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.delayTextChanged(text.toLatin1().toStdString());
        showModel();
    });
    // Radio buttons with the same parent exclude each other, so choosing Off switches On off and
    // this one connection covers both. showModel() may set it off too, but then it stores the
    // value the model already has.
    connect(optEchoOn_, &QRadioButton::toggled, this, [this](bool on) { model_.echoOn = on; });
    connect(cmdDefaults, &QPushButton::clicked, this, &EchoParametersDialog::restoreDefaults);
    connect(cmdOK, &QPushButton::clicked, this, &EchoParametersDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &EchoParametersDialog::reject);
}

// The controls follow the model without running their own change handling.
void EchoParametersDialog::showModel() {
    updating_ = true;
    (model_.echoOn ? optEchoOn_ : optEchoOff_)->setChecked(true);
    scrDelay_->setValue(model_.delayBar);
    // setText() would put the cursor at the end, so equal text is left alone and someone typing in
    // the middle of a number keeps their place.
    if (txtDelay_->text() != latin1(model_.delayText)) {
        txtDelay_->setText(latin1(model_.delayText));
    }
    for (std::size_t k = 0; k < kEchoTaps; ++k) {
        scrEchostr_[k]->setValue(model_.strengthBars[k]);
        if (txtEchostr_[k]->text() != latin1(model_.strengthTexts[k])) {
            txtEchostr_[k]->setText(latin1(model_.strengthTexts[k]));
        }
    }
    updating_ = false;
}

void EchoParametersDialog::showFor() {
    // The model is loaded before the controls are filled, or they would show what the last showing
    // left. exec() returns when the dialog has closed.
    model_.show();
    showModel();
    exec();
}

void EchoParametersDialog::accept() {
    // The model takes the settings before the dialog closes, so they are in force when showFor()
    // returns.
    model_.ok();
    QDialog::accept();
}

void EchoParametersDialog::reject() {
    model_.cancel();
    QDialog::reject();
}

// Closes the dialog as well. It calls QDialog::accept() and not this class's accept(), so
// model_.ok() does not run after the model's own restoreDefaults().
void EchoParametersDialog::restoreDefaults() {
    model_.restoreDefaults();
    showModel();
    QDialog::accept();
}

} // namespace melodra::playback::view
