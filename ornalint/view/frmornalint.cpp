#include "frmornalint.h"

#include "filedialog/view/qtfilechooser.h"

#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace melodra::ornalint {

QFont errorListFont() {
    QFont font;
    font.setFamilies(
        {"MS Sans Serif", QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10.8);
    font.setBold(true);
    return font;
}

CheckerWindow::CheckerWindow(FileChooser& chooser, Messages& messages, QWidget* parent)
    : QMainWindow(parent), chooser_(chooser), messages_(messages), printArea_(new QPlainTextEdit),
      txtErr_(new QPlainTextEdit) {
    setObjectName("frmOrnalint");
    setWindowTitle(kCaption);

    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("mnuFile");
    QAction* open = file->addAction("&Open", this, [this] { mnuOpen_Click(); });
    open->setObjectName("mnuOpen");
    file->addSeparator();
    QAction* exit = file->addAction("&Exit", this, [this] { close(); });
    exit->setObjectName("mnuExit");

    printArea_->setObjectName("picPrint");
    printArea_->setReadOnly(true);
    printArea_->setLineWrapMode(QPlainTextEdit::NoWrap);
    printArea_->setFocusPolicy(Qt::NoFocus);
    txtErr_->setObjectName("txtErr");
    txtErr_->setReadOnly(true);
    txtErr_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtErr_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtErr_->setFont(errorListFont());

    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    // The counts need little room; the error list is what the user reads.
    layout->addWidget(printArea_, 2);
    layout->addWidget(txtErr_, 3);
    setCentralWidget(central);
    resize(720, 440);
}

void CheckerWindow::mnuOpen_Click() {
    openAndCheck(chooser_, messages_, *this, ownerHandle(this));
    // Nothing repaints during a check: what it printed joins the print area in one piece.
    if (!printed_.isEmpty()) {
        printArea_->appendPlainText(printed_.join('\n'));
        printed_.clear();
    }
}

void CheckerWindow::clear() {
    printArea_->clear();
}

void CheckerWindow::print(const std::string& line) {
    printed_ << QString::fromLatin1(line);
}

void CheckerWindow::setCaption(const std::string& caption) {
    setWindowTitle(QFile::decodeName(QByteArray::fromStdString(caption)));
}

void CheckerWindow::setErrorText(const std::string& text) {
    txtErr_->setPlainText(QString::fromLatin1(text));
}

} // namespace melodra::ornalint
