/*
 * Builds the automatic thaalam dialog and ties its controls to model_, which decides what each
 * action means. A click or press goes to a model method, and refresh then copies the whole model
 * state back into the controls, because one choice may change other groups. The sliders write
 * straight into the model. Mouse presses on the tala names, and right presses on the quick
 * choices, arrive through eventFilter. run shows the dialog modally and ends with the model's ok
 * or cancel.
 */
#include "autothaalamdialog.h"

#include "dialogbuttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace melodra::thaalam::view {

namespace {

constexpr std::array<const char*, 5> kJathiCaptions{"&Thisra (3)", "&Chathusra (4)", "&Khanda (5)",
                                                    "&Misra (7)", "&Sankeerna (9)"};
// The position of a caption is the index that eventFilter hands to pressTalaName, so the order
// matters.
constexpr std::array<const char*, kNamedTalaCount> kTalaCaptions{
    "&Dhruva", "&Matya", "&Roopaka", "&Jampa", "&Thriputa", "&Ata", "&Eka"};
constexpr std::array<const char*, 4> kQuickCaptions{"&Aadhi Thaalam", "Roopakam (Modern)",
                                                    "&Thriputa Thaalam", "&Ata Thaalam"};
constexpr std::array<const char*, kNadaiOptions> kNadaiCaptions{"&1 Note",
                                                                "&2 Notes",
                                                                "&3 Notes (Thisra Nadai)",
                                                                "&4 Notes",
                                                                "&5 Notes (Khanda Nadai)",
                                                                "&6 Notes (Thisra Nadai )",
                                                                "&7 Notes (Misra Nadai)",
                                                                "&8 notes"};
constexpr std::array<const char*, 3> kDurationCaptions{"Short", "Medium", "Long"};
constexpr int kLargeStep = 4;

// A group of options of which the program may also select none.
template <std::size_t N>
QButtonGroup* addOptions(std::array<QRadioButton*, N>& buttons,
                         const std::array<const char*, N>& captions, const QString& name,
                         QWidget* parent, QLayout* layout) {
    // Each button's id is its array index, which lets the click handlers pass the id directly to
    // the model. Both arrays share N, so a caption list of another length doesn't compile. The
    // parent owns the group and the buttons.
    auto* group = new QButtonGroup(parent);
    for (std::size_t i = 0; i < N; ++i) {
        buttons[i] = new QRadioButton(captions[i], parent);
        buttons[i]->setObjectName(QString("%1%2").arg(name).arg(i));
        group->addButton(buttons[i], static_cast<int>(i));
        layout->addWidget(buttons[i]);
    }
    return group;
}

// An exclusive group won't let its checked button be unchecked, so exclusivity is lifted while the
// states are set. A selected value outside 0..N-1, such as -1, leaves every button unchecked. The
// buttons must already be in a group, since it is looked up through the first one.
template <std::size_t N> void showSelected(std::array<QRadioButton*, N>& buttons, int selected) {
    QButtonGroup* group = buttons[0]->group();
    group->setExclusive(false);
    for (std::size_t i = 0; i < N; ++i) {
        QSignalBlocker block(buttons[i]);
        buttons[i]->setChecked(static_cast<int>(i) == selected);
    }
    group->setExclusive(true);
}

QSlider* volumeSlider(const QString& name, int maximum, QWidget* parent) {
    auto* slider = new QSlider(Qt::Vertical, parent);
    slider->setObjectName(name);
    slider->setRange(0, maximum);
    slider->setPageStep(kLargeStep);
    slider->setTickPosition(QSlider::TicksRight);
    slider->setMinimumHeight(96);
    return slider;
}

} // namespace

AutoThaalamDialog::AutoThaalamDialog(ThaalamSettings& settings, Messages& messages,
                                     std::function<void()> markModified, QWidget* parent)
    : QDialog(parent), model_(settings, messages, std::move(markModified)) {
    setObjectName("frmMdrtal");
    setWindowTitle("Auto Thaalam Settings");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // This layout has no parent until addLayout below hands it to the dialog's main layout.
    auto* lower = new QHBoxLayout;
    lower->addWidget(makeNadaiFrame());
    auto* right = new QVBoxLayout;
    right->addWidget(makeDurationFrame());
    right->addWidget(makeVolumeFrame());
    lower->addLayout(right);

    QDialogButtonBox* buttons = okCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeThaalamFrame());
    layout->addLayout(lower);
    layout->addWidget(buttons);
    // Must come last: refresh touches every control, and the make functions above create them.
    refresh();
}

