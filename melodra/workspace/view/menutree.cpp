#include "menutree.h"

#include "melodra/scale/pitch.h"
#include "menunames.h"
#include "names.h"

#include <QActionGroup>
#include <QMenu>
#include <QString>

namespace melodra::workspace::view {

namespace {

// Decides the state an entry starts in: Here is enabled, Later is greyed out. Nothing is connected
// in either case.
enum class Wired { Here, Later };

// The name goes on both the menu and its action, so that one lookup by name can reach either. The
// parent owns the menu; the caller still has to add it to a bar or a menu to make it appear.
QMenu* submenu(QWidget* parent, const char* name, const char* caption) {
    auto* m = new QMenu(QString::fromLatin1(caption), parent);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

QMenu* topMenu(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* m = submenu(bar, name, caption);
    bar->addMenu(m);
    return m;
}

QMenu* nestedMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* m = submenu(parent, name, caption);
    parent->addMenu(m);
    return m;
}

// The menu owns the action. An empty shortcut means none, and the shortcut of a disabled action
// does not fire, so a Later entry's keys rest until it is enabled.
QAction* entry(QMenu* menu, const QString& name, const char* caption, Wired wired,
               const QKeySequence& shortcut = {}) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setEnabled(wired == Wired::Here);
    return a;
}

QAction* entry(QMenu* menu, const char* name, const char* caption, Wired wired,
               const QKeySequence& shortcut = {}) {
    return entry(menu, QString::fromLatin1(name), caption, wired, shortcut);
}

// Check-marked entries of one choice: exactly one carries the mark.
QActionGroup* choice(QObject* parent, std::initializer_list<QAction*> actions,
                     QAction* checked = nullptr) {
    // An action group is exclusive by default: marking one entry clears the others. The group
    // belongs to the parent and the actions stay with their menu.
    auto* group = new QActionGroup(parent);
    for (QAction* a : actions) {
        a->setCheckable(true);
        group->addAction(a);
    }
    // Comes after the entries were made checkable, since a mark does not show before. Without a
    // checked entry the group starts with no mark, as in the Instrument and Thaalam menus.
    if (checked != nullptr) {
        checked->setChecked(true);
    }
    return group;
}

void buildFile(QMenuBar* bar) {
    QMenu* m = topMenu(bar, menu::kFile, "&File");
    entry(m, menu::kNew, "&New", Wired::Here, QKeySequence(Qt::CTRL | Qt::Key_N));
    entry(m, menu::kOpen, "&Open", Wired::Here, QKeySequence(Qt::CTRL | Qt::Key_O));
    entry(m, menu::kSave, "&Save", Wired::Here, QKeySequence(Qt::CTRL | Qt::Key_S));
    entry(m, menu::kSaveAs, "Save&As", Wired::Here);
    m->addSeparator();
    entry(m, menu::kSaveWav, "Save &Wav", Wired::Later);
    m->addSeparator();
    // The recent-file places start hidden with empty captions but enabled, so filling one takes
    // only a caption and making it visible.
    for (int n = 0; n < 4; ++n) {
        entry(m, numbered(menu::kRecentPrefix, n), "", Wired::Here)->setVisible(false);
    }
    m->addSeparator();
    entry(m, menu::kExit, "E&xit", Wired::Here);
}

void buildLessons(QMenuBar* bar) {
    QMenu* m = topMenu(bar, menu::kLessons, "&Lessons");
    const char* captions[] = {"&Sarali,Janta,Melsthaayi,Dhaattu", "&Alankaarams",
                              "Geethams (with&out Gamakam)", "Geethams (wit&h Gamakam)",
                              "&Varnams"};
    // The position in the caption list is the lesson set's number, so reordering the captions
    // would open other sets.
    int n = 0;
    for (const char* caption : captions) {
        entry(m, numbered(menu::kLessonPrefix, n++), caption, Wired::Here);
    }
}

void buildEdit(QMenuBar* bar) {
    QMenu* m = topMenu(bar, menu::kEdit, "&Edit");
    entry(m, menu::kUndo, "&Undo  (Ctrl+Z)", Wired::Later);
    // Beside Undo so that it is found; Ctrl+Y is the other usual key.
    entry(m, menu::kRedo, "&Redo", Wired::Later, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z))
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    m->addSeparator();
    entry(m, menu::kCopy, "&Copy", Wired::Later, QKeySequence(Qt::CTRL | Qt::Key_C));
    entry(m, menu::kCopyAll, "Copy &All", Wired::Later, QKeySequence(Qt::CTRL | Qt::Key_A));
    entry(m, menu::kCut, "Cu&t ", Wired::Later, QKeySequence(Qt::CTRL | Qt::Key_X));
    entry(m, menu::kPaste, "&Paste", Wired::Later, QKeySequence(Qt::CTRL | Qt::Key_V));
    entry(m, menu::kDelete, "&Delete  (Del)", Wired::Later);
    m->addSeparator();
    entry(m, menu::kOctaveHigher, "Convert to one Octave &Higher", Wired::Later);
    entry(m, menu::kOctaveLower, "Convert to one Octave &Lower", Wired::Later);
    m->addSeparator();
    entry(m, menu::kSelectLine, "&Select line", Wired::Later, QKeySequence(Qt::Key_F11));
    m->addSeparator();
    entry(m, menu::kFind, "&Find", Wired::Later, QKeySequence(Qt::CTRL | Qt::Key_F));
    entry(m, menu::kFindAgain, "Find &Again", Wired::Later, QKeySequence(Qt::Key_F3));
}

