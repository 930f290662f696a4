#include "melamselection.h"

#include "melamlists.h"

namespace melodra::scale {

void MelamSelection::openMelamList() {
    MelamSelectionView& view = parts.view;
    // Comes before showing, since the widgets scroll to the current row as the list appears; melam
    // 29 is row 28.
    view.selectMelamItem(parts.melam.number - 1);
    if (view.melamListShown()) {
        view.showMelamList(false);
    } else {
        view.showMelamList(true);
        view.focusMelamList();
    }
    view.placeMelamList();
    view.showRagaList(false);
    view.showFrame(false);
    parts.markModified();
}

void MelamSelection::chooseMelamItem(int index) {
    if (index < 0 || index >= kMelamCount) {
        return;
    }
    chooseMelam(index + 1, parts.melam, parts.byNotes, parts.labels);
    parts.melamChanged();
    parts.view.showMelamList(false);
    parts.view.focusEditor();
}

void MelamSelection::openRagaList() {
    MelamSelectionView& view = parts.view;
    ragas.clear();
    view.setRagaItems(ragas);
    RagaNames names = readRagaNames(parts.appFolder() + kRagaNamesFile);
    if (names.error) {
        view.showRagaList(false);
        parts.messages.show(names.error->missing()
                                ? std::string("File ") + kRagaNamesFile + " not found"
                                : names.error->description);
        return;
    }
    ragas = std::move(names.items);
    view.setRagaItems(ragas);
    view.showRagaList(true);
    view.showFrame(false);
    view.selectRagaItem(ragas.size() > 1 ? 1 : 0);
    view.focusRagaList();
    parts.markModified();
}

void MelamSelection::chooseRagaItem(int index) {
    if (index < 1 || index >= static_cast<int>(ragas.size())) {
        return; // item 0 is the file's heading
    }
    const int melam = ragaItemMelam(ragas[index]);
    if (melam == 0) {
        return;
    }
    chooseMelam(melam, parts.melam, parts.byNotes, parts.labels);
    parts.melamChanged();
    parts.view.showRagaList(false);
    parts.view.focusEditor();
}

void MelamSelection::openByNotes() {
    MelamSelectionView& view = parts.view;
    parts.byNotes.open();
    view.placeFrame();
    view.showFrame(true);
    view.showMelamList(false);
    view.showRagaList(false);
    parts.markModified();
}

void MelamSelection::ok() {
    parts.view.showFrame(false);
}

void MelamSelection::cancel() {
    parts.byNotes.cancel();
    parts.view.showFrame(false);
}

} // namespace melodra::scale
