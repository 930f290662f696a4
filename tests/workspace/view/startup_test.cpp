#include "melodra/workspace/recovery.h"
#include "melodra/workspace/settingswriter.h"
#include "window_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace melodra::workspace::view::testing {
namespace {

// The settings line written when nothing was stored or changed. Counting fields from 1, the tests
// below pin down some of them: 1 is whether settings are saved, 3 the instrument, 4 the sruthi
// index, 8 the sruthi volume, 10 the font size, 11 the output volume, 14 the echo count, 15 the
// echo delay and 16 to 20 the echo strengths.
constexpr const char* kFirstLine = "1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0\r\n";

// Gives a std::string so that a label compares directly with a literal and prints readably when a
// check fails.
std::string text(const QLabel* label) {
    return label->text().toStdString();
}

using StartupTest = WindowTest;

TEST_F(StartupTest, WithoutASettingsFileTheDefaultsShow) {
    MainWindow& w = run();
    // The caption is the bare program name after a plain start; it gains a second part only once
    // New is chosen or a file is opened.
    EXPECT_EQ(caption(), "Melodra");
    EXPECT_TRUE(messages->entries.empty());
    EXPECT_EQ(text(w.controls().lblStatus),
              " Sruthi- 2 kt - D:  Sruthi Volume-  5:    Instrument- Flute 1:    Thaalam- "
              "Manual:   Echo is- ON \n"
              "  Music Start - Normal:    Return on stop - Current Pos.:    Scale - Natural");
    EXPECT_EQ(text(w.controls().lblMelamStatus), " Melam  29");
    // The sruthi menu counts from 0 while the sruthi index starts at -3, so the default index 2 is
    // item 2 + 3 = 5. The volume item carries the stored number itself.
    for (const char* name :
         {"mnuSruthiItem5", "mnuSrVolStr5", menu::kFlute1, menu::kManualThaalam,
          menu::kSaveSettings, menu::kNaturalScale, menu::kStartOfFile, menu::kCurrentPosition}) {
        EXPECT_TRUE(entry(name)->isChecked()) << name;
    }
    // QWidget::focusWidget() names the child that would get the focus, so the check holds even
    // when the window isn't the active one.
    EXPECT_EQ(w.focusWidget(), w.controls().txtComp);
    EXPECT_EQ(w.workspace().document.docPath, "*Untitled*");
    // The dialogs start in the program folder here because it can be written; the class for the
    // unwritable folder below expects the home folder instead.
    EXPECT_EQ(w.workspace().document.lastDialogFolder, appFolder());
}

TEST_F(StartupTest, TheWorkAreaSizesTheWindow) {
    struct {
        QRect workArea;
        QSize window;
    } const cases[] = {{QRect(0, 0, 1024, 738), QSize(1024, 738)},
                       {QRect(0, 0, 1920, 1040), QSize(1150, 740)},
                       {QRect(0, 0, 1200, 740), QSize(1200, 740)},
                       {QRect(0, 0, 1201, 741), QSize(1150, 740)}};
    for (const auto& c : cases) {
        MainWindow& w = run({}, c.workArea);
        // The frame counts: a window that would push its title bar off the area gives way.
        QSize frame = w.frameGeometry().size() - w.size();
        EXPECT_EQ(w.size(), c.window.boundedTo(c.workArea.size() - frame)) << c.workArea.width();
        EXPECT_TRUE(c.workArea.contains(w.frameGeometry())) << c.workArea.width();
    }
}

TEST_F(StartupTest, TheBeatSoundFileIsMissing) {
    // The fixture's constructor wrote this file, so it must go before run(), which looks for it
    // while starting.
    std::filesystem::remove(folder.path("talsnd10.wav"));
    run();
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Talsound wav file not found. Auto thalam will not work"});
}

TEST_F(StartupTest, AFailedBufferAllocationLeavesTheWindowUnready) {
    build();
    window->lifecycle().allocateBuffers = [] { return -5; };
    StartOptions options;
    options.appFolder = appFolder();
    window->start(options);
    ASSERT_EQ(messages->entries.size(), 1U);
    EXPECT_EQ(messages->entries[0].text, "Unable to allocate memory; Err -5");
    EXPECT_EQ(messages->entries[0].title, "MELODRA");
    EXPECT_EQ(window->controls().lblStatus->text(), QString());
    close();
    EXPECT_FALSE(std::filesystem::exists(folder.path("mdr7.cfg")));
}

TEST_F(StartupTest, TheAudioHooksRunInOrder) {
    std::vector<std::string> steps;
    build();
    Lifecycle& l = window->lifecycle();
    l.testDevices = [&] { steps.push_back("test"); };
    l.readOutputVolume = [&] { steps.push_back("read volume"); };
    l.allocateBuffers = [&] {
        steps.push_back("allocate");
        return 0;
    };
    l.applyOutputVolume = [&](int position) {
        steps.push_back("apply volume " + std::to_string(position));
        return true;
    };
    l.stopAudio = [&] { steps.push_back("stop"); };
    l.restoreOutputVolume = [&] { steps.push_back("restore volume"); };
    l.releaseBuffers = [&] { steps.push_back("release"); };
    l.closeFiles = [&] { steps.push_back("close files"); };
    StartOptions options;
    options.appFolder = appFolder();
    window->start(options);
    EXPECT_FALSE(window->controls().scrVol->isHidden());
    close();
    EXPECT_EQ(steps,
              (std::vector<std::string>{"test", "read volume", "allocate", "apply volume 0", "stop",
                                        "restore volume", "release", "close files"}));
}

// run() installs no audio hooks, so this start has no output volume to work with.
TEST_F(StartupTest, WithoutAVolumeControlTheVolumeBarIsHidden) {
    MainWindow& w = run();
    EXPECT_TRUE(w.controls().scrVol->isHidden());
    EXPECT_TRUE(w.controls().lblVol->isHidden());
}

// "2" asks for lesson set 0, "1" opens the file dialog, "9" does neither, and a file name opens
// that file. The recorded lesson sets and dialog requests belong to the fixture and add up over
// the runs, so after "9" the list must still hold just the one entry from "2".
TEST_F(StartupTest, TheCommandLineChoosesTheStart) {
    std::string piece = folder.path("some file.mdr");
    // The notation starts at offset 41, after the number fields and the quoted field; the editor
    // shows only that part, without the closing line break.
    writeBytes(piece, "999999 0 0221022 032 04 04 04 \"12221212\" sa ri ga ma\r\n");
    run("2");
    EXPECT_EQ(lessonSets, std::vector<int>{0});
    run("9");
    EXPECT_EQ(lessonSets.size(), 1U);
    EXPECT_TRUE(chooser.requests.empty());
    run("1");
    ASSERT_EQ(chooser.requests.size(), 1U);
    EXPECT_EQ(chooser.requests[0].title, "Open a File");

    MainWindow& w = run("\"" + piece + "\"");
    EXPECT_EQ(caption(), "Melodra - " + piece);
    EXPECT_EQ(w.editor().text(), "sa ri ga ma");
    // Putting text in the editor marks the document changed, so opening a file has to clear the
    // mark afterwards.
    EXPECT_FALSE(w.workspace().document.docModified);

    // A relative name is taken from the folder the program was started in.
    startFolder = folder.folderPath();
    run("some file.mdr");
    EXPECT_EQ(caption(), "Melodra - " + piece);
}

TEST_F(StartupTest, TheFirstShutdownWritesTheSettingsFile) {
    run();
    close();
    // The whole file is compared, so this also shows that no recent-file lines follow when nothing
    // was opened.
    EXPECT_EQ(settingsFile(), kFirstLine);
}

// An installed program folder that cannot be written: the user's XDG folders keep the settings
// and the temporary drone, and the dialogs start at home.
class UnwritableProgramFolderTest : public WindowTest {
  protected:
    // The folder is named but not created, so nothing can be written there, whatever rights the
    // user has. The lambda reads the map at each call, which lets a test change a variable right
    // up to run(). A name missing from the map reads as an empty string, because operator[] adds
    // one.
    UnwritableProgramFolderTest() {
        programFolder = folder.path("not-writable") + "/";
        environment = [this](const char* name) { return variables[name]; };
    }
    std::map<std::string, std::string> variables = {{"HOME", folder.path("home")},
                                                    {"XDG_CONFIG_HOME", folder.path("config")},
                                                    {"XDG_CACHE_HOME", folder.path("cache")}};
};

TEST_F(UnwritableProgramFolderTest, TheSettingsAndTheDroneCopyLiveInTheUserFolders) {
    std::filesystem::create_directories(folder.path("home"));
    std::string settings = folder.path("config") + "/melodra/mdr7.cfg";
    std::filesystem::create_directories(folder.path("config") + "/melodra");
    writeBytes(settings, "1,0,0,4,2,1,1,9,2,12,-400,1,1,0,120,.2,.1,.1,.1,.1,1,1,0\r\n");
    MainWindow& w = run();
    EXPECT_TRUE(entry(menu::kVeena)->isChecked());
    EXPECT_EQ(w.workspace().folders.cacheFolder, folder.path("cache") + "/melodra/");
    EXPECT_EQ(w.workspace().document.lastDialogFolder, folder.path("home") + "/");
    trigger(menu::kOpen);
    ASSERT_EQ(chooser.requests.size(), 1U);
    EXPECT_EQ(chooser.requests[0].initialFolder, folder.path("home") + "/");

    // Stands in for the drone copy a session leaves in the cache folder; closing must delete it.
    std::string droneCopy = w.workspace().folders.cacheFolder + "srtemp.wav";
    writeBytes(droneCopy, "RIFF");
    // Changes one value so that the file proves it was rewritten: the third field goes from 0 to 3
    // and the others stay.
    w.workspace().instru = 3;
    close();
    EXPECT_FALSE(std::filesystem::exists(droneCopy));
    EXPECT_EQ(readBytes(settings), "1,0,3,4,2,1,1,9,2,12,-400,1,1,0,120,.2,.1,.1,.1,.1,1,1,0\r\n");
    // Neither the start nor the shutdown may create the program folder.
    EXPECT_FALSE(std::filesystem::exists(programFolder));
}

TEST_F(UnwritableProgramFolderTest, ASettingsFolderThatCannotBeWrittenEitherIsReported) {
    // Not even the superuser may make folders here.
    variables["XDG_CONFIG_HOME"] = "/sys";
    run();
    // Drops whatever the start reported, so that the comparison covers the shutdown alone.
    messages->entries.clear();
    close();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{kReadOnlySettingsMessage});
}

