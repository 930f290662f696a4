#include "helpwindow.h"

#include "melodra/edittools/helppage.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace melodra::edittools::view {

namespace {

// The first showing: a comfortable reading size, never larger than the screen's free area.
constexpr QSize kFirstSize(760, 640);

QToolButton* toolButton(QWidget* parent, const char* name, const char* caption,
                        const char* description) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromLatin1(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setToolTip(QString::fromLatin1(description));
    button->setAccessibleDescription(QString::fromLatin1(description));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

HelpWindow::HelpWindow(QWidget* owner, Messages& messages, HelpOpener& browser)
    : QWidget(owner, Qt::Window), messages_(messages), browserOpener_(browser),
      browser_(new QTextBrowser(this)), findBox_(new QLineEdit(this)),
      findResult_(new QLabel(this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Melodra Help"));
    browser_->setObjectName(QStringLiteral("txtHelp"));
    browser_->setAccessibleName(QStringLiteral("Help page"));
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);
    buildToolbar();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    auto* row = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{back_, forward_}) {
        row->addWidget(w);
    }
    row->addSpacing(12);
    row->addWidget(findBox_, 1);
    row->addWidget(findResult_);
    row->addStretch();
    row->addWidget(findChild<QToolButton*>(QStringLiteral("cmdHelpBrowser")));
    column->addLayout(row);
    column->addWidget(browser_, 1);
    setTabOrder(browser_, back_);
}

void HelpWindow::buildToolbar() {
    back_ = toolButton(this, "cmdHelpBack", "Back", "Back to the section shown before (Alt+Left)");
    forward_ = toolButton(this, "cmdHelpForward", "Forward",
                          "Forward to the section left by Back (Alt+Right)");
    QToolButton* external = toolButton(this, "cmdHelpBrowser", "Open in browser",
                                       "Shows this section in the desktop's web browser");
    back_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    forward_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(external, &QToolButton::clicked, this, &HelpWindow::openInBrowser);

    findBox_->setObjectName(QStringLiteral("txtHelpFind"));
    findBox_->setPlaceholderText(QStringLiteral("Find (Ctrl+F), Enter or F3 for the next"));
    findBox_->setAccessibleName(QStringLiteral("Find in help"));
    findBox_->setClearButtonEnabled(true);
    findResult_->setObjectName(QStringLiteral("lblHelpFind"));
    connect(findBox_, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    connect(findBox_, &QLineEdit::textChanged, findResult_, &QLabel::clear);
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        findBox_->setFocus();
        findBox_->selectAll();
    });
    auto* again = new QAction(this);
    again->setShortcut(QKeySequence(Qt::Key_F3));
    connect(again, &QAction::triggered, this, &HelpWindow::findNext);
    addActions({find, again});
}

void HelpWindow::showTopic(const std::string& appFolder, int topic) {
    QString page = QDir(QString::fromStdString(appFolder)).filePath(QString::fromLatin1(kHelpFile));
    if (!QFileInfo::exists(page)) {
        messages_.show("File " + std::string(kHelpFile) + " not found");
        return;
    }
    appFolder_ = appFolder;
    QUrl section = QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
    section.setFragment(QString::fromStdString(helpTopicAnchor(topic)));
    browser_->setSource(section);
    if (!placed_) {
        placed_ = true;
        QScreen* screen =
            parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        QRect free = screen->availableGeometry();
        resize(kFirstSize.boundedTo(free.size() - QSize(40, 80)));
        move(free.center() - rect().center());
    }
    show();
    raise();
    activateWindow();
    browser_->setFocus();
}

QString HelpWindow::anchor() const {
    return browser_->source().fragment();
}

bool HelpWindow::findNext() {
    QString text = findBox_->text();
    if (text.isEmpty()) {
        findResult_->clear();
        return false;
    }
    bool found = browser_->find(text);
    if (!found) {
        // From the top again.
        QTextCursor top = browser_->textCursor();
        top.movePosition(QTextCursor::Start);
        browser_->setTextCursor(top);
        found = browser_->find(text);
    }
    findResult_->setText(found ? QString() : QStringLiteral("Not found"));
    return found;
}

void HelpWindow::openInBrowser() {
    QString shown = anchor();
    browserOpener_.open(appFolder_, shown.isEmpty() ? helpTopicAnchor(0) : shown.toStdString());
}

} // namespace melodra::edittools::view
