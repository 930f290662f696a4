#include "reportdialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace melodra::singalong::view {

namespace {

const QColor kOff(0xfd, 0xe2, 0xcc);

QString number(const std::optional<double>& value, int decimals) {
    return value ? QString::number(*value, 'f', decimals) : QString();
}

} // namespace

ReportDialog::ReportDialog(QWidget* parent)
    : QDialog(parent), summary_(new QLabel), tolerance_(new QSpinBox),
      table_(new QTableWidget(0, 6)) {
    setObjectName("frmSingReport");
    setWindowTitle("Sing Along");
    summary_->setObjectName("lblSingSummary");
    summary_->setWordWrap(true);
    tolerance_->setObjectName("spnSingTolerance");
    tolerance_->setRange(kLeastTolerance, kMostTolerance);
    tolerance_->setSuffix(QStringLiteral(" cents"));
    auto* toleranceLabel = new QLabel(QStringLiteral("&Tolerance:"));
    toleranceLabel->setBuddy(tolerance_);
    table_->setObjectName("lstSingNotes");
    table_->setHorizontalHeaderLabels(
        {"Note", "Written", "Sung", "Off (cents)", "Onset (ms)", "Shape"});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* toleranceRow = new QHBoxLayout;
    toleranceRow->addWidget(toleranceLabel);
    toleranceRow->addWidget(tolerance_);
    toleranceRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addLayout(toleranceRow);
    layout->addWidget(table_);
    resize(520, 420);
    connect(table_, &QTableWidget::cellClicked, this,
            [this](int row, int) { emit noteClicked(row); });
    connect(tolerance_, &QSpinBox::valueChanged, this, &ReportDialog::toleranceChanged);
}

void ReportDialog::showScore(const Score& score) {
    setScore(score);
    QDialog::show();
    // Beside the pitch contour, not over it: at the window's top right.
    if (QWidget* owner = parentWidget()) {
        QPoint corner = owner->mapToGlobal(QPoint(owner->width() - width(), 0));
        move(corner);
    }
    raise();
}

void ReportDialog::setScore(const Score& score) {
    {
        QSignalBlocker quiet(tolerance_);
        tolerance_->setValue(static_cast<int>(std::lround(score.toleranceCents)));
    }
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
}

QString ReportDialog::summary() const {
    return summary_->text();
}

} // namespace melodra::singalong::view