// Each line is read by a start and written back by the shutdown. Sruthi -3 and 10 are kept. A
// delay of 0 or 500 and a strength of 1.5 come back as the defaults 75 and .25. A font size is
// moved to the nearer limit instead, 20 to 16 and 5 to 8. In the last case the echo count 7
// becomes 4, and 3 and 7 near the end both become 1.
TEST_F(StartupTest, StoredValuesAreCheckedOnReading) {
    struct {
        const char* stored;
        const char* written;
    } const cases[] = {
        {"1,0,3,-3,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0",
         "1,0,3,-3,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0"},
        {"1,0,3,10,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0",
         "1,0,3,10,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0"},
        {"1,0,3,2,1,0,2,5,0,11,0,0,0,4,0,.25,.16,.1,.05,.03,0,0,0", kFirstLine},
        {"1,0,3,2,1,0,2,5,0,11,0,0,0,4,500,.25,.16,.1,.05,.03,0,0,0", kFirstLine},
        {"1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,1.5,.16,.1,.05,.03,0,0,0", kFirstLine},
        {"1,0,3,2,1,0,2,5,0,20,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0",
         "1,0,3,2,1,0,2,5,0,16,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0"},
        {"1,0,3,2,1,0,2,5,0,5,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0",
         "1,0,3,2,1,0,2,5,0,8,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0"},
        {"1,0,0,4,2,1,1,9,2,12,-400,1,1,7,120,.2,.1,.1,.1,.1,3,7,0",
         "1,0,0,4,2,1,1,9,2,12,-400,1,1,4,120,.2,.1,.1,.1,.1,1,1,0"},
    };
    for (const auto& c : cases) {
        writeBytes(folder.path("mdr7.cfg"), std::string(c.stored) + "\r\n");
        run();
        close();
        std::string written = settingsFile();
        // Compares the text before the first carriage return only, since some expected lines carry
        // a line break and others don't.
        EXPECT_EQ(written.substr(0, written.find('\r')),
                  std::string(c.written).substr(0, std::string(c.written).find('\r')))
            << c.stored;
    }
}

