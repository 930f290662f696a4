#include "lessonspanel.h"

#include "mainwindow.h"
#include "twips.h"

#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <algorithm>

namespace melodra::workspace::view {

namespace {

// Twips of the panel's grid.
constexpr int kMargin = 240;
constexpr int kFirstRowTop = 420;
// The least height of a row; layOut uses more when the font needs it.
constexpr int kRowHeight = 300;
constexpr int kColumnGap = 360;
constexpr int kGoToGap = 300;

QString latin1(const std::string& text) {
    return QString::fromLatin1(text.c_str());
}

QLabel* makeLabel(QWidget* parent, const QString& text, bool clickable) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setFamily(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    f.setBold(clickable);
    f.setUnderline(clickable);
    label->setFont(f);
    if (clickable) {
        // Tab reaches the links, Enter or Space follows one; the focus shows as a highlight.
        label->setCursor(Qt::PointingHandCursor);
        label->setFocusPolicy(Qt::TabFocus);
        label->setStyleSheet(QStringLiteral(
            "QLabel { color: #0a2a8a; } QLabel:focus { background: #ffd600; color: #000000; }"));
    }
    return label;
}

// Measures with the label's own font, so bold text gets its full width; the two extra pixels are
// slack.
int textTwips(const QLabel* label, const QString& text) {
    return toTwips(label->fontMetrics().horizontalAdvance(text) + 2);
}

int heightTwips(const QLabel* label) {
    return toTwips(label->fontMetrics().height() + 2);
}

// The widest text a column shows over all sets.
int columnWidth(const QLabel* label, std::string LessonRow::*field, const QString& heading) {
    // Starting from the heading keeps the column at least that wide. Measuring all sets, not just
    // the shown one, keeps the columns in place when the user changes sets.
    int width = textTwips(label, heading);
    for (const LessonSet& set : lessonSets()) {
        for (const LessonRow& row : set.rows) {
            width = std::max(width, textTwips(label, latin1(row.*field)));
        }
    }
    return width;
}

} // namespace

// Row 0 holds the headings and rows 1 to kLessonRows the lessons. The lesson texts stay empty
// here, as fill writes them for the chosen set.
LessonsPanel::LessonsPanel(QWidget* parent, const LessonsPanelParts& parts)
    : QGroupBox(parent), parts_(parts) {
    setObjectName(QStringLiteral("fraLessons"));
    setAutoFillBackground(true);
    // The caption stands inside the frame: the window behind it is dark blue.
    setStyleSheet(QStringLiteral(
        "QGroupBox#fraLessons { background: #f3f5fb; border: 1px solid #7d8bb3; "
        "border-radius: 4px; font: bold 10pt 'Arial'; color: #000080; }"
        "QGroupBox#fraLessons::title { subcontrol-origin: padding; subcontrol-position: top left; "
        "left: 12px; top: 6px; }"));
    for (int r = 0; r <= kLessonRows; ++r) {
        bool heading = r == 0;
        rows_[r].name = makeLabel(this, QString(), !heading);
        rows_[r].melam =
            makeLabel(this, heading ? QStringLiteral("Melam / Raagam") : QString(), false);
        rows_[r].thaalam = makeLabel(this, heading ? QStringLiteral("Thaalam") : QString(), false);
        rows_[r].name->setObjectName(QStringLiteral("lblLesson%1").arg(r));
        rows_[r].melam->setObjectName(QStringLiteral("lblMelam%1").arg(r));
        rows_[r].thaalam->setObjectName(QStringLiteral("lblThaalam%1").arg(r));
        if (heading) {
            for (QLabel* l : {rows_[r].melam, rows_[r].thaalam}) {
                QFont f = l->font();
                f.setBold(true);
                l->setFont(f);
            }
        } else {
            // Only the name of a lesson reacts to clicks; the melam and thaalam labels get no
            // filter.
            rows_[r].name->installEventFilter(this);
        }
    }
    instruction_ =
        makeLabel(this, QStringLiteral("To load a Lesson click on the name above"), false);
    goToCaption_ = makeLabel(this, QStringLiteral("Click to go to  -->"), false);
    for (const GoToLabel& g : goToLabels()) {
        QLabel* label = makeLabel(this, latin1(g.caption), true);
        // Plain text keeps Qt from reading a caption as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("lblGoTo%1").arg(g.index));
        label->installEventFilter(this);
        // goTo_ must keep the order of goToLabels(), because goToLabel finds a position in one
        // list and uses it in the other.
        goTo_.push_back(label);
    }
    // "&Close": the label is underlined as a link already; its access key closes the panel.
    goToLabel(kCloseGoTo)->setText(QStringLiteral("Close"));
    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_C), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::hide);
    hide();
}

