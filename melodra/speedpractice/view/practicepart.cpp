#include "practicepart.h"

#include "melodra/workspace/view/mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QInputDialog>
#include <QMenu>
#include <QSpinBox>

namespace melodra::speedpractice::view {

namespace {

constexpr const char* kTitle = "Speed Up Each Loop";

// A question of its own name, so that F1 in it opens the speed practice's help.
std::optional<int> askPercent(QWidget* parent, const QString& label, int value, int lowest,
                              int highest, int step) {
    QInputDialog ask(parent);
    ask.setObjectName("frmSpeedUp");
    ask.setWindowTitle(QString::fromLatin1(kTitle));
    ask.setLabelText(label);
    ask.setInputMode(QInputDialog::IntInput);
    ask.setIntRange(lowest, highest);
    ask.setIntStep(step);
    ask.setIntValue(value);
    // Wide enough for the whole caption beside the title bar's buttons, which a window manager
    // otherwise elides to "Speed... Loop"; the dialog takes its width from its field.
    if (auto* field = ask.findChild<QSpinBox*>()) {
        field->setMinimumWidth(ask.fontMetrics().horizontalAdvance(ask.windowTitle()) + 140);
    }
    if (ask.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return ask.intValue();
}

} // namespace

PracticePart::PracticePart(workspace::view::MainWindow& window)
    : QObject(&window), window_(window) {
    auto* practice = window.findChild<QMenu*>("mnuPractice");
    // Under the Practice menu, so that its choices reach the menu bar as the menu's own do.
    auto* kalam = new QMenu(QStringLiteral("&Kalam"),
                            practice != nullptr ? static_cast<QWidget*>(practice) : &window);
    kalam->setObjectName("mnuKalam");
    auto* group = new QActionGroup(kalam);
    const char* names[] = {"&First Speed", "&Second Speed", "&Third Speed"};
    for (int k = 0; k < 3; ++k) {
        QAction* entry = kalam->addAction(QString::fromLatin1(names[k]));
        entry->setObjectName(QStringLiteral("mnuKalam%1").arg(k + 1));
        entry->setCheckable(true);
        entry->setChecked(k == 0);
        group->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, k] { setKalam(k + 1); });
        kalams_[k] = entry;
    }
    countIn_ = new QAction(QStringLiteral("C&ount-In"), &window);
    countIn_->setObjectName("mnuCountIn");
    countIn_->setCheckable(true);
    connect(countIn_, &QAction::triggered, this, &PracticePart::setCountIn);
    speedUp_ = new QAction(QStringLiteral("Speed &Up Each Loop..."), &window);
    speedUp_->setObjectName("mnuSpeedUp");
    speedUp_->setCheckable(true);
    connect(speedUp_, &QAction::triggered, this, &PracticePart::askSpeedUp);
    if (practice != nullptr) {
        practice->addSeparator();
        practice->addMenu(kalam);
        practice->addAction(countIn_);
        practice->addAction(speedUp_);
    }

    auto& hooks = window.hooks();
    hooks.shapePlay = [this](compiler::PlayData& data, thaalam::ThaalamSettings& thaalam) {
        return play_.begin(settings_, data, thaalam);
    };
    hooks.shapeRepeat = [this](compiler::PlayData& data, thaalam::ThaalamSettings& thaalam) {
        return play_.repeat(data, thaalam);
    };
    hooks.playShaped = [this](thaalam::ThaalamSettings& thaalam) { play_.end(thaalam); };
}

void PracticePart::setKalam(int kalam) {
    settings_.kalam = std::clamp(kalam, 1, 3);
    kalams_[settings_.kalam - 1]->setChecked(true);
}

void PracticePart::setCountIn(bool on) {
    settings_.countIn = on;
    countIn_->setChecked(on);
}

void PracticePart::setSpeedUp(std::optional<SpeedUp> steps) {
    settings_.speedUp = steps.has_value();
    if (steps) {
        settings_.steps = *steps;
    }
    speedUp_->setChecked(settings_.speedUp);
}

void PracticePart::askSpeedUp(bool checked) {
    if (!checked) {
        setSpeedUp(std::nullopt);
        return;
    }
    std::optional<int> step = askPercent(&window_, QStringLiteral("Faster at each repeat by (%):"),
                                         settings_.steps.stepPercent, kLowestStep, kHighestStep, 1);
    std::optional<int> limit =
        step ? askPercent(&window_, QStringLiteral("Up to (% of the written tempo):"),
                          settings_.steps.limitPercent, kLowestLimit, kHighestLimit, 5)
             : std::nullopt;
    setSpeedUp(limit ? std::optional<SpeedUp>(SpeedUp{*step, *limit}) : std::nullopt);
}

PracticePart& attachSpeedPractice(workspace::view::MainWindow& window) {
    return *new PracticePart(window);
}

} // namespace melodra::speedpractice::view
