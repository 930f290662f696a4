/*
 * Lays out the frame for picking a melam by its notes and keeps its option buttons in line with
 * the MelamByNotes model. A click goes to the model as a swara and variant, and showOptions copies
 * checks, enabled states and colours back from the model to the buttons. The frame keeps no
 * selection of its own. The labels, the keyboard and the OK and Cancel buttons are handed out
 * through accessors for the owner to fill and connect.
 */
#include "melambynotesframe.h"

#include "latin1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace melodra::scale::view {

namespace {

QColor qColour(const Colour& colour) {
    return {colour.red, colour.green, colour.blue};
}

// The frame keeps the light face of a dialog over the window's dark blue.
void useLightFace(QWidget& widget) {
    // Works on a copy of the palette, since a widget takes over changes only through setPalette.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::WindowText, Qt::black);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// "Suddha Ri" gives "optRi1": the variant's swara and number.
QString optionName(const VariantGroup& group, const VariantOption& option) {
    static const char* swaras[] = {"Sa", "Ri", "Ga", "Ma", "Pa", "Da", "Ni"};
    // The variant is part of the name, so the buttons of one swara stay distinct: swara 1 with
    // variant 2 gives "optRi2".
    return QString("opt%1%2").arg(swaras[group.swara]).arg(option.variant);
}

} // namespace

MelamByNotesFrame::MelamByNotesFrame(QWidget* parent)
    : QGroupBox("Select Melam by Note Type (Help Topic 'Melam')", parent) {
    setObjectName("fraSelect");
    useLightFace(*this);

    auto* groups = new QHBoxLayout;
    groups->setSpacing(6);
    // Has to run before showOptions is first used with a model, as buildGroup fills the button
    // table that showOptions reads without a null check.
    for (const VariantGroup& group : variantGroups()) {
        groups->addWidget(buildGroup(group));
    }

    auto* keyboardCaption = new QLabel("(Key Selection for 1 Kattai C)");
    keyboardCaption->setObjectName("lblKbdCaption");
    picture = new KeyboardWidget;
    auto* keyboardColumn = new QVBoxLayout;
    keyboardColumn->setSpacing(2);
    keyboardColumn->addWidget(keyboardCaption, 0, Qt::AlignHCenter);
    keyboardColumn->addWidget(picture, 0, Qt::AlignHCenter);

    auto* lower = new QHBoxLayout;
    lower->addWidget(buildCurrentMelam(), 1);
    lower->addLayout(keyboardColumn);

    // Made with the frame as parent, this layout is the frame's own. Adding the inner layouts to
    // it makes the frame the parent of the widgets created above without one, and so their owner.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(8);
    layout->addLayout(groups);
    layout->addLayout(lower);
    // Comes last because the size hint counts only what is already in the layout.
    setFixedSize(sizeHint());
}

QWidget* MelamByNotesFrame::buildGroup(const VariantGroup& group) {
    // Each group has a box of its own because radio buttons exclude one another among siblings; in
    // a shared parent, picking a Ri would clear the Ga.
    auto* box = new QGroupBox(latin1(group.caption));
    box->setObjectName(QString("fra%1").arg(latin1(group.caption)));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(3);
    for (const VariantOption& option : group.options) {
        auto* button = new QRadioButton(latin1(option.caption));
        button->setObjectName(optionName(group, option));
        // Without this the background colour that showOptions puts into the palette would not be
        // painted.
        button->setAutoFillBackground(true);
        options[group.swara][option.variant] = button;
        column->addWidget(button);
        // The clicked signal comes from user action and not from setChecked, so showOptions can
        // set the buttons without calling the model back. The model is looked up at click time,
        // which lets setModel come after the buttons are built.
        connect(button, &QRadioButton::clicked, this,
                [this, swara = group.swara, variant = option.variant] {
                    if (model != nullptr) {
                        model->optionClicked(swara, variant);
                    }
                });
    }
    column->addStretch();
    return box;
}

QWidget* MelamByNotesFrame::buildCurrentMelam() {
    auto* panel = new QWidget;
    auto* caption = new QLabel("Current Melam and Notes Seelcted");
    caption->setObjectName("lblCurrentMelam");
    caption->setWordWrap(true);
    // This number and the name below are starting texts, shown until the labels are set from
    // outside.
    numberLabel = new QLabel("29");
    numberLabel->setObjectName("lblMelamNum");
    nameLabel = new QLabel("DheeraSankarabharanam");
    nameLabel->setObjectName("lblMelamName");
    for (QLabel* label : {numberLabel, nameLabel}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setFrameShape(QFrame::StyledPanel);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumHeight(22);
    }
    ok = new QPushButton("&OK");
    ok->setObjectName("cmdOK");
    cancel = new QPushButton("&Cancel");
    cancel->setObjectName("cmdCancel");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(caption);
    column->addWidget(numberLabel);
    column->addWidget(nameLabel);
    column->addStretch();
    column->addLayout(buttons);
    return panel;
}

void MelamByNotesFrame::setModel(MelamByNotes* byNotes) {
    // The model is not owned and must outlive its use here. After a null model the buttons keep
    // their last look and clicks do nothing.
    model = byNotes;
    showOptions();
}

void MelamByNotesFrame::showOptions() {
    if (model == nullptr) {
        return;
    }
    for (const VariantGroup& group : variantGroups()) {
        for (const VariantOption& option : group.options) {
            QRadioButton* button = options[group.swara][option.variant];
            // Qt does not let the checked button of an exclusive group be unchecked directly. The
            // old button loses its mark when the newly selected one is checked, whichever of the
            // two this loop reaches first.
            button->setChecked(model->selectedVariant(group.swara) == option.variant);
            button->setEnabled(model->isEnabled(group.swara, option.variant));
            QPalette palette = button->palette();
            palette.setColor(button->backgroundRole(),
                             qColour(model->background(group.swara, option.variant)));
            button->setPalette(palette);
        }
    }
}

void MelamByNotesFrame::focusEditor() {
    // Until setEditorFocus has supplied a function, the request is dropped.
    if (editorFocus) {
        editorFocus();
    }
}

} // namespace melodra::scale::view