// The index is the number stored in the entry, not its position, hence the search. An unknown
// index gives null; layOut uses the result unchecked, so the list must hold kCloseGoTo and 0 to 4.
QLabel* LessonsPanel::goToLabel(int index) const {
    const std::vector<GoToLabel>& labels = goToLabels();
    for (size_t k = 0; k < labels.size(); ++k) {
        if (labels[k].index == index) {
            return goTo_[k];
        }
    }
    return nullptr;
}

// The set counts from 0 in lessonSets(). It is stored first because fill and later row clicks read
// it from set_.
void LessonsPanel::lessonscr(int set) {
    set_ = set;
    layOut();
    show();
    raise();
    fill();
}

// Rows in three columns; below them the instruction and a line of go-to labels.
void LessonsPanel::layOut() {
    // A lesson name is bold while the empty heading above it is not a link, so the width is taken
    // with the font of a real lesson row.
    const QLabel* probe = rows_[1].name;
    int nameWidth = columnWidth(probe, &LessonRow::name, QString());
    int melamWidth = columnWidth(rows_[0].melam, &LessonRow::melam, rows_[0].melam->text());
    int thaalamWidth = columnWidth(rows_[0].thaalam, &LessonRow::thaalam, rows_[0].thaalam->text());
    // A text height of 240 twips keeps rows at 300, while 270 gives 270 + 45 = 315.
    int rowHeight = std::max(kRowHeight, heightTwips(probe) + 45);
    int melamLeft = kMargin + nameWidth + kColumnGap;
    int thaalamLeft = melamLeft + melamWidth + kColumnGap;
    for (int r = 0; r <= kLessonRows; ++r) {
        int top = kFirstRowTop + r * rowHeight;
        int h = heightTwips(rows_[r].melam);
        placeTwips(rows_[r].name, kMargin, top, nameWidth, h);
        placeTwips(rows_[r].melam, melamLeft, top, melamWidth, h);
        placeTwips(rows_[r].thaalam, thaalamLeft, top, thaalamWidth, h);
    }

    int rowTenTop = kFirstRowTop + kLessonRows * rowHeight;
    int instructionHeight = heightTwips(instruction_);
    // Two rows below the last lesson's top, which leaves one blank row between.
    int instructionTop = rowTenTop + 2 * rowHeight;
    placeTwips(instruction_, kMargin, instructionTop, textTwips(instruction_, instruction_->text()),
               instructionHeight);
    // One and a half text heights down leaves half a height of space between the two lines.
    int goToTop = instructionTop + instructionHeight * 3 / 2;
    int left = kMargin;
    QLabel* close = goToLabel(kCloseGoTo);
    placeTwips(close, left, goToTop, textTwips(close, close->text()), heightTwips(close));
    // Close gets a double gap, 600 twips instead of 300, to set it apart from the links to the
    // sets.
    left += textTwips(close, close->text()) + kGoToGap * 2;
    placeTwips(goToCaption_, left, goToTop, textTwips(goToCaption_, goToCaption_->text()),
               heightTwips(goToCaption_));
    left += textTwips(goToCaption_, goToCaption_->text()) + kGoToGap;
    // The links stand in order of their index, whatever their order in goToLabels().
    for (int index = 0; index <= 4; ++index) {
        QLabel* label = goToLabel(index);
        int width = textTwips(label, label->text());
        placeTwips(label, left, goToTop, width, heightTwips(label));
        left += width + kGoToGap;
    }
    // "Alankarams" stands with its bottom level with the bottom of "Geethams (without gamakam)".
    QLabel* alankarams = goToLabel(1);
    QRect geethams = twipsRect(goToLabel(2));
    QRect a = twipsRect(alankarams);
    // QRect::bottom() is top + height - 1, so the 1 is added back. With geethams at top 100 and
    // height 20, bottom() is 119; a label 15 high then goes to 120 - 15 = 105.
    placeTwips(alankarams, a.left(), geethams.bottom() + 1 - a.height(), a.width(), a.height());

    QRect varnams = twipsRect(goToLabel(4));
    // The panel must hold both the line of links, with half the last link's width to spare, and
    // the three columns with their margin; the larger need wins.
    int width =
        std::max(varnams.left() + varnams.width() * 3 / 2, thaalamLeft + thaalamWidth + kMargin);
    // Read again because the label has just been moved. The height is its top plus two and a half
    // label heights, so one and a half remain below it.
    a = twipsRect(alankarams);
    int height = a.top() + a.height() * 5 / 2;
    placeTwips(this, 0, 0, width, height);
}

