#pragma once

#include <QListWidget>

namespace melodra::scale::view {

// A list whose item is chosen by Enter or a double-click.
class ChoiceList : public QListWidget {
    Q_OBJECT
  public:
    explicit ChoiceList(QWidget* parent = nullptr);

  signals:
    void chosen(int row);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace melodra::scale::view
