#pragma once

#include "choicelist.h"
#include "melambynotesframe.h"
#include "melodra/common/messages.h"
#include "melodra/scale/melamselection.h"

#include <QObject>
#include <functional>
#include <string>

class QAction;
class QLabel;

namespace melodra::scale::view {

// The three melam labels: two in the frame and, when one is given, the window's status label.
class MelamLabelsView : public MelamLabels {
  public:
    MelamLabelsView(QLabel& number, QLabel& name, QLabel* status)
        : number(number), name(name), status(status) {}
    void setMelamNumber(const std::string& text) override;
    void setMelamName(const std::string& text) override;
    void setStatus(const std::string& text) override;

  private:
    QLabel& number;
    QLabel& name;
    QLabel* status;
};

struct MelamSelectionHost {
    QWidget& window; // the lists and the frame float over it, hidden until used
    QWidget& editor; // their places follow it; choosing gives it the focus
    QLabel* status;  // " Melam  N"; a click on it opens the melam list
    // The labels a choice sets; when empty, the frame's two and the status label above.
    MelamLabels* labels;
    MelamState& melam;
    Messages& messages;
    std::function<void()> markModified;
    std::function<std::string()> appFolder; // the program folder, ending in a separator
    // Told once a choice has put another melam in force.
    std::function<void()> melamChanged = [] {};
};

// The melam list, the raga list and the melam-by-notes frame on the main window.
class MelamSelectionWidgets : public QObject, public MelamSelectionView {
  public:
    explicit MelamSelectionWidgets(MelamSelectionHost host);

    // The "Select Melam" entries: enabled and each tied to its way of choosing.
    void connectMenu(QAction* melamList, QAction* ragaList, QAction* byNotes);

    MelamSelection& selection() { return selection_; }
    // The option buttons: the lasting record of the melam, read back at every play start.
    MelamByNotes& variantControls() { return byNotes; }
    // The labels a choice sets, and the frame's own two.
    MelamLabels& labels() { return labels_; }
    MelamLabelsView& frameLabels() { return frameLabels_; }
    ChoiceList& melamList() { return *melamList_; }
    ChoiceList& ragaList() { return *ragaList_; }
    MelamByNotesFrame& frame() { return *frame_; }

    bool melamListShown() const override;
    void showMelamList(bool shown) override;
    void selectMelamItem(int index) override;
    void placeMelamList() override;
    void focusMelamList() override;
    void setRagaItems(const std::vector<std::string>& items) override;
    void showRagaList(bool shown) override;
    void selectRagaItem(int index) override;
    void focusRagaList() override;
    void showFrame(bool shown) override;
    void placeFrame() override;
    void focusEditor() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPoint editorTopLeft() const;

    QWidget& window;
    QWidget& editor;
    QLabel* status;
    ChoiceList* melamList_;
    ChoiceList* ragaList_;
    MelamByNotesFrame* frame_;
    MelamLabelsView frameLabels_;
    MelamLabels& labels_;
    MelamByNotes byNotes;
    MelamSelection selection_;
};

} // namespace melodra::scale::view
