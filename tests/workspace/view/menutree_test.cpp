#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "support/fake_messages.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace melodra::workspace::view {
namespace {

// The settings of a start put their check marks on a drone pitch, a drone volume, an instrument
// and a thaalam; a window not yet started has none there.

// One line per entry: indentation for the depth, the caption, the shortcut after a tab, " [x]"
// for a check mark, " (hidden)" and " (later)" for hidden and disabled entries (a hidden entry
// is disabled too); "-" for a
// separator. A submenu's entries follow it one level deeper.
void dump(const QMenu* menu, int depth, QStringList& lines) {
    // Goes through the actions in menu order, so moving an entry changes the text as much as
    // renaming it does.
    for (const QAction* a : menu->actions()) {
        QString line(depth * 2, QLatin1Char(' '));
        // Separators are finished here, before any caption or state is looked at, so a hidden or
        // disabled separator would still read as a plain dash.
        if (a->isSeparator()) {
            lines << line + QStringLiteral("-");
            continue;
        }
        line += a->text();
        // Only a shortcut set on the action itself gives a tab. Undo and Delete carry their keys
        // inside the caption, so their expected lines show them in brackets and without a tab.
        if (!a->shortcut().isEmpty()) {
            line += QStringLiteral("\t") + a->shortcut().toString();
        }
        if (a->isChecked()) {
            line += QStringLiteral(" [x]");
        }
        if (!a->isVisible()) {
            line += QStringLiteral(" (hidden)");
        }
        if (!a->isEnabled()) {
            line += QStringLiteral(" (later)");
        }
        lines << line;
        // A submenu is an action that carries a menu. Its own line is already in the list, so its
        // entries land directly below it, two spaces further in.
        if (a->menu() != nullptr) {
            dump(a->menu(), depth + 1, lines);
        }
    }
}

// Menu bar entries get no check mark or "(later)", just "(hidden)". Each of them must own a menu,
// because dump uses the pointer without a test. Their entries start at depth 1, which gives two
// spaces; the quick codes sit at depth 3 and get six.
QStringList menuTree(MainWindow& window) {
    QStringList lines;
    for (const QAction* top : window.menuBar()->actions()) {
        lines << top->text() + (top->isVisible() ? QString() : QStringLiteral(" (hidden)"));
        dump(top->menu(), 1, lines);
    }
    return lines;
}

TEST(MenuTree, EveryCaptionShortcutAndCheckMarkInOrder) {
    testing::FakeMessages messages;
    MainWindow window(&messages);
    const char* expected[] = {
        "&File",
        "  &New\tCtrl+N",
        "  &Open\tCtrl+O",
        "  &Save\tCtrl+S",
        "  Save&As",
        "  -",
        "  Save &Wav (later)",
        "  -",
        "   (hidden) (later)",
        "   (hidden) (later)",
        "   (hidden) (later)",
        "   (hidden) (later)",
        "  -",
        "  E&xit",
        "&Lessons",
        "  &Sarali,Janta,Melsthaayi,Dhaattu",
        "  &Alankaarams",
        "  Geethams (with&out Gamakam)",
        "  Geethams (wit&h Gamakam)",
        "  &Varnams",
        "&Edit",
        "  &Undo  (Ctrl+Z) (later)",
        "  &Redo\tCtrl+Shift+Z (later)",
        "  -",
        "  &Copy\tCtrl+C (later)",
        "  Copy &All\tCtrl+A (later)",
        "  Cu&t \tCtrl+X (later)",
        "  &Paste\tCtrl+V (later)",
        "  &Delete  (Del) (later)",
        "  -",
        "  Convert to one Octave &Higher (later)",
        "  Convert to one Octave &Lower (later)",
        "  -",
        "  &Select line\tF11 (later)",
        "  -",
        "  &Find\tCtrl+F (later)",
        "  Find &Again\tF3 (later)",
        "S&ruthi",
        "  Set Aadhara Sruthi",
        "    &Lower Octave of 6 - A",
        "    &Lower Octave.of 6.5 - A#",
        "    &Lower Octave of 7 - B",
        "    &1 Kattai - C",
        "    &1.5 Kattai - C#",
        "    &2 Kattai - D",
        "    &2.5 Kattai - D#",
        "    &3 Kattai - E",
        "    &4 Kattai - F",
        "    &4.5 Kattai - F#",
        "    &5 Kattai - G",
        "    &5.5 Kattai - G#",
        "    &6 Kattai - A",
        "    &6.5 Kattai - A#",
        "    -",
        "    &Fine Adjust Sruthi (current 0) (later)",
        "  Set Sruth &Volume",
        "    &0 - No background Sruthi (later)",
        "    &1 (later)",
        "    &2 (later)",
        "    &3 (later)",
        "    &4 (later)",
        "    &5 (later)",
        "    &6 (later)",
        "    &7 (later)",
        "    &8 (later)",
        "    &9 (later)",
        "&Instrument",
        "  &Flute 1 (later)",
        "  &Flute 2 (later)",
        "  &Veena (later)",
        "  &Veena 2 (hidden) (later)",
        "&Thaalam",
        "  &Auto (Click to Select Thaalam) (later)",
        "  &Manual (Click to Select Instrument) (later)",
        "  &No Thaalam (later)",
        "Select &Melam",
        "  From Melam &List (later)",
        "  From &Raagam List (later)",
        "  By &Notes - View Notes on Keyboard (later)",
        "&Options",
        "  Set E&cho (later)",
        "  &Play Start Point",
        "    Start of &File or Start of Selection [x] (later)",
        "    &Cursor position or Start of Selection (later)",
        "  Cursor Position on Stop (If no part is selected)",
        "    &Initial Position Before Start of Music (later)",
        "    Current &Position [x] (later)",
        "  &Scale",
        "    &Natural Scale [x]",
        "    &Equally Tempered Scale",
        "  &Font (later)",
        "  &Settings",
        "    &Save [x]",
        "    &Don't Save",
        "  Show Pitch C&ontour (later)",
        "&AlternativeNottion (Auto Gamakam) (hidden)",
        "  &Exchange Alternatives- Interactive (later)",
        "  &Remove Second alternatives (later)",
        "  &Show Alternatives (later)",
        "  &Restore (later)",
        "&Help",
        "  &Gamakam",
        "    &Tips (later)",
        "    &QuickCodes",
        "      &General (later)",
        "      &Ri1 (later)",
        "      Ri2 (later)",
        "      Ga1 (later)",
        "      Ga2 (later)",
        "      Ma1 (later)",
        "      Ma2 (later)",
        "      Da1 (later)",
        "      Da2 (later)",
        "      Ni1 (later)",
        "      Ni2 (later)",
        "  &Melodra Help (later)",
    };
    QStringList want;
    for (const char* line : expected) {
        want << QString::fromLatin1(line);
    }
    EXPECT_EQ(menuTree(window).join(QLatin1Char('\n')).toStdString(),
              want.join(QLatin1Char('\n')).toStdString());
}

TEST(MenuTree, EntriesAreFoundByTheirNames) {
    testing::FakeMessages messages;
    MainWindow window(&messages);
    for (const char* name :
         {menu::kOpen, menu::kSaveWav, menu::kRecentPrefix, menu::kUndo, menu::kRedo,
          menu::kFineAdjust, menu::kVeena2, menu::kNoThaalam, menu::kByNotes,
          menu::kDontSaveSettings, menu::kShowContour, menu::kRestore, menu::kMelodraHelp}) {
        QString objectName = QString::fromLatin1(name);
        if (objectName == QLatin1String(menu::kRecentPrefix)) {
            objectName += QLatin1Char('3');
        }
        EXPECT_NE(window.findChild<QAction*>(objectName), nullptr) << name;
    }
    for (const char* name : {menu::kFile, menu::kSetSruthi, menu::kQuickCodes}) {
        EXPECT_NE(window.findChild<QMenu*>(QString::fromLatin1(name)), nullptr) << name;
    }
    EXPECT_NE(window.findChild<QAction*>(QStringLiteral("mnuSruthiItem13")), nullptr);
    EXPECT_NE(window.findChild<QAction*>(QStringLiteral("mnuQuickCode10")), nullptr);
}

} // namespace
} // namespace melodra::workspace::view