void LessonsPanel::fill() {
    const LessonSet& set = lessonSets().at(set_);
    setTitle(latin1(set.caption));
    for (int r = 1; r <= kLessonRows; ++r) {
        bool shown = r <= static_cast<int>(set.rows.size());
        Row& row = rows_[r];
        if (shown) {
            const LessonRow& lesson = set.rows[r - 1];
            row.name->setText(latin1(lesson.name));
            row.melam->setText(latin1(lesson.melam));
            row.thaalam->setText(latin1(lesson.thaalam));
            row.name->setToolTip(latin1(lesson.tip));
        }
        for (QLabel* label : {row.name, row.melam, row.thaalam}) {
            label->setVisible(shown);
        }
    }
}

// The row counts from 1, as the labels do. The panel closes whatever the outcome, but the editor
// gets the focus only after a lesson click that ended in Done.
void LessonsPanel::clickLessonRow(int row) {
    LessonClick outcome = clickLesson(set_, row, parts_.appFolder, parts_.messages, parts_.editor,
                                      parts_.document, parts_.commands);
    hide();
    if (outcome == LessonClick::Done && parts_.editorWidget != nullptr) {
        parts_.editorWidget->setFocus();
    }
}

bool LessonsPanel::eventFilter(QObject* watched, QEvent* event) {
    int key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride
                  ? static_cast<QKeyEvent*>(event)->key()
                  : 0;
    // Esc on a link closes the panel, before the window's Esc (Stop) can take it.
    if (key == Qt::Key_Escape) {
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            hide();
        }
        return true;
    }
    bool followed = event->type() == QEvent::KeyPress
                        ? key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space
                        : event->type() == QEvent::MouseButtonRelease &&
                              static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (!followed) {
        return QGroupBox::eventFilter(watched, event);
    }
    for (int r = 1; r <= kLessonRows; ++r) {
        if (watched == rows_[r].name) {
            clickLessonRow(r);
            return true;
        }
    }
    for (const GoToLabel& g : goToLabels()) {
        if (watched == goToLabel(g.index)) {
            if (g.index == kCloseGoTo) {
                hide();
            } else {
                lessonscr(g.index);
            }
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

namespace {

// A lesson click on the window: its document commands, its document and its Play button.
class WindowLessonCommands : public LessonCommands {
  public:
    // Keeps a reference, so the window must outlive this object.
    explicit WindowLessonCommands(MainWindow& window) : window_(window) {}
    bool save() override { return window_.documents().Save(); }
    bool saveAs() override { return window_.documents().SaveAs(); }
    bool openLesson(const std::string& path) override {
        return window_.workspace().notationFile.openLesson(path);
    }
    void enablePlayButton() override {
        window_.workspace().services.playControls.enablePlayButton();
    }
    void enterProgramFolder() override {
        // This changes the working directory of the whole process, so relative paths are resolved
        // from the program folder afterwards.
        QDir::setCurrent(QString::fromLocal8Bit(window_.appFolder().c_str()));
    }

  private:
    MainWindow& window_;
};

} // namespace

// The central area owns the panel as its parent; the returned pointer is for use, not for
// deleting.
LessonsPanel* attachLessonsPanel(MainWindow& window) {
    auto commands = std::make_unique<WindowLessonCommands>(window);
    auto* panel = new LessonsPanel(window.centralArea(),
                                   LessonsPanelParts{window.appFolder(), window.messages(),
                                                     window.editor(), window.workspace().document,
                                                     *commands, window.controls().txtComp});
    // Must come after *commands was taken above. Moving the unique_ptr leaves the object at its
    // address, so what the parts refer to stays valid while the panel keeps it.
    panel->adoptCommands(std::move(commands));
    // The callback holds a bare pointer and must not be called once the panel is gone.
    window.setLessonsPanel([panel](int set) { panel->lessonscr(set); });
    return panel;
}

} // namespace melodra::workspace::view
