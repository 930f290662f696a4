#include "frmfind.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace melodra::edittools::view {

FindDialog::FindDialog(QWidget* parent, FindSettings& settings)
    : QDialog(parent), settings_(settings), txtFind_(new QLineEdit(this)),
      chkMatchCase_(new QCheckBox(QStringLiteral("Match Case"), this)) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(true);

    auto* label = new QLabel(QStringLiteral("Find What"), this);
    label->setObjectName(QStringLiteral("lblFindWhat"));
    label->setBuddy(txtFind_);
    txtFind_->setObjectName(QStringLiteral("txtFind"));
    txtFind_->setMinimumWidth(240);
    txtFind_->setText(QString::fromLatin1(settings.findText.data(),
                                          static_cast<qsizetype>(settings.findText.size())));
    txtFind_->selectAll();
    chkMatchCase_->setObjectName(QStringLiteral("chkMatchCase"));
    chkMatchCase_->setChecked(settings.findMatchCase);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(txtFind_, 0, 1);
    grid->addWidget(chkMatchCase_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(chkMatchCase_, &QCheckBox::clicked, this, [this](bool checked) {
        settings_.findMatchCase = checked;
        txtFind_->setFocus();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this,
            [this] { settings_.findText = txtFind_->text().toLatin1().toStdString(); });
    connect(this, &QDialog::rejected, this, [this] { settings_.findText.clear(); });
    txtFind_->setFocus();
}

void DialogFindPrompt::prompt(FindSettings& settings) {
    FindDialog dialog(parent_, settings);
    dialog.exec();
}

} // namespace melodra::edittools::view