void buildSruthi(QMenuBar* bar) {
    QMenu* m = topMenu(bar, menu::kSruthi, "S&ruthi");
    QMenu* pitch = nestedMenu(m, menu::kSetSruthi, "Set Aadhara Sruthi");
    auto* pitches = new QActionGroup(pitch);
    // Entry numbers start at 0 and pitch indexes at kSruthiMin: with a minimum of -3, item 0 shows
    // the caption of index -3 and item 3 that of index 0.
    for (int item = 0; item < scale::kSruthiCount; ++item) {
        const char* caption = scale::sruthiEntry(item + scale::kSruthiMin).menuCaption;
        QAction* a = entry(pitch, numbered(menu::kSruthiItemPrefix, item), caption, Wired::Here);
        // No pitch is marked here; the mark has to be set once the current pitch is known.
        a->setCheckable(true);
        pitches->addAction(a);
    }
    pitch->addSeparator();
    // Added to the submenu but not to the group, so choosing it leaves the pitch's mark in place.
    entry(pitch, menu::kFineAdjust, "&Fine Adjust Sruthi (current 0)", Wired::Later);

    QMenu* volume = nestedMenu(m, menu::kSruthiVolume, "Set Sruth &Volume");
    auto* volumes = new QActionGroup(volume);
    // Ten steps, and the digit is also the access key: n = 0 gives "&0 - No background Sruthi", n
    // = 7 gives "&7".
    for (int n = 0; n <= 9; ++n) {
        QByteArray caption = n == 0 ? QByteArray("&0 - No background Sruthi")
                                    : QByteArray("&") + QByteArray::number(n);
        // The caption is a named variable because constData() points into it and has to stay valid
        // during the call.
        QAction* a = entry(volume, numbered(menu::kSruthiVolumePrefix, n), caption.constData(),
                           Wired::Later);
        a->setCheckable(true);
        volumes->addAction(a);
    }
}

void buildInstrument(QMenuBar* bar) {
    QMenu* m = topMenu(bar, menu::kInstrument, "&Instrument");
    // Filled inside the list below, so that the entry can be hidden afterwards. A braced list is
    // evaluated from left to right, which is what puts the entries in the menu in the written
    // order.
    QAction* veena2 = nullptr;
    choice(m, {entry(m, menu::kFlute1, "&Flute 1", Wired::Later),
               entry(m, menu::kFlute2, "&Flute 2", Wired::Later),
               entry(m, menu::kVeena, "&Veena", Wired::Later),
               veena2 = entry(m, menu::kVeena2, "&Veena 2", Wired::Later)});
    // Hidden, yet still a member of the group and found by name, so it can be shown later without
    // rebuilding the menu.
    veena2->setVisible(false);
}

void buildThaalam(QMenuBar* bar) {
    QMenu* m = topMenu(bar, menu::kThaalam, "&Thaalam");
    // No entry is passed as checked, so the menu has no mark until the thaalam type is applied.
    choice(m, {entry(m, menu::kAutoThaalam, "&Auto (Click to Select Thaalam)", Wired::Later),
               entry(m, menu::kManualThaalam, "&Manual (Click to Select Instrument)", Wired::Later),
               entry(m, menu::kNoThaalam, "&No Thaalam", Wired::Later)});
}

