#pragma once

#include "keyboardwidget.h"
#include "melodra/scale/melambynotes.h"

#include <QGroupBox>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace melodra::scale::view {

// The frame "Select Melam by Note Type": the five variant groups, the current-melam labels,
// the keyboard picture, OK and Cancel. The option buttons show what the MelamByNotes model holds.
class MelamByNotesFrame : public QGroupBox, public VariantOptionsView {
  public:
    explicit MelamByNotesFrame(QWidget* parent = nullptr);

    // The model behind the option buttons; the frame forwards their clicks to it.
    void setModel(MelamByNotes* model);
    void setEditorFocus(std::function<void()> focus) { editorFocus = std::move(focus); }

    KeyboardWidget& keyboard() { return *picture; }
    QLabel& melamNumberLabel() { return *numberLabel; }
    QLabel& melamNameLabel() { return *nameLabel; }
    QPushButton& okButton() { return *ok; }
    QPushButton& cancelButton() { return *cancel; }
    QRadioButton* option(int swara, int variant) const { return options[swara][variant]; }

    void showOptions() override;
    void focusEditor() override;

  private:
    QWidget* buildGroup(const VariantGroup& group);
    QWidget* buildCurrentMelam();

    MelamByNotes* model = nullptr;
    std::function<void()> editorFocus;
    std::array<std::array<QRadioButton*, 4>, 7> options{};
    KeyboardWidget* picture = nullptr;
    QLabel* numberLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

} // namespace melodra::scale::view