QWidget* AutoThaalamDialog::makeThaalamFrame() {
    auto* frame = new QGroupBox("Select Thaalam", this);
    auto* grid = new QGridLayout(frame);

    auto* jathiBox = new QGroupBox("Select  JATHI", frame);
    auto* jathiLayout = new QVBoxLayout(jathiBox);
    QButtonGroup* jathi = addOptions(jathi_, kJathiCaptions, "optJathi", jathiBox, jathiLayout);
    // idClicked comes from user clicks and not from setChecked, so the refresh in the handler
    // can't set it off again.
    connect(jathi, &QButtonGroup::idClicked, this, [this](int id) {
        model_.clickJathi(id);
        refresh();
    });

    auto* nameBox = new QGroupBox("Select  NAME", frame);
    auto* nameLayout = new QGridLayout(nameBox);
    auto* names = new QButtonGroup(nameBox);
    for (std::size_t i = 0; i < tala_.size(); ++i) {
        bool chapu = i == kChapu;
        // kTalaCaptions is one entry shorter than tala_, so the Chapu test must come before the
        // caption is looked up.
        tala_[i] = new QRadioButton(chapu ? "&Chapu" : kTalaCaptions[i], nameBox);
        tala_[i]->setObjectName(chapu ? QString("optChapu") : QString("optTalname%1").arg(i));
        names->addButton(tala_[i], static_cast<int>(i));
        // Fills the grid by columns of four: index 3 lands in row 3, column 0, and index 5 in row
        // 1, column 1.
        nameLayout->addWidget(tala_[i], static_cast<int>(i % 4), static_cast<int>(i / 4));
        if (!chapu) {
            // The seven names have no click handler here; their presses reach the model through
            // eventFilter, which also tells left from right. Chapu uses an ordinary click.
            tala_[i]->installEventFilter(this);
        }
    }
    connect(tala_[kChapu], &QRadioButton::clicked, this, [this] {
        model_.clickChapu();
        refresh();
    });

    modernRoopakam_ = new QCheckBox("Roopakam (Modern)", frame);
    modernRoopakam_->setObjectName("chkMRoopak");
    // checked is the state after the click; refresh then shows whatever the model made of it.
    connect(modernRoopakam_, &QCheckBox::clicked, this, [this](bool checked) {
        model_.toggleModernRoopakam(checked);
        refresh();
    });
    auto* note = new QLabel("(Right Click on the Thalam name to get the Thaalam Structure)", frame);
    note->setWordWrap(true);

    auto* quickBox = new QGroupBox("QuickSelect", frame);
    auto* quickLayout = new QVBoxLayout(quickBox);
    QButtonGroup* quick = addOptions(quick_, kQuickCaptions, "optQSel", quickBox, quickLayout);
    for (QRadioButton* button : quick_) {
        // The filter handles just the right button here. A left click takes the normal path to
        // idClicked below, which passes false for the right-button argument.
        button->installEventFilter(this);
    }
    connect(quick, &QButtonGroup::idClicked, this, [this](int id) {
        // The id is cast directly, so kQuickCaptions must keep the order of the QuickSelect
        // values.
        model_.pressQuickSelect(static_cast<QuickSelect>(id), false);
        refresh();
    });

    // The jathi and quick-select boxes span three rows, beside the names, the check box and the
    // note stacked in the middle column.
    grid->addWidget(jathiBox, 0, 0, 3, 1);
    grid->addWidget(nameBox, 0, 1);
    grid->addWidget(modernRoopakam_, 1, 1);
    grid->addWidget(note, 2, 1);
    grid->addWidget(quickBox, 0, 2, 3, 1);
    return frame;
}

QWidget* AutoThaalamDialog::makeNadaiFrame() {
    auto* box = new QGroupBox("Select Notes Per Aksharam", this);
    auto* layout = new QVBoxLayout(box);
    QButtonGroup* group = addOptions(nadai_, kNadaiCaptions, "optKalam", box, layout);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        // The id is the option's index, one below the number of notes in its caption: "4 Notes"
        // sends 3.
        model_.clickNadai(id);
        refresh();
    });
    return box;
}