// A settings file that cannot be parsed is kept, by name, before the defaults replace it.
TEST_F(StartupTest, ADamagedSettingsFileIsKeptAsBadWithAMessage) {
    const std::string path = folder.path("mdr7.cfg");
    writeBytes(path, "\x89PNG garbage, not settings");
    run();
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"The settings file " + path +
                                       " could not be read (it is damaged): it is kept as " + path +
                                       ".bad, and the settings it could not give take "
                                       "their defaults"});
    EXPECT_EQ(readBytes(path + ".bad"), "\x89PNG garbage, not settings");
    close();
    EXPECT_EQ(settingsFile(), kFirstLine);
}

// A signal keeps the unsaved text and writes the settings; the next start offers the text and
// brings it back as an untitled, changed document, once.
TEST_F(StartupTest, ASignalKeepsTheUnsavedTextForTheNextStart) {
    const std::string cache = folder.path("cache");
    environment = [cache](const char* name) {
        return std::string(name) == "XDG_CACHE_HOME" ? cache : systemEnvironment(name);
    };
    const std::string recovered = cache + "/melodra/recovery/unsaved.mdr";
    run();
    window->editor().setText("sa ri ga ma");
    window->workspace().document.docModified = true;
    window->closeOnSignal(SIGTERM);
    EXPECT_EQ(settingsFile(), kFirstLine);
    ASSERT_TRUE(std::filesystem::exists(recovered));
    EXPECT_NE(readBytes(recovered).find("sa ri ga ma"), std::string::npos);
    window.reset();

    run();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{kRecoveryQuestion});
    EXPECT_EQ(window->editor().text(), "sa ri ga ma");
    EXPECT_EQ(caption(), "Melodra - Untitled");
    EXPECT_TRUE(window->workspace().document.docModified);
    EXPECT_FALSE(std::filesystem::exists(recovered));
    window->workspace().document.docModified = false;
    run();
    EXPECT_TRUE(messages->entries.empty()) << "offered once";
}

