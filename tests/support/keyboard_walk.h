#pragma once

// Walks a window as a keyboard user does: every top-level menu opened by its access key and
// gone through with the arrow keys, every control reached by Tab. What the keyboard cannot
// reach comes back as one line of text per gap, so that a test shows them all at once.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace melodra::testing {

struct KeyboardWalk {
    std::vector<std::string> gaps;
    std::vector<QWidget*> tabChain;  // in the order Tab reaches them, from the starting focus
    std::vector<QAction*> menuReach; // every menu entry the arrow keys stood on
};

// One line per gap, for a failure message.
inline std::string lines(const std::vector<std::string>& gaps) {
    std::string all;
    for (const std::string& gap : gaps) {
        all += gap + '\n';
    }
    return all;
}

inline std::string described(const QObject* object) {
    QString name = object->objectName();
    if (const auto* action = qobject_cast<const QAction*>(object); name.isEmpty() && action) {
        name = action->text();
    }
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(object->metaObject()->className()), name)
        .toStdString();
}

// The entries of an open menu that the arrow keys stand on: Down until the first comes round
// again, Right into each submenu and Left out of it.
inline void walkOpenMenu(QMenu* menu, KeyboardWalk& walk, int depth = 0) {
    if (depth > 8) {
        return;
    }
    std::set<QAction*> wanted;
    for (QAction* action : menu->actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
            wanted.insert(action);
        }
    }
    std::set<QAction*> seen;
    if (menu->activeAction() == nullptr) {
        QTest::keyClick(menu, Qt::Key_Down);
    }
    for (int step = 0; step <= menu->actions().size() + 1; ++step) {
        QAction* active = menu->activeAction();
        if (active == nullptr || !seen.insert(active).second) {
            break;
        }
        walk.menuReach.push_back(active);
        if (QMenu* sub = active->menu(); sub != nullptr) {
            QTest::keyClick(menu, Qt::Key_Right);
            if (QApplication::activePopupWidget() == sub) {
                walkOpenMenu(sub, walk, depth + 1);
                QTest::keyClick(sub, Qt::Key_Left);
            } else {
                walk.gaps.push_back("Right does not open the submenu " + described(sub));
            }
        }
        QTest::keyClick(menu, Qt::Key_Down);
    }
    for (QAction* action : wanted) {
        if (seen.count(action) == 0) {
            walk.gaps.push_back("the arrow keys do not reach " + described(action) + " in " +
                                described(menu));
        }
    }
}

// Each top-level menu by its own access key, unused by the window's other keys.
inline void walkMenus(QMainWindow& window, KeyboardWalk& walk) {
    std::map<int, std::string> taken; // Alt+letter keys of the window's own commands
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->menu() != nullptr || !action->associatedObjects().contains(&window)) {
            continue;
        }
        for (const QKeySequence& key : action->shortcuts()) {
            taken[key[0].toCombined()] = described(action);
        }
    }
    for (QAction* top : window.menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (menu == nullptr || !top->isVisible()) {
            continue;
        }
        QKeySequence key = QKeySequence::mnemonic(top->text());
        if (key.isEmpty()) {
            walk.gaps.push_back("no access key for the menu " + described(menu));
            continue;
        }
        auto [clash, fresh] = taken.emplace(key[0].toCombined(), described(menu));
        if (!fresh) {
            walk.gaps.push_back(key.toString().toStdString() + " opens " + described(menu) +
                                " and is also " + clash->second);
        }
        if (!top->isEnabled()) {
            continue;
        }
        // A panel's button may share the key: then each press goes to the next one.
        for (int press = 0; press < 3 && QApplication::activePopupWidget() != menu; ++press) {
            QTest::keyClick(&window, key[0].key(), key[0].keyboardModifiers());
        }
        if (QApplication::activePopupWidget() != menu) {
            walk.gaps.push_back(key.toString().toStdString() + " does not open " + described(menu));
            continue;
        }
        walkOpenMenu(menu, walk);
        while (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
        }
        QTest::keyClick(window.menuBar(), Qt::Key_Escape);
    }
    // Commands of the window outside the menus answer their own keys.
    for (QAction* action : window.actions()) {
        if (action->menu() == nullptr && action->shortcuts().isEmpty()) {
            walk.gaps.push_back("no key for the window's command " + described(action));
        }
    }
}

