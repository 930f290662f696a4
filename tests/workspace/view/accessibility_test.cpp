#include "window_fixture.h"

#include <QAccessible>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace melodra::workspace::view::testing {
namespace {

using AccessibilityTest = WindowTest;

struct Seen {
    QAccessible::Role role;
    QString name;
    QString description;
};

// Every object of the window's accessibility tree that screen readers announce, by object name.
void walk(QAccessibleInterface* node, std::map<QString, Seen>& seen, std::ostream& listing,
          std::vector<Seen>& all, int depth = 0) {
    if (node == nullptr || depth > 40) {
        return;
    }
    QObject* object = node->object();
    QString objectName = object != nullptr ? object->objectName() : QString();
    if (!node->state().invisible) {
        seen[objectName] = {node->role(), node->text(QAccessible::Name),
                            node->text(QAccessible::Description)};
        all.push_back(seen[objectName]);
        listing << std::string(static_cast<std::size_t>(depth) * 2, ' ') << objectName.toStdString()
                << " [role " << node->role() << "] \""
                << node->text(QAccessible::Name).toStdString() << "\" "
                << node->text(QAccessible::Description).toStdString() << '\n';
    }
    for (int k = 0; k < node->childCount(); ++k) {
        walk(node->child(k), seen, listing, all, depth + 1);
    }
}

TEST_F(AccessibilityTest, EveryControlIsNamedForScreenReaders) {
    MainWindow& w = run();
    // Shown where the output offers a volume control; the Veena Tone choices once asked for.
    w.controls().scrVol->show();
    w.controls().fraTone->show();
    std::map<QString, Seen> seen;
    std::ostringstream listing;
    std::vector<Seen> all;
    walk(QAccessible::queryAccessibleInterface(&w), seen, listing, all);
    // The tree as screen readers see it, for reading: into the file the variable names.
    if (const char* file = std::getenv("MELODRA_ACCESSIBLE_LISTING")) {
        std::ofstream(file) << listing.str();
    }
    struct Want {
        const char* object;
        QAccessible::Role role;
        const char* name;
        const char* inDescription;
    } const wants[] = {
        {"picPl0", QAccessible::Button, "Play", "F12"},
        {"picPl1", QAccessible::Button, "Pause", "Alt+U"},
        {"picPl2", QAccessible::Button, "Stop", "Esc"},
        {"imgOpen", QAccessible::Button, "Open", "Ctrl+O"},
        {"imgSave", QAccessible::Button, "Save", "Ctrl+S"},
        {"imgNew", QAccessible::Button, "New", "Ctrl+N"},
        {"imgDur0", QAccessible::Button, "Duration ;", ";"},
        {"imgDur1", QAccessible::Button, "Duration ,", ","},
        {"imgDur2", QAccessible::Button, "Duration .", "."},
        {"txtComp", QAccessible::EditableText, "Notation editor", "F11"},
        {"txtTempo", QAccessible::EditableText, "Note duration", "1 to 100"},
        {"lblAksh", QAccessible::StaticText, "Note count", "Note Count"},
        {"scrVol", QAccessible::ScrollBar, "Volume", "Output volume 50 %"},
        {"chkLoop", QAccessible::CheckBox, "Loop", "again"},
        {"chkHilite", QAccessible::CheckBox, "Show Play Blk", "block"},
        {"cmdSwar3", QAccessible::Button, "mA", "Types mA at the cursor"},
        {"cmdSymb8", QAccessible::Button, "|", "Types | at the cursor"},
        {"optBass", QAccessible::RadioButton, "Bass+", ""},
    };
    for (const Want& want : wants) {
        auto it = seen.find(QString::fromLatin1(want.object));
        ASSERT_NE(it, seen.end()) << want.object << " is not in the tree";
        EXPECT_EQ(it->second.role, want.role) << want.object;
        EXPECT_EQ(it->second.name, QString::fromLatin1(want.name)) << want.object;
        EXPECT_TRUE(it->second.description.contains(QString::fromLatin1(want.inDescription)))
            << want.object << ": " << it->second.description.toStdString();
    }
    // Nothing a user can press, tick or type in goes unnamed.
    for (const Seen& s : all) {
        if (s.role == QAccessible::Button || s.role == QAccessible::CheckBox ||
            s.role == QAccessible::RadioButton || s.role == QAccessible::EditableText ||
            s.role == QAccessible::ScrollBar) {
            EXPECT_FALSE(s.name.trimmed().isEmpty()) << "a control of role " << s.role;
        }
    }
    // The volume bar's description follows its value.
    w.controls().scrVol->setValue(w.controls().scrVol->minimum());
    EXPECT_EQ(w.controls().scrVol->accessibleDescription(), QStringLiteral("Output volume 100 %"));
    EXPECT_EQ(w.controls().picPl[0]->toolTip(),
              QStringLiteral("Plays the selection or the whole text (F12 or Alt+P)"));
}

TEST_F(AccessibilityTest, TabGoesFromTheEditorThroughTheControlsInOrder) {
    MainWindow& w = run();
    const Controls& c = w.controls();
    for (QWidget* control : {static_cast<QWidget*>(c.txtTempo), static_cast<QWidget*>(c.scrVol)}) {
        control->setEnabled(true);
        control->show();
    }
    QApplication::setActiveWindow(&w);
    c.txtComp->setFocus();
    std::vector<QString> want{QStringLiteral("txtTempo"), QStringLiteral("chkLoop"),
                              QStringLiteral("chkHilite")};
    for (int n = 3; n <= 18; ++n) {
        want.push_back(QStringLiteral("cmdSwar%1").arg(n));
    }
    for (int n : {1, 2, 0, 8, 3, 4, 5, 6, 7, 9, 10}) {
        want.push_back(QStringLiteral("cmdSymb%1").arg(n));
    }
    for (int n : {2, 1, 0}) {
        want.push_back(QStringLiteral("imgDur%1").arg(n));
    }
    want.push_back(QStringLiteral("scrVol"));
    for (const QString& next : want) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
    }
}

