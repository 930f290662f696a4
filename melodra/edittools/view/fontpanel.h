#pragma once

#include "melodra/edittools/fontchoice.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <array>

namespace melodra::edittools::view {

// The font panel fraFont: a face and a size for the editor, tried on two sample lines first.
class FontPanel : public QFrame {
    Q_OBJECT

  public:
    FontPanel(QWidget* parent, QPlainTextEdit* editor);

    // Shows the panel with the editor's current face and size selected.
    void open();
    QLabel* sample() const { return sample_; }

  private:
    void showChoice();
    void accept();
    void cancel();

    QPlainTextEdit* editor_;
    FontChoice choice_;
    std::array<QRadioButton*, kEditorFaces.size()> faces_{};
    std::array<QRadioButton*, kFontSizeOptions.size()> sizes_{};
    QLabel* sample_;
};

// The editor's font as the panel and the settings file name it.
EditorFont editorFontOf(const QFont& font);
QFont withEditorFont(QFont font, EditorFont choice);

} // namespace melodra::edittools::view
