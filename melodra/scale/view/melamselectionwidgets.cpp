#include "melamselectionwidgets.h"

#include "latin1.h"
#include "melodra/scale/melamlists.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace melodra::scale::view {

namespace {

constexpr QSize kMelamListSize(216, 240);
constexpr QSize kRagaListSize(236, 300);
constexpr int kGap = 8;

ChoiceList* makeList(QWidget& window, const char* name, const QFont& font, QSize size) {
    // The window owns the list as its parent. No layout manages it, so its size and place are set
    // by hand.
    auto* list = new ChoiceList(&window);
    list->setObjectName(name);
    list->setFont(font);
    list->resize(size);
    list->hide();
    return list;
}

QFont boldSansSerif() {
    QFont font("Arial");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    font.setBold(true);
    return font;
}

QFont ragaListFont() {
    // A fixed-pitch font keeps the columns of the raga lines under one another.
    QFont font("Courier New", 9);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

void show(QWidget& widget, bool shown) {
    widget.setVisible(shown);
    if (shown) {
        // The lists and the frame are overlapping children of one window, so whichever is shown
        // must be lifted above the others.
        widget.raise();
    }
}

} // namespace

void MelamLabelsView::setMelamNumber(const std::string& text) {
    number.setText(latin1(text));
}

void MelamLabelsView::setMelamName(const std::string& text) {
    name.setText(latin1(text));
}

void MelamLabelsView::setStatus(const std::string& text) {
    // The status label is optional; without one the text is dropped.
    if (status != nullptr) {
        status->setText(latin1(text));
    }
}

MelamSelectionWidgets::MelamSelectionWidgets(MelamSelectionHost host)
    : window(host.window), editor(host.editor), status(host.status),
      melamList_(makeList(window, "lstMelam", boldSansSerif(), kMelamListSize)),
      ragaList_(makeList(window, "lstRNames", ragaListFont(), kRagaListSize)),
      frame_(new MelamByNotesFrame(&window)),
      frameLabels_(frame_->melamNumberLabel(), frame_->melamNameLabel(),
                   host.labels == nullptr ? status : nullptr),
      labels_(host.labels != nullptr ? *host.labels : frameLabels_),
      byNotes({host.melam, labels_, frame_->keyboard(), host.messages, *frame_, host.melamChanged},
              aapicdatainit(WidgetLabelMetrics(frame_->keyboard()))),
      selection_({host.melam, labels_, byNotes, *this, host.messages, std::move(host.markModified),
                  std::move(host.appFolder), host.melamChanged}) {
    for (const std::string& item : melamListItems()) {
        melamList_->addItem(latin1(item));
    }
    frame_->hide();
    frame_->setModel(&byNotes);
    frame_->setEditorFocus([this] { focusEditor(); });

    connect(melamList_, &ChoiceList::chosen, this,
            [this](int row) { selection_.chooseMelamItem(row); });
    connect(ragaList_, &ChoiceList::chosen, this,
            [this](int row) { selection_.chooseRagaItem(row); });
    connect(&frame_->okButton(), &QPushButton::clicked, this, [this] { selection_.ok(); });
    connect(&frame_->cancelButton(), &QPushButton::clicked, this, [this] { selection_.cancel(); });
    if (status != nullptr) {
        status->installEventFilter(this);
    }
}

void MelamSelectionWidgets::connectMenu(QAction* melamListEntry, QAction* ragaListEntry,
                                        QAction* byNotesEntry) {
    const std::pair<QAction*, void (MelamSelection::*)()> entries[] = {
        {melamListEntry, &MelamSelection::openMelamList},
        {ragaListEntry, &MelamSelection::openRagaList},
        {byNotesEntry, &MelamSelection::openByNotes}};
    for (const auto& entry : entries) {
        QAction* action = entry.first;
        // An entry may be null and is then skipped; the others are enabled as they now have
        // something to do.
        if (action != nullptr) {
            action->setEnabled(true);
            // Call this once per action: a second connection would run openMelamList twice per
            // click, showing the list and hiding it again.
            connect(action, &QAction::triggered, this,
                    [this, open = entry.second] { (selection_.*open)(); });
        }
    }
}

bool MelamSelectionWidgets::eventFilter(QObject* watched, QEvent* event) {
    // Only the release of the left button over the status label counts, and it is consumed here.
    // Other events go on to the label as usual.
    if (watched == status && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        selection_.openMelamList();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QPoint MelamSelectionWidgets::editorTopLeft() const {
    // The editor must lie inside the window at some depth, as mapTo needs an ancestor.
    return editor.mapTo(&window, QPoint(0, 0));
}

bool MelamSelectionWidgets::melamListShown() const {
    // Also false while the window itself is hidden, whatever was last asked for the list.
    return melamList_->isVisible();
}

void MelamSelectionWidgets::showMelamList(bool shown) {
    show(*melamList_, shown);
    if (shown) {
        // Brings the current melam to the middle of the list, so selectMelamItem has to be called
        // before this.
        melamList_->scrollToItem(melamList_->currentItem(), QAbstractItemView::PositionAtCenter);
    }
}

void MelamSelectionWidgets::selectMelamItem(int index) {
    melamList_->setCurrentRow(index);
}

void MelamSelectionWidgets::placeMelamList() {
    // Keeps the left edge and moves only the top. An editor 600 pixels high and a list of 240 give
    // 360; an editor lower than the list gives 0, not a negative top.
    melamList_->move(melamList_->x(), std::max(0, editor.height() - melamList_->height()));
}

void MelamSelectionWidgets::focusMelamList() {
    melamList_->setFocus();
}

void MelamSelectionWidgets::setRagaItems(const std::vector<std::string>& items) {
    // The rows are rebuilt in the order of the items, so a row is also the index that
    // chooseRagaItem expects. An empty vector just clears the list.
    ragaList_->clear();
    for (const std::string& item : items) {
        ragaList_->addItem(latin1(item));
    }
    ragaList_->scrollToTop(); // the heading in view above the first raga
}

void MelamSelectionWidgets::showRagaList(bool shown) {
    show(*ragaList_, shown);
}

void MelamSelectionWidgets::selectRagaItem(int index) {
    ragaList_->setCurrentRow(index);
}

void MelamSelectionWidgets::focusRagaList() {
    ragaList_->setFocus();
}

void MelamSelectionWidgets::showFrame(bool shown) {
    show(*frame_, shown);
}

void MelamSelectionWidgets::placeFrame() {
    const QPoint editorPlace = editorTopLeft();
    int right = editorPlace.x() + editor.width() - kGap;
    if (auto* scrolling = qobject_cast<QAbstractScrollArea*>(&editor)) {
        right -= scrolling->verticalScrollBar()->width(); // the editor's scroll bar stays usable
    }
    // Sets the frame against the editor's right edge. With the editor at x 10 and 900 wide, right
    // is 902, less a 16-pixel scroll bar 886, so a frame 600 wide starts at 286. If the editor is
    // too narrow, the frame starts at the editor's left edge and runs over on the right.
    frame_->move(std::max(editorPlace.x(), right - frame_->width()), editorPlace.y());
}

void MelamSelectionWidgets::focusEditor() {
    editor.setFocus();
}

} // namespace melodra::scale::view
