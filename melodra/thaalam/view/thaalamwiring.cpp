#include "thaalamwiring.h"

#include "autothaalamdialog.h"
#include "manualthaalamdialog.h"
#include "melodra/common/numbers.h"
#include "melodra/thaalam/manualbeat.h"
#include "melodra/thaalam/thaalammenu.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"

#include <QAction>

namespace melodra::thaalam::view {

namespace {

namespace menu = workspace::view::menu;

// Looks the action up by object name and enables it; a name without an action gives null, and
// attachThaalam then leaves that entry unconnected.
QAction* wire(workspace::view::MainWindow& window, const char* name) {
    QAction* action = window.findChild<QAction*>(name);
    if (action != nullptr) {
        action->setEnabled(true);
    }
    return action;
}

} // namespace

void attachThaalam(workspace::view::MainWindow& window,
                   const std::function<void(int)>& setHelpTopic) {
    // Hidden, not discarded, between showings: its options keep their state for the run.
    auto* manualDialog = new ManualThaalamDialog(&window);
    workspace::Workspace& run = window.workspace();

    auto finish = [&window, &run] {
        window.checkThaalamType(static_cast<int>(run.thaalam.thaalamType));
        run.announce(workspace::Change::Thaalam);
    };
    auto markModified = [&window, &run] {
        run.document.docModified = true;
        window.showSavedState(false);
    };
    auto chooseAuto = [&window, &run, finish, markModified] {
        chooseThaalamItem(run.thaalam, ThaalamItem::Auto);
        double tempo = leadingNumber(window.tempoBox().text());
        AutoThaalamDialog::run(run.thaalam, window.messages(), markModified, tempo, &window);
        finish();
    };
    auto chooseManual = [&run, manualDialog, finish] {
        chooseThaalamItem(run.thaalam, ThaalamItem::Manual);
        manualDialog->choose(run.thaalam, run.pitch.srIdx);
        finish();
    };
    auto chooseNone = [&run, finish] {
        chooseThaalamItem(run.thaalam, ThaalamItem::None);
        finish();
    };
    const std::pair<const char*, std::function<void()>> entries[] = {
        {menu::kAutoThaalam, chooseAuto},
        {menu::kManualThaalam, chooseManual},
        {menu::kNoThaalam, chooseNone}};
    for (const auto& [name, handler] : entries) {
        if (QAction* action = wire(window, name)) {
            QObject::connect(action, &QAction::triggered, &window,
                             [setHelpTopic, handler = handler] {
                                 setHelpTopic(kThaalamHelpTopic);
                                 handler();
                             });
        }
    }
}

} // namespace melodra::thaalam::view
