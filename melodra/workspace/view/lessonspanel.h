#pragma once

#include "melodra/workspace/lessons.h"

#include <QGroupBox>
#include <array>
#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace melodra::workspace::view {

class MainWindow;

// What a lesson click works on; all owned by the main window.
struct LessonsPanelParts {
    const std::string& appFolder; // read at each click: the window learns it at start-up
    Messages& messages;
    const Editor& editor;
    const DocumentState& document;
    LessonCommands& commands;
    QWidget* editorWidget; // gets the focus when the panel closes after a click
};

// fraLessons: one lesson set at a time, a row per lesson with its melam or raga and thaalam;
// a click on a lesson's name loads it, the labels below go to another set or close the panel.
class LessonsPanel : public QGroupBox {
  public:
    LessonsPanel(QWidget* parent, const LessonsPanelParts& parts);

    // Shows set n (0..4) at the parent's top left corner.
    void lessonscr(int set);
    int currentSet() const { return set_; }
    // The panel keeps the commands it was built with.
    void adoptCommands(std::unique_ptr<LessonCommands> commands) {
        ownCommands_ = std::move(commands);
    }

    // Row r = 1..10: the lesson's name, its melam or raga, its thaalam.
    QLabel* lessonLabel(int row) const { return rows_[row].name; }
    QLabel* melamLabel(int row) const { return rows_[row].melam; }
    QLabel* thaalamLabel(int row) const { return rows_[row].thaalam; }
    QLabel* goToLabel(int index) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Row {
        QLabel* name;
        QLabel* melam;
        QLabel* thaalam;
    };
    void layOut();
    void fill();
    void clickLessonRow(int row);

    LessonsPanelParts parts_;
    std::unique_ptr<LessonCommands> ownCommands_;
    std::array<Row, kLessonRows + 1> rows_{}; // row 0 holds the column headings
    std::vector<QLabel*> goTo_;
    QLabel* instruction_;
    QLabel* goToCaption_;
    int set_ = 0;
};

// Puts the panel on the window's client area, shown by the Lessons menu and the command line
// "2"; a lesson loads into the window's document with its document commands. The window owns
// the panel.
LessonsPanel* attachLessonsPanel(MainWindow& window);

} // namespace melodra::workspace::view
