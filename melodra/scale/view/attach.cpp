#include "attach.h"

#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "melodra/workspace/view/twips.h"

#include <QAction>

namespace melodra::scale::view {

namespace {

namespace menu = workspace::view::menu;
using workspace::view::moveTwips;

// Where a fresh window has the melam list; the raga list stands beside it.
constexpr int kMelamListLeft = 5700;
constexpr int kMelamListTop = 1800;
constexpr int kListGap = 8;

QAction* entry(workspace::view::MainWindow& window, const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

MelamSelectionPart::MelamSelectionPart(workspace::view::MainWindow& window) : QObject(&window) {
    setObjectName("melamSelection");
    const workspace::view::Controls& controls = window.controls();
    workspace::Workspace& workspace = window.workspace();
    // The window's labels: it sets the status label and hands number and name to the frame.
    widgets_ = std::make_unique<MelamSelectionWidgets>(
        MelamSelectionHost{*window.centralArea(), *controls.txtComp, controls.lblMelamStatus,
                           &workspace.services.melamLabels, workspace.melam, window.messages(),
                           [&window] {
                               window.workspace().document.docModified = true;
                               window.showSavedState(false);
                           },
                           [&window] { return window.appFolder(); },
                           [&workspace] { workspace.announce(workspace::Change::Scale); }});
    MelamSelectionWidgets& w = *widgets_;
    window.plugMelamLabels(&w.frameLabels());
    window.plugVariantControls(&w.variantControls());
    w.connectMenu(entry(window, menu::kMelamList), entry(window, menu::kRaagamList),
                  entry(window, menu::kByNotes));

    moveTwips(&w.melamList(), kMelamListLeft, kMelamListTop);
    w.ragaList().move(w.melamList().geometry().topRight() + QPoint(kListGap, 0));
    w.placeFrame();
    connect(&window, &workspace::view::MainWindow::areaResized, this, [this] {
        // The melam list keeps its place just above the frame, inside the window.
        ChoiceList& list = widgets_->melamList();
        list.move(list.x(), std::max(0, widgets_->frame().y() - list.height()));
    });
    connect(&window, &workspace::view::MainWindow::stopKeyPressed, this,
            [this] { widgets_->showMelamList(false); });
}

MelamSelectionPart::~MelamSelectionPart() = default;

MelamSelectionPart& attachMelamSelection(workspace::view::MainWindow& window) {
    return *new MelamSelectionPart(window);
}

} // namespace melodra::scale::view
