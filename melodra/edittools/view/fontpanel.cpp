/*
 * Builds the font panel and converts between a QFont and the face index and size it works with.
 * choice_ holds the pending selection: open() loads it from the editor, a click on a radio button
 * changes it, and showChoice() then copies it to the buttons and the sample. The editor's own font
 * changes only in accept(); cancel() leaves it alone. The panel is a child widget that is shown
 * and hidden, not a modal dialog, so it does not block the editor while it is open.
 */
#include "fontpanel.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace melodra::edittools::view {

namespace {

// The length is passed on because a string_view need not end in a zero byte. An index outside
// kEditorFaces makes at() throw.
QString faceName(int faceIndex) {
    std::string_view face = kEditorFaces.at(static_cast<std::size_t>(faceIndex));
    return QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size()));
}

// Fills options with new radio buttons named by prefix and index, such as optFontFace0. Buttons
// with the same parent exclude one another, so a group box of their own lets a face and a size be
// checked at once.
template <std::size_t N>
QGroupBox* optionGroup(QWidget* parent, const QString& title, std::array<QRadioButton*, N>& options,
                       const QString& namePrefix, const std::array<QString, N>& captions) {
    auto* group = new QGroupBox(title, parent);
    auto* column = new QVBoxLayout(group);
    for (std::size_t k = 0; k < N; ++k) {
        options[k] = new QRadioButton(captions[k], group);
        options[k]->setObjectName(namePrefix + QString::number(k));
        column->addWidget(options[k]);
    }
    column->addStretch();
    return group;
}

// The application's own colours, set role by role so that they win over the window's.
QPalette standardPalette() {
    QPalette standard = QApplication::palette();
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        auto colorRole = static_cast<QPalette::ColorRole>(role);
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setBrush(group, colorRole, standard.brush(group, colorRole));
        }
    }
    return palette;
}

} // namespace

// A family that is not in kEditorFaces leaves faceIndex at its default. Qt reports a point size of
// -1 for a font sized in pixels, so the font is expected to be set in points.
EditorFont editorFontOf(const QFont& font) {
    EditorFont result;
    for (std::size_t k = 0; k < kEditorFaces.size(); ++k) {
        if (font.family() == faceName(static_cast<int>(k))) {
            result.faceIndex = static_cast<int>(k);
        }
    }
    result.size = static_cast<float>(font.pointSizeF());
    return result;
}

// The font comes in by value, so weight, style and other settings of the caller's font carry over
// while the caller's object stays unchanged.
QFont withEditorFont(QFont font, EditorFont choice) {
    font.setFamily(faceName(choice.faceIndex));
    font.setPointSizeF(choice.size);
    return font;
}

FontPanel::FontPanel(QWidget* parent, QPlainTextEdit* editor)
    : QFrame(parent), editor_(editor), sample_(new QLabel(this)) {
    setObjectName(QStringLiteral("fraFont"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    auto* heading = new QLabel(QStringLiteral("Select Font Type and Font Size"), this);
    heading->setObjectName(QStringLiteral("lblFontTitle"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // A light panel like a dialog's, not the window's dark blue, so that its captions read well.
    setPalette(standardPalette());
    // A child widget does not paint its background by default; without this the parent's colour
    // would show behind the captions.
    setAutoFillBackground(true);

    std::array<QString, kEditorFaces.size()> faceCaptions;
    for (std::size_t k = 0; k < faceCaptions.size(); ++k) {
        faceCaptions[k] = faceName(static_cast<int>(k));
    }
    std::array<QString, kFontSizeOptions.size()> sizeCaptions;
    for (std::size_t k = 0; k < sizeCaptions.size(); ++k) {
        sizeCaptions[k] = QString::number(kFontSizeOptions[k]);
    }
    QGroupBox* faceGroup = optionGroup(this, QStringLiteral("Select Font"), faces_,
                                       QStringLiteral("optFontFace"), faceCaptions);
    QGroupBox* sizeGroup = optionGroup(this, QStringLiteral("Select Font Size"), sizes_,
                                       QStringLiteral("optFontSize"), sizeCaptions);

    auto* sampleHeading = new QLabel(QStringLiteral("Sample"), this);
    sample_->setObjectName(QStringLiteral("picSample"));
    sample_->setAutoFillBackground(true);
    QPalette white = sample_->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    sample_->setPalette(white);
    sample_->setFrameShape(QFrame::Box);
    sample_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sample_->setMargin(6);
    // Room for both lines in the largest size and the widest face.
    sample_->setMinimumSize(240, 64);

    auto* note = new QLabel(QStringLiteral("Select Courier New font to ensure that alignment "
                                           "between notes and lyrics is preserved in all sizes"),
                            this);
    note->setObjectName(QStringLiteral("lblFontNote"));
    note->setWordWrap(true);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdFontOK"));
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cmdFontCancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(heading, 0, 0, 1, 3);
    grid->addWidget(faceGroup, 1, 0);
    grid->addWidget(sizeGroup, 1, 1);
    auto* sampleColumn = new QVBoxLayout;
    sampleColumn->addWidget(sampleHeading);
    sampleColumn->addWidget(sample_, 1);
    sampleColumn->addWidget(note);
    grid->addLayout(sampleColumn, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 2, 0, 1, 3);
    grid->setColumnStretch(2, 1);

    // clicked is not emitted by setChecked, so showChoice can set the buttons without starting
    // these handlers again.
    for (std::size_t k = 0; k < faces_.size(); ++k) {
        connect(faces_[k], &QRadioButton::clicked, this, [this, k] {
            choice_.chooseFace(static_cast<int>(k));
            showChoice();
        });
    }
    for (std::size_t k = 0; k < sizes_.size(); ++k) {
        connect(sizes_[k], &QRadioButton::clicked, this, [this, k] {
            choice_.chooseSizeOption(static_cast<int>(k));
            showChoice();
        });
    }
    connect(ok, &QPushButton::clicked, this, &FontPanel::accept);
    connect(cancelButton, &QPushButton::clicked, this, &FontPanel::cancel);
    // Without an explicit hide, a child made before its parent is shown would appear with it.
    hide();
}

void FontPanel::open() {
    choice_.open(editorFontOf(editor_->font()));
    showChoice();
    show();
    // Brings the panel in front of the sibling widgets it overlaps.
    raise();
}

void FontPanel::showChoice() {
    faces_.at(static_cast<std::size_t>(choice_.faceOption()))->setChecked(true);
    sizes_.at(static_cast<std::size_t>(choice_.sizeOption()))->setChecked(true);
    sample_->clear();
    // The sample starts from a default QFont, so it takes only face and size from the choice;
    // accept() starts from the editor's font and keeps its other settings.
    sample_->setFont(withEditorFont(QFont(), choice_.chosen()));
    sample_->setText(QStringLiteral("ma pa da Sa Sa Ri\nSri   Ga na na tha"));
}

void FontPanel::accept() {
    editor_->setFont(withEditorFont(editor_->font(), choice_.chosen()));
    hide();
}

// The buttons and sample are redrawn after choice_.cancel(), so that they match what choice_ then
// holds.
void FontPanel::cancel() {
    choice_.cancel();
    showChoice();
    hide();
}

} // namespace melodra::edittools::view
