#pragma once

#include "melamselectionwidgets.h"
#include "melodra/scale/melam.h"

#include <QObject>
#include <memory>

namespace melodra::workspace::view {
class MainWindow;
}

namespace melodra::scale::view {

// The melam selection of the main window: the current melam with the lists, the frame and the
// "Select Melam" entries. Other parts find it as window.findChild<MelamSelectionPart*>().
class MelamSelectionPart : public QObject {
    Q_OBJECT
  public:
    explicit MelamSelectionPart(workspace::view::MainWindow& window);
    ~MelamSelectionPart() override;

    MelamState& melam() { return melam_; }
    MelamSelectionWidgets& widgets() { return *widgets_; }

  signals:
    // One of the three ways of choosing was opened: the document counts as changed.
    void documentModified();

  private:
    MelamState melam_;
    std::unique_ptr<MelamSelectionWidgets> widgets_;
};

// Puts the melam selection on the window and wires its menu entries and the melam status label.
MelamSelectionPart& attachMelamSelection(workspace::view::MainWindow& window);

} // namespace melodra::scale::view
