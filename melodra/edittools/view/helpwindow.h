#pragma once

#include "helpopener.h"
#include "melodra/common/messages.h"

#include <QWidget>
#include <string>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QToolButton;

namespace melodra::edittools::view {

// "Melodra Help": the help page of the program folder in a window of the program's own, so
// that F1 works without a web browser. Made once and afterwards only hidden and shown, it keeps
// its place and size; Back, Forward and Find work on the page, and "Open in browser" hands the
// section shown to the desktop.
class HelpWindow : public QWidget {
    Q_OBJECT

  public:
    HelpWindow(QWidget* owner, Messages& messages, HelpOpener& browser);

    // Shows the page of appFolder at a topic's section and brings the window to the front; a
    // missing page is reported and leaves the window as it was.
    void showTopic(const std::string& appFolder, int topic);

    // The anchor of the section shown ("topic-8"), empty at the top of the page.
    QString anchor() const;
    QTextBrowser* browser() const { return browser_; }
    // Finds the text of the Find box after the cursor, from the top again at the end; false when
    // the page does not hold it.
    bool findNext();

  private:
    void buildToolbar();
    void openInBrowser();

    Messages& messages_;
    HelpOpener& browserOpener_;
    QTextBrowser* browser_;
    QLineEdit* findBox_;
    QLabel* findResult_;
    QToolButton* back_;
    QToolButton* forward_;
    std::string appFolder_;
    bool placed_ = false;
};

} // namespace melodra::edittools::view