TEST_F(StartupTest, StoredSettingsShowOnTheMenusAndControls) {
    writeBytes(folder.path("mdr7.cfg"),
               "1,0,0,-3,2,1,1,9,2,12,-400,1,1,0,120,.2,.1,.1,.1,.1,1,1,0\r\n");
    MainWindow& w = run();
    // Sruthi index -3 is the first menu item, -3 + 3 = 0, and the volume item is the stored 9.
    for (const char* name : {"mnuSruthiItem0", "mnuSrVolStr9", menu::kVeena, menu::kAutoThaalam,
                             menu::kCursorStart, menu::kInitialPosition}) {
        EXPECT_TRUE(entry(name)->isChecked()) << name;
    }
    EXPECT_TRUE(w.controls().chkLoop->isChecked());
    EXPECT_TRUE(w.controls().chkHilite->isChecked());
    // The volume bar takes the eleventh field as it stands, negative values included.
    EXPECT_EQ(w.controls().scrVol->value(), -400);
    EXPECT_EQ(w.controls().txtComp->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(w.controls().txtComp->font().pointSizeF(), 12.0);
    EXPECT_EQ(w.workspace().pitch.srIdx, -3);
    EXPECT_EQ(w.scaleMenus().droneFile(), "srlo6.wav");
    EXPECT_EQ(
        text(w.controls().lblStatus),
        " Sruthi- l.o.of 6 kt (A):  Sruthi Volume-  9:    Instrument- Veena:    Thaalam- "
        "Auto:   Echo is- Off \n"
        "  Music Start - Cursor Point:    Return on Stop - Initial Start:    Scale - Natural");
}

// The choice not to save is itself saved, but nothing else is: the second run's instrument change
// is lost, and the third run shows the flute again.
TEST_F(StartupTest, DontSaveKeepsTheStoredSettingsForTheNextRun) {
    run();
    trigger(menu::kDontSaveSettings);
    close();
    MainWindow& second = run();
    EXPECT_TRUE(entry(menu::kDontSaveSettings)->isChecked());
    EXPECT_FALSE(entry(menu::kSaveSettings)->isChecked());
    second.workspace().instru = 0; // the Instrument menu's handler sets it so
    close();
    // Only the first field differs from the default line, 0 for 1; the third is still 3 although
    // the workspace held 0 at closing.
    EXPECT_EQ(settingsFile(), "0" + std::string(kFirstLine).substr(1));
    run();
    EXPECT_TRUE(entry(menu::kFlute1)->isChecked());
    EXPECT_TRUE(entry(menu::kDontSaveSettings)->isChecked());
}

// The practice lines no window control shows yet stay as stored through a run that saves.
TEST_F(StartupTest, ThePracticeLinesSurviveARunThatSaves) {
    const std::string stored = std::string(kFirstLine) + "0\r\n2\r\n\"USB \\\\ Mic\"\r\n0\r\n";
    writeBytes(folder.path("mdr7.cfg"), stored);
    run();
    close();
    EXPECT_EQ(settingsFile(), stored);
}

TEST_F(StartupTest, RecentFilesSurviveARestart) {
    std::vector<std::string> paths;
    for (const char* name : {"a.mdr", "b.mdr", "c.mdr"}) {
        paths.push_back(folder.path(name));
        writeBytes(paths.back(), "999999 0 0221022 032 04 04 04 \"\" sa\r\n");
    }
    MainWindow& w = run();
    // Each opened file goes to the front, so after a, b and c the list reads c, b, a, and a is at
    // index 2.
    for (const std::string& path : paths) {
        w.workspace().notationFile.openCommandLine(path);
    }
    w.documents().openRecent(2); // a.mdr again: it goes first
    close();
    std::string written = settingsFile();
    // Skips the settings line and its two line-end characters. The rest is one quoted menu text
    // for each file, in the order a, c, b, with the number already in it.
    EXPECT_EQ(written.substr(written.find("\r\n") + 2), "\"&1. " + paths[0] + "\"\r\n\"&2. " +
                                                            paths[2] + "\"\r\n\"&3. " + paths[1] +
                                                            "\"\r\n");
    run();
    EXPECT_EQ(entry("mnuRecent0")->text().toStdString(), "&1. " + paths[0]);
    // Menu slots count from 0 and their labels from 1, so three files fill slots 0 to 2 and slot 3
    // stays hidden.
    EXPECT_TRUE(entry("mnuRecent2")->isVisible());
    EXPECT_FALSE(entry("mnuRecent3")->isVisible());
}

} // namespace
} // namespace melodra::workspace::view::testing