TEST_F(AccessibilityTest, APictureButtonShowsItsFocusAndTakesSpace) {
    MainWindow& w = run();
    PictureButton* save = w.controls().imgSave;
    QImage before = save->grab().toImage();
    QApplication::setActiveWindow(&w);
    save->setFocus();
    QImage focused = save->grab().toImage();
    EXPECT_NE(before, focused);
    EXPECT_EQ(focused.pixelColor(0, focused.height() / 2), QColor(255, 214, 0));
    int clicks = 0;
    QObject::connect(save, &PictureButton::clicked, save, [&clicks] { ++clicks; });
    QTest::keyClick(save, Qt::Key_Space);
    QTest::keyClick(save, Qt::Key_Return);
    EXPECT_EQ(clicks, 2);
}

double luminance(QColor c) {
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(QColor a, QColor b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text in an area of a screenshot: its commonest colour is the background,
// the colour farthest from it the text's.
double textContrast(const QImage& shot, QRect area) {
    std::map<QRgb, int> counts;
    area &= shot.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[shot.pixel(x, y)];
        }
    }
    QRgb background = 0;
    int most = 0;
    for (const auto& [rgb, n] : counts) {
        if (n > most) {
            most = n;
            background = rgb;
        }
    }
    double best = 1;
    for (const auto& [rgb, n] : counts) {
        best = std::max(best, contrast(QColor(background), QColor(rgb)));
    }
    return best;
}

// Where a control draws its text.
QRect textArea(QWidget* w) {
    QStyle* style = w->style();
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton o;
        o.initFrom(box);
        return style->subElementRect(QStyle::SE_CheckBoxContents, &o, box);
    }
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(radio);
        return style->subElementRect(QStyle::SE_RadioButtonContents, &o, radio);
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
        QStyleOptionGroupBox o;
        o.initFrom(group);
        o.text = group->title();
        o.subControls = QStyle::SC_GroupBoxLabel;
        return style->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, group);
    }
    return w->rect();
}

TEST_F(AccessibilityTest, EveryTextOnTheDarkBluePanelsIsReadable) {
    MainWindow& w = run();
    const Controls& c = w.controls();
    c.fraTone->show();
    QImage shot = w.grab().toImage();
    int checked = 0;
    for (QWidget* control : w.centralArea()->findChildren<QWidget*>()) {
        bool text = (qobject_cast<QLabel*>(control) != nullptr &&
                     !qobject_cast<QLabel*>(control)->text().trimmed().isEmpty() &&
                     qobject_cast<PictureButton*>(control) == nullptr) ||
                    qobject_cast<QCheckBox*>(control) != nullptr ||
                    qobject_cast<QRadioButton*>(control) != nullptr ||
                    qobject_cast<QGroupBox*>(control) != nullptr;
        if (!text || !control->isVisible()) {
            continue;
        }
        QRect area = textArea(control).translated(control->mapTo(&w, QPoint(0, 0)));
        EXPECT_GE(textContrast(shot, area), 4.5) << control->objectName().toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 15);
    if (const char* shots = std::getenv("MELODRA_SHOTS")) {
        w.grab(QRect(c.fraTone->mapTo(&w, QPoint(0, 0)), c.fraTone->size())
                   .adjusted(-200, -10, 10, 10))
            .save(QString::fromLocal8Bit(shots) + QStringLiteral("/veena-tone.png"));
    }
}

} // namespace
} // namespace melodra::workspace::view::testing
