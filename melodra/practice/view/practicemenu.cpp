#include "practicemenu.h"

#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"

#include <QMenu>
#include <QMenuBar>

namespace melodra::practice::view {

QMenu* practiceMenu(workspace::view::MainWindow& window) {
    if (auto* made = window.findChild<QMenu*>(kPracticeMenu)) {
        return made;
    }
    auto* practice = new QMenu(QStringLiteral("Practi&ce"), window.menuBar());
    practice->setObjectName(kPracticeMenu);
    QMenu* help = window.findChild<QMenu*>(workspace::view::menu::kHelp);
    if (help != nullptr) {
        window.menuBar()->insertMenu(help->menuAction(), practice);
    } else {
        window.menuBar()->addMenu(practice);
    }
    return practice;
}

} // namespace melodra::practice::view
