#pragma once

// Object names of the main window's menus and menu entries. Other subsystems look their entries
// up with window.findChild<QAction*>(name) (a submenu: findChild<QMenu*>(name)) to wire and
// enable them.
namespace melodra::workspace::view::menu {

// A menu and the action that opens it share one name: findChild<QMenu*> gives the menu,
// findChild<QAction*> the action, which is the one to enable or hide.
inline constexpr const char* kFile = "mnuFile";
inline constexpr const char* kNew = "mnuNew";
inline constexpr const char* kOpen = "mnuOpen";
inline constexpr const char* kSave = "mnuSave";
inline constexpr const char* kSaveAs = "mnuSaveAs";
inline constexpr const char* kSaveWav = "mnuSaveWav";
// The recent-file entries are "mnuRecent0" .. "mnuRecent3".
inline constexpr const char* kRecentPrefix = "mnuRecent";
inline constexpr const char* kExit = "mnuExit";

inline constexpr const char* kLessons = "mnuLessons";
// The lesson sets are "mnuLesson0" .. "mnuLesson4".
inline constexpr const char* kLessonPrefix = "mnuLesson";

inline constexpr const char* kEdit = "mnuEdit";
inline constexpr const char* kUndo = "mnuUndo";
inline constexpr const char* kRedo = "mnuRedo";
inline constexpr const char* kCopy = "mnuCopy";
inline constexpr const char* kCopyAll = "mnuCopyAll";
inline constexpr const char* kCut = "mnuCut";
inline constexpr const char* kPaste = "mnuPaste";
inline constexpr const char* kDelete = "mnuDelete";
inline constexpr const char* kOctaveHigher = "mnuOctaveHigher";
inline constexpr const char* kOctaveLower = "mnuOctaveLower";
inline constexpr const char* kSelectLine = "mnuSelectLine";
inline constexpr const char* kFind = "mnuFind";
inline constexpr const char* kFindAgain = "mnuFindAgain";

inline constexpr const char* kSruthi = "mnuSruthi";
// A submenu that holds the drone pitches and the fine adjust entry.
inline constexpr const char* kSetSruthi = "mnuSetSruthi";
// The drone pitches are "mnuSruthiItem0" .. "mnuSruthiItem13" (item = srIdx + 3).
inline constexpr const char* kSruthiItemPrefix = "mnuSruthiItem";
// Sits among the pitches but is no choice of its own, so it carries no check mark.
inline constexpr const char* kFineAdjust = "mnuSrAdjust";
// Also a submenu. Its action is enabled again each time the Instrument menu is about to open.
inline constexpr const char* kSruthiVolume = "mnuSruthiVolume";
// The drone volumes are "mnuSrVolStr0" .. "mnuSrVolStr9".
inline constexpr const char* kSruthiVolumePrefix = "mnuSrVolStr";

inline constexpr const char* kInstrument = "mnuInstru";
// The instruments are "mnuInsel0" .. "mnuInsel3": Flute 1, Flute 2, Veena, Veena 2.
inline constexpr const char* kInstrumentPrefix = "mnuInsel";
// These four spell out the instrument prefix with 0 to 3, so a change of the prefix has to be made
// here too.
inline constexpr const char* kFlute1 = "mnuInsel0";
inline constexpr const char* kFlute2 = "mnuInsel1";
inline constexpr const char* kVeena = "mnuInsel2";
inline constexpr const char* kVeena2 = "mnuInsel3";

// The entries stand in menu order, while the type numbers run the other way: 0 none, 1 manual, 2
// auto.
inline constexpr const char* kThaalam = "mnuThaalam";
inline constexpr const char* kAutoThaalam = "mnuAutoThaalam";
inline constexpr const char* kManualThaalam = "mnuManualThaalam";
inline constexpr const char* kNoThaalam = "mnuNoThaalam";

inline constexpr const char* kSelectMelam = "mnuSelectMelam";
inline constexpr const char* kMelamList = "mnuMelamList";
inline constexpr const char* kRaagamList = "mnuRaagamList";
inline constexpr const char* kByNotes = "mnuByNotes";

inline constexpr const char* kOptions = "mnuOptions";
inline constexpr const char* kEcho = "mnuEcho";
inline constexpr const char* kPlayStart = "mnuPlayStart";
inline constexpr const char* kStartOfFile = "mnuStFile";
inline constexpr const char* kCursorStart = "mnuCursorPoint";
inline constexpr const char* kStopPosition = "mnuCursorPos";
inline constexpr const char* kInitialPosition = "mnuInitStart";
inline constexpr const char* kCurrentPosition = "mnuCurrentPosition";
inline constexpr const char* kScale = "mnuScale";
inline constexpr const char* kNaturalScale = "mnuNaturalScale";
inline constexpr const char* kTemperedScale = "mnuTemperedScale";
inline constexpr const char* kFont = "mnuFont";
inline constexpr const char* kSettings = "mnuSettings";
inline constexpr const char* kSaveSettings = "mnuSaveSettings";
inline constexpr const char* kDontSaveSettings = "mnuDontSaveSettings";
inline constexpr const char* kShowContour = "mnuShowContour";

// This top menu is built hidden; its entries can still be found by name.
inline constexpr const char* kAlternatives = "mnuAlternatives";
inline constexpr const char* kExchange = "mnuExchange";
inline constexpr const char* kRemoveSecond = "mnuRemoveSecond";
inline constexpr const char* kShowAlternatives = "mnuShowAlternatives";
inline constexpr const char* kRestore = "mnuRestore";

inline constexpr const char* kHelp = "mnuHelp";
inline constexpr const char* kGamakam = "mnuGamakam";
inline constexpr const char* kTips = "mnuTips";
// A submenu whose name is the page prefix plus "s", so it does not clash with the numbered pages.
inline constexpr const char* kQuickCodes = "mnuQuickCodes";
inline constexpr const char* kQuickGeneral = "mnuQuickGeneral";
// The swara pages are "mnuQuickCode1" .. "mnuQuickCode10" (topics 1..10).
inline constexpr const char* kQuickCodePrefix = "mnuQuickCode";
inline constexpr const char* kMelodraHelp = "mnuMelodraHelp";

} // namespace melodra::workspace::view::menu
