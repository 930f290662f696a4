#include "reportdialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace melodra::singalong::view {

namespace {

const QColor kOff(0xfd, 0xe2, 0xcc);

QString number(const std::optional<double>& value, int decimals) {
    return value ? QString::number(*value, 'f', decimals) : QString();
}

} // namespace

ReportDialog::ReportDialog(QWidget* parent)
    : QDialog(parent), summary_(new QLabel), table_(new QTableWidget(0, 6)) {
    setObjectName("frmSingReport");
    setWindowTitle("Sing Along");
    summary_->setObjectName("lblSingSummary");
    summary_->setWordWrap(true);
    table_->setObjectName("lstSingNotes");
    table_->setHorizontalHeaderLabels(
        {"Note", "Written", "Sung", "Off (cents)", "Onset (ms)", "Shape"});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(table_);
    resize(520, 420);
    connect(table_, &QTableWidget::cellClicked, this,
            [this](int row, int) { emit noteClicked(row); });
}

void ReportDialog::showScore(const Score& score) {
    QString summary = QString::fromStdString(summaryOf(score));
    summary_->setText(summary);
    // The title carries it too, for a window list to show.
    setWindowTitle(QStringLiteral("Sing Along: ") + summary);
    table_->setRowCount(static_cast<int>(score.notes.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const NoteScore& n = score.notes[static_cast<std::size_t>(row)];
        const QString cells[] = {QString::fromStdString(n.note.name),
                                 QString::number(n.note.cents, 'f', 1),
                                 number(n.sungCents, 1),
                                 number(n.deviationCents, 1),
                                 number(n.onsetMs, 0),
                                 number(n.shapeCorrelation, 2)};
        bool off = outOfTolerance(n, score.toleranceCents);
        for (int column = 0; column < 6; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (off) {
                item->setBackground(kOff);
            }
            table_->setItem(row, column, item);
        }
    }
    QDialog::show();
    // Beside the pitch contour, not over it: at the window's top right.
    if (QWidget* owner = parentWidget()) {
        QPoint corner = owner->mapToGlobal(QPoint(owner->width() - width(), 0));
        move(corner);
    }
    raise();
}

QString ReportDialog::summary() const {
    return summary_->text();
}

} // namespace melodra::singalong::view