// A control a user works with, as a screen reader sees it. Parts of a composite control (the
// scroll bars of an editor, the line of a spin box) go with their control.
inline bool isCommand(QWidget* w) {
    for (QWidget* up = w->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea*>(up) != nullptr ||
            qobject_cast<QAbstractSpinBox*>(up) != nullptr ||
            qobject_cast<QComboBox*>(up) != nullptr) {
            return false;
        }
    }
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (a == nullptr) {
        return false;
    }
    switch (a->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ScrollBar:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::Link:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// Tab from the control that has the focus round to it again; every visible command is on the
// way, or answers an access key of its own.
inline void walkTabs(QMainWindow& window, KeyboardWalk& walk) {
    QApplication::setActiveWindow(&window);
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr) {
        walk.gaps.push_back("nothing has the focus in " + described(&window));
        return;
    }
    std::set<QWidget*> reached;
    for (QWidget* at = first; at != nullptr && reached.insert(at).second && reached.size() < 500;
         at = QApplication::focusWidget()) {
        walk.tabChain.push_back(at);
        QTest::keyClick(at, Qt::Key_Tab);
    }
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != &window || !isCommand(w) ||
            reached.count(w) != 0) {
            continue;
        }
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (button != nullptr && !button->shortcut().isEmpty()) {
            continue;
        }
        // A dock's title buttons are frame, as a window's are: its menu entry shows and closes it.
        if (auto* dock = qobject_cast<QDockWidget*>(w->parentWidget());
            dock != nullptr && w->objectName().startsWith(QLatin1String("qt_dockwidget_"))) {
            if (std::find(walk.menuReach.begin(), walk.menuReach.end(), dock->toggleViewAction()) ==
                walk.menuReach.end()) {
                walk.gaps.push_back("no menu entry reached shows or hides " + described(dock));
            }
            continue;
        }
        // Tab stops on one choice of a group, the arrow keys move among them.
        bool choiceReached = false;
        if (auto* radio = qobject_cast<QRadioButton*>(w);
            radio != nullptr && radio->autoExclusive()) {
            for (QWidget* other : reached) {
                choiceReached = choiceReached || (qobject_cast<QRadioButton*>(other) != nullptr &&
                                                  other->parentWidget() == w->parentWidget());
            }
        }
        if (!choiceReached) {
            walk.gaps.push_back("Tab does not reach " + described(w));
        }
    }
}

inline KeyboardWalk walkByKeyboard(QMainWindow& window) {
    KeyboardWalk walk;
    QApplication::setActiveWindow(&window);
    walkMenus(window, walk);
    walkTabs(window, walk);
    return walk;
}

// Controls whose look does not change with the focus: with the focus gone, a user cannot see
// where the keys go. A frame of at least 3 : 1 against what it covers must show.
inline std::vector<std::string> invisibleFocus(const std::vector<QWidget*>& controls) {
    auto luminance = [](QColor c) {
        auto channel = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    std::vector<std::string> gaps;
    for (QWidget* w : controls) {
        QApplication::setActiveWindow(w->window());
        w->clearFocus();
        QImage without = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        w->setFocus(Qt::TabFocusReason);
        QImage with = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int strong = 0;
        for (int y = 0; y < with.height() && y < without.height(); ++y) {
            for (int x = 0; x < with.width() && x < without.width(); ++x) {
                double a = luminance(with.pixelColor(x, y));
                double b = luminance(without.pixelColor(x, y));
                if ((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 3.0) {
                    ++strong;
                }
            }
        }
        // A frame round the control or its text: a few pixels along each side at the least.
        int wanted = std::min(w->width(), w->height()) / 2;
        if (strong < wanted) {
            gaps.push_back(described(w) + " shows its focus in " + std::to_string(strong) +
                           " pixels of 3 : 1");
        }
    }
    return gaps;
}

} // namespace melodra::testing
