#pragma once

#include "melam.h"
#include "melambynotes.h"
#include "melodra/common/messages.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace melodra::scale {

// The melam list, the raga list and the melam-by-notes frame as the main window shows them.
class MelamSelectionView {
  public:
    virtual ~MelamSelectionView() = default;
    virtual bool melamListShown() const = 0;
    virtual void showMelamList(bool shown) = 0;
    virtual void selectMelamItem(int index) = 0;
    // Top of the melam list at the editor's height less the list's height.
    virtual void placeMelamList() = 0;
    virtual void focusMelamList() = 0;

    virtual void setRagaItems(const std::vector<std::string>& items) = 0;
    virtual void showRagaList(bool shown) = 0;
    virtual void selectRagaItem(int index) = 0;
    virtual void focusRagaList() = 0;

    virtual void showFrame(bool shown) = 0;
    // Top of the frame level with the editor's top.
    virtual void placeFrame() = 0;

    virtual void focusEditor() = 0;
};

struct MelamSelectionParts {
    MelamState& melam;
    MelamLabels& labels;
    MelamByNotes& byNotes;
    MelamSelectionView& view;
    Messages& messages;
    std::function<void()> markModified;
    std::function<std::string()> appFolder; // the program folder, ending in a separator
    // Told once a list has put another melam in force.
    std::function<void()> melamChanged = [] {};
};

// The three ways of the "Select Melam" menu to the current melam.
class MelamSelection {
  public:
    explicit MelamSelection(MelamSelectionParts parts) : parts(std::move(parts)) {}

    // "From Melam List" and a click on the melam status label: shows or hides the list.
    void openMelamList();
    void chooseMelamItem(int index);

    // "From Raagam List": the raga names file, read afresh.
    void openRagaList();
    void chooseRagaItem(int index);
    const std::vector<std::string>& ragaItems() const { return ragas; }

    // "By Notes - View Notes on Keyboard", and the frame's OK and Cancel.
    void openByNotes();
    void ok();
    void cancel();

  private:
    MelamSelectionParts parts;
    std::vector<std::string> ragas;
};

} // namespace melodra::scale