void buildSelectMelam(QMenuBar* bar) {
    // M: the window's own keys take Alt+P, Alt+S and Alt+U.
    QMenu* m = topMenu(bar, menu::kSelectMelam, "Select &Melam");
    entry(m, menu::kMelamList, "From Melam &List", Wired::Later);
    entry(m, menu::kRaagamList, "From &Raagam List", Wired::Later);
    entry(m, menu::kByNotes, "By &Notes - View Notes on Keyboard", Wired::Later);
}

void buildOptions(QMenuBar* bar) {
    QMenu* m = topMenu(bar, menu::kOptions, "&Options");
    entry(m, menu::kEcho, "Set E&cho", Wired::Later);

    QMenu* start = nestedMenu(m, menu::kPlayStart, "&Play Start Point");
    QAction* startOfFile =
        entry(start, menu::kStartOfFile, "Start of &File or Start of Selection", Wired::Later);
    choice(start,
           {startOfFile, entry(start, menu::kCursorStart, "&Cursor position or Start of Selection",
                               Wired::Later)},
           startOfFile);

    QMenu* stop =
        nestedMenu(m, menu::kStopPosition, "Cursor Position on Stop (If no part is selected)");
    QAction* initial = entry(stop, menu::kInitialPosition,
                             "&Initial Position Before Start of Music", Wired::Later);
    QAction* current = entry(stop, menu::kCurrentPosition, "Current &Position", Wired::Later);
    choice(stop, {initial, current}, current);

    QMenu* scaleMenu = nestedMenu(m, menu::kScale, "&Scale");
    QAction* natural = entry(scaleMenu, menu::kNaturalScale, "&Natural Scale", Wired::Here);
    choice(
        scaleMenu,
        {natural, entry(scaleMenu, menu::kTemperedScale, "&Equally Tempered Scale", Wired::Here)},
        natural);

    entry(m, menu::kFont, "&Font", Wired::Later);

    QMenu* settings = nestedMenu(m, menu::kSettings, "&Settings");
    QAction* save = entry(settings, menu::kSaveSettings, "&Save", Wired::Here);
    choice(settings, {save, entry(settings, menu::kDontSaveSettings, "&Don't Save", Wired::Here)},
           save);

    entry(m, menu::kShowContour, "Show Pitch C&ontour", Wired::Later)->setCheckable(true);
}

void buildAlternatives(QMenuBar* bar) {
    QMenu* m = topMenu(bar, menu::kAlternatives, "&AlternativeNottion (Auto Gamakam)");
    entry(m, menu::kExchange, "&Exchange Alternatives- Interactive", Wired::Later);
    entry(m, menu::kRemoveSecond, "&Remove Second alternatives", Wired::Later);
    entry(m, menu::kShowAlternatives, "&Show Alternatives", Wired::Later);
    entry(m, menu::kRestore, "&Restore", Wired::Later);
    // Hiding the menu's action takes the whole menu off the bar while its entries keep their names
    // and states.
    m->menuAction()->setVisible(false);
}

void buildHelp(QMenuBar* bar) {
    QMenu* m = topMenu(bar, menu::kHelp, "&Help");
    QMenu* gamakam = nestedMenu(m, menu::kGamakam, "&Gamakam");
    entry(gamakam, menu::kTips, "&Tips", Wired::Later);
    QMenu* codes = nestedMenu(gamakam, menu::kQuickCodes, "&QuickCodes");
    entry(codes, menu::kQuickGeneral, "&General", Wired::Later);
    const char* swaras[] = {"&Ri1", "Ri2", "Ga1", "Ga2", "Ma1", "Ma2", "Da1", "Da2", "Ni1", "Ni2"};
    int topic = 1;
    for (const char* caption : swaras) {
        entry(codes, numbered(menu::kQuickCodePrefix, topic++), caption, Wired::Later);
    }
    entry(m, menu::kMelodraHelp, "&Melodra Help", Wired::Later);
}

} // namespace

void buildMenuTree(QMenuBar* bar) {
    bar->setAccessibleName(QStringLiteral("Menu bar"));
    buildFile(bar);
    buildLessons(bar);
    buildEdit(bar);
    buildSruthi(bar);
    buildInstrument(bar);
    buildThaalam(bar);
    buildSelectMelam(bar);
    buildOptions(bar);
    buildAlternatives(bar);
    buildHelp(bar);
}

} // namespace melodra::workspace::view