QWidget* AutoThaalamDialog::makeDurationFrame() {
    auto* box = new QGroupBox("Beat sound duration", this);
    auto* layout = new QHBoxLayout(box);
    QButtonGroup* group = addOptions(duration_, kDurationCaptions, "optTsndlen", box, layout);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        // Sends 0 for Short, 1 for Medium and 2 for Long.
        model_.clickDuration(id);
        refresh();
    });
    return box;
}

QWidget* AutoThaalamDialog::makeVolumeFrame() {
    auto* box = new QGroupBox("Beat Volume", this);
    auto* grid = new QGridLayout(box);
    beat_ = volumeSlider("scrBeatsnd", 12, box);
    count_ = volumeSlider("scrCountsnd", 8, box);
    // No refresh is needed after a move, as the slider already shows the value it has just stored.
    connect(beat_, &QSlider::valueChanged, this, [this](int v) { model_.beatSlider = v; });
    connect(count_, &QSlider::valueChanged, this, [this](int v) { model_.countSlider = v; });
    auto* beatLabel = new QLabel("Beat Sound", box);
    auto* countLabel = new QLabel("Count / Wave      Sound", box);
    countLabel->setWordWrap(true);
    for (QLabel* label : {beatLabel, countLabel}) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    }
    grid->addWidget(beatLabel, 0, 0);
    grid->addWidget(countLabel, 0, 1);
    grid->addWidget(beat_, 1, 0, Qt::AlignHCenter);
    grid->addWidget(count_, 1, 1, Qt::AlignHCenter);
    return box;
}

// Every control is set from the model, never the reverse, so calling this repeatedly does no harm.
// The option fields are indices into the button arrays.
void AutoThaalamDialog::refresh() {
    showSelected(jathi_, model_.jathiOption);
    showSelected(tala_, model_.talaOption);
    showSelected(quick_, model_.quickSelectOption);
    showSelected(nadai_, model_.nadaiOption);
    showSelected(duration_, model_.durationOption);
    tala_[kChapu]->setEnabled(model_.chapuEnabled);
    QSignalBlocker blockBox(modernRoopakam_);
    modernRoopakam_->setChecked(model_.modernRoopakamChecked);
    modernRoopakam_->setEnabled(model_.modernRoopakamEnabled);
    // Without these blockers setValue would fire valueChanged and write into the model during the
    // refresh. They also mean that a model value beyond a slider's range is shown at the limit but
    // stays unchanged in the model.
    QSignalBlocker blockBeat(beat_);
    QSignalBlocker blockCount(count_);
    beat_->setValue(model_.beatSlider);
    count_->setValue(model_.countSlider);
}

// Sees the events of the watched buttons before they do; returning true keeps an event from its
// button.
bool AutoThaalamDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) {
        return QDialog::eventFilter(watched, event);
    }
    // The cast is valid because only mouse presses get past the check above.
    bool right = static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    for (int i = 0; i < kNamedTalaCount; ++i) {
        if (watched == tala_[static_cast<std::size_t>(i)]) {
            model_.pressTalaName(i, right);
            refresh();
            // A right press ends here, so the radio button never reacts to it. A left press goes
            // on to the button after the model has handled it.
            return right;
        }
    }
    for (std::size_t i = 0; i < quick_.size(); ++i) {
        // A left press falls through to the default handling and reaches the model later as a
        // click.
        if (watched == quick_[i] && right) {
            model_.pressQuickSelect(static_cast<QuickSelect>(i), true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AutoThaalamDialog::run(ThaalamSettings& settings, Messages& messages,
                            std::function<void()> markModified, double tempo, QWidget* parent) {
    AutoThaalamDialog dialog(settings, messages, std::move(markModified), parent);
    // The size has to be settled first, because the centring below uses the dialog's width. On a
    // 1920-pixel area a 600-pixel dialog moves 660 pixels in from the left edge.
    dialog.adjustSize();
    if (QScreen* screen = dialog.screen()) {
        QRect area = screen->availableGeometry();
        dialog.move(area.x() + (area.width() - dialog.width()) / 2, area.y());
    }
    // exec returns after the dialog is hidden, but the object and its model live until this
    // function ends. Closing the window counts as a rejection and so runs cancel too.
    if (dialog.exec() == QDialog::Accepted) {
        dialog.model().ok(tempo);
    } else {
        dialog.model().cancel();
    }
}

} // namespace melodra::thaalam::view
