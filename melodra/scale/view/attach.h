#pragma once

#include "melamselectionwidgets.h"

#include <QObject>
#include <memory>

namespace melodra::workspace::view {
class MainWindow;
}

namespace melodra::scale::view {

// The melam selection of the main window: the lists, the frame and the "Select Melam" entries,
// on the window's current melam. Its option buttons stand in the window's variant slot.
class MelamSelectionPart : public QObject {
    Q_OBJECT
  public:
    explicit MelamSelectionPart(workspace::view::MainWindow& window);
    ~MelamSelectionPart() override;

    MelamSelectionWidgets& widgets() { return *widgets_; }

  private:
    std::unique_ptr<MelamSelectionWidgets> widgets_;
};

// Puts the melam selection on the window and wires its menu entries and the melam status label.
MelamSelectionPart& attachMelamSelection(workspace::view::MainWindow& window);

} // namespace melodra::scale::view
