#include "document_fakes.h"
#include "melodra/workspace/settingswriter.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melodra::workspace {
namespace {

const EchoSliderValues kSliders{};
constexpr const char* kFirstLine = "1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0\r\n";

TEST(SettingsWriter, FirstShutdownWritesTheDefaults) {
    testing::TempFolder folder;
    melodra::testing::FakeMessages messages;
    std::string path = folder.path(kSettingsFileName);
    writeSettingsAtShutdown(path, defaultSettings(kSliders), messages);
    EXPECT_EQ(testing::readBytes(path), kFirstLine);
    EXPECT_TRUE(messages.entries.empty());
    // The settings file must be the sole entry, so writing may leave no helper file behind.
    EXPECT_EQ(folder.names(), std::vector<std::string>{kSettingsFileName});
}

TEST(SettingsWriter, WrittenSettingsReadBackTheSame) {
    StoredSettings s = defaultSettings(kSliders);
    s.instru = 0;
    s.srIdx = -3;
    s.fontSize = 9.5F;
    s.volumePosition = -20767;
    s.echoStrengths = {0.5F, 1.0F, 0, 0.05F, 0.125F};
    s.playStartPoint = 1;
    s.recentFiles = {"/home/u/b.mdr", "/home/u/a, b.mdr"};
    // Strengths are written without a leading zero, .5 for 0.5, and whole ones without a point.
    // The comma in the second path does not split it, since each name stands in quotes on its own
    // line.
    std::string text = settingsText(s, 2);
    EXPECT_EQ(text, "1,0,0,-3,1,0,2,5,0,9.5,-20767,0,0,4,75,.5,1,0,.05,.125,1,0,2\r\n"
                    "\"&1. /home/u/b.mdr\"\r\n\"&2. /home/u/a, b.mdr\"\r\n");
    StoredSettings back = readSettingsText(text, kSliders);
    EXPECT_EQ(back.srIdx, -3);
    EXPECT_FLOAT_EQ(back.fontSize, 9.5F);
    EXPECT_EQ(back.volumePosition, -20767);
    EXPECT_EQ(back.recentFiles, s.recentFiles);
}

TEST(SettingsWriter, DontSaveKeepsTheStoredItemsAndTakesThisRunsRecentFiles) {
    testing::TempFolder folder;
    melodra::testing::FakeMessages messages;
    std::string path = folder.path(kSettingsFileName);
    testing::writeBytes(path, "1,0,4,7,2,1,1,9,1,12,-400,1,1,0,120,.2,.1,.1,.1,.1,1,1,1\r\n"
                              "\"&1. /old.mdr\"\r\n");
    StoredSettings current = defaultSettings(kSliders);
    current.saveSettings = 0;
    current.instru = 0;
    current.recentFiles = {"/new.mdr", "/old.mdr"};
    writeSettingsAtShutdown(path, current, messages);
    EXPECT_EQ(testing::readBytes(path),
              "0,0,4,7,2,1,1,9,1,12,-400,1,1,0,120,.2,.1,.1,.1,.1,1,1,1\r\n\"&1. /new.mdr\"\r\n");

    StoredSettings next = readSettingsFile(path, kSliders).settings;
    EXPECT_EQ(next.saveSettings, 0);
    EXPECT_EQ(next.instru, 4);
}

TEST(SettingsWriter, TheContourLineFollowsTheRecentFilesAndDontSaveKeepsIt) {
    StoredSettings s = defaultSettings(kSliders);
    s.recentFiles = {"/a.mdr"};
    s.showContour = 1;
    std::string text = settingsText(s, 1);
    std::string older = "1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,1\r\n"
                        "\"&1. /a.mdr\"\r\n";
    EXPECT_EQ(text, older + "1\r\n");
    // What a reader of the items and recent files finds is the same with the line as without.
    StoredSettings withLine = readSettingsText(text, kSliders);
    StoredSettings without = readSettingsText(older, kSliders);
    EXPECT_EQ(withLine.showContour, 1);
    EXPECT_EQ(without.showContour, 0);
    EXPECT_EQ(withLine.recentFiles, without.recentFiles);
    EXPECT_EQ(settingsText(withLine, 1), text);
    without.showContour = 1;
    EXPECT_EQ(settingsText(without, 1), text);
    s.showContour = 0;
    EXPECT_EQ(settingsText(s, 1), older);
    // Only a 1 shows the contour.
    for (const char* line : {"2", "-1", ".5", "11", "x"}) {
        EXPECT_EQ(readSettingsText(older + line + "\r\n", kSliders).showContour, 0) << line;
    }

    testing::TempFolder folder;
    melodra::testing::FakeMessages messages;
    std::string path = folder.path(kSettingsFileName);
    StoredSettings current = defaultSettings(kSliders);
    current.saveSettings = 0;
    current.recentFiles = {"/new.mdr"};
    const std::string items = "1,0,4,7,2,1,1,9,1,12,-400,1,1,0,120,.2,.1,.1,.1,.1,1,1,";
    testing::writeBytes(path, items + "1\r\n\"&1. /old.mdr\"\r\n1\r\n");
    writeSettingsAtShutdown(path, current, messages);
    EXPECT_EQ(testing::readBytes(path), "0" + items.substr(1) + "1\r\n\"&1. /new.mdr\"\r\n1\r\n");
    testing::writeBytes(path, items + "0\r\n");
    current.showContour = 1;
    writeSettingsAtShutdown(path, current, messages);
    EXPECT_EQ(testing::readBytes(path), "0" + items.substr(1) + "0\r\n");
}

// The practice lines round-trip, each written only while it or a later one is not its default.
TEST(SettingsWriter, ThePracticeLinesFollowTheContourLine) {
    const std::string older = "1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,1\r\n"
                              "\"&1. /a.mdr\"\r\n";
    struct {
        int contour;
        int tuning;
        std::string device;
        int fold;
        std::string lines;
    } const cases[] = {
        {0, 0, "", 1, ""},
        {1, 0, "", 1, "1\r\n"},
        {0, 2, "", 1, "0\r\n2\r\n"},
        {0, 0, "USB Mic", 1, "0\r\n0\r\n\"USB Mic\"\r\n"},
        {0, 0, "", 0, "0\r\n0\r\n\"\"\r\n0\r\n"},
        {1, 1, "a \"quoted\", \\odd\\ name\r\nwith lines", 0,
         "1\r\n1\r\n\"a \"quoted\", \\\\odd\\\\ name\\r\\nwith lines\"\r\n0\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        StoredSettings s = defaultSettings(kSliders);
        s.recentFiles = {"/a.mdr"};
        s.showContour = c.contour;
        s.droneTuning = c.tuning;
        s.inputDevice = c.device;
        s.octaveFold = c.fold;
        std::string text = settingsText(s, 1);
        EXPECT_EQ(text, older + c.lines);
        StoredSettings back = readSettingsText(text, kSliders);
        EXPECT_EQ(back.showContour, c.contour);
        EXPECT_EQ(back.droneTuning, c.tuning);
        EXPECT_EQ(back.inputDevice, c.device);
        EXPECT_EQ(back.octaveFold, c.fold);
        EXPECT_EQ(back.recentFiles, s.recentFiles);
        EXPECT_FALSE(back.damaged);
    }
}

// A file that ends early or has a line its value cannot come from gives that line's default
// and keeps the others.
TEST(SettingsWriter, AMissingOrDamagedPracticeLineTakesItsDefault) {
    const std::string items = "1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0\r\n";
    struct {
        std::string lines;
        int tuning;
        std::string device;
        int fold;
    } const cases[] = {
        {"", 0, "", 1},
        {"1\r\n", 0, "", 1},
        {"1\r\n2\r\n", 2, "", 1},
        {"1\r\n1\r\n\"Mic\"", 1, "Mic", 1},
        {"0\r\n3\r\n\"Mic\"\r\n0\r\n", 0, "Mic", 0},
        {"0\r\n-1\r\nMic\r\n2\r\n", 0, "", 1},
        {"0\r\n1.5\r\n\"Mic\r\n0\r\n", 0, "", 0},
        {"0\r\nx\r\n\"M\\ic\"\r\nx\r\n", 0, "", 1},
        {"0\r\n2\r\n\"\"\r\n.5\r\n", 2, "", 1},
        {"0\n1\r\"Mic\\\\\"\n0", 1, "Mic\\", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        StoredSettings s = readSettingsText(items + c.lines, kSliders);
        EXPECT_TRUE(s.fromFile);
        EXPECT_FALSE(s.damaged);
        EXPECT_EQ(s.droneTuning, c.tuning);
        EXPECT_EQ(s.inputDevice, c.device);
        EXPECT_EQ(s.octaveFold, c.fold);
    }
}

TEST(SettingsWriter, DontSaveKeepsThePracticeLinesAsRead) {
    testing::TempFolder folder;
    melodra::testing::FakeMessages messages;
    std::string path = folder.path(kSettingsFileName);
    const std::string items = "1,0,4,7,2,1,1,9,1,12,-400,1,1,0,120,.2,.1,.1,.1,.1,1,1,0\r\n";
    StoredSettings current = defaultSettings(kSliders);
    current.saveSettings = 0;
    current.showContour = 1;
    current.droneTuning = 2;
    current.inputDevice = "This run's mic";
    current.octaveFold = 0;
    for (const std::string lines : {"0\r\n1\r\n\"Mic\"\r\n0\r\n", "1\r\n2\r\n", ""}) {
        SCOPED_TRACE(lines);
        testing::writeBytes(path, items + lines);
        writeSettingsAtShutdown(path, current, messages);
        EXPECT_EQ(testing::readBytes(path), "0" + items.substr(1) + lines);
    }
    // A damaged line is written back as its default.
    testing::writeBytes(path, items + "0\r\n7\r\n\"Mic\"\r\n");
    writeSettingsAtShutdown(path, current, messages);
    EXPECT_EQ(testing::readBytes(path), "0" + items.substr(1) + "0\r\n0\r\n\"Mic\"\r\n");
    EXPECT_TRUE(messages.entries.empty());
}

TEST(SettingsWriter, SaveReplacesAStoredFile) {
    testing::TempFolder folder;
    melodra::testing::FakeMessages messages;
    std::string path = folder.path(kSettingsFileName);
    testing::writeBytes(path, "0,0,4,7,2,1,1,9,1,12,-400,1,1,0,120,.2,.1,.1,.1,.1,1,1,1\r\n");
    // The current settings decide, not the stored ones: the defaults carry saveSettings 1, so the
    // 0 in the old file does not hold back the replacement.
    writeSettingsAtShutdown(path, defaultSettings(kSliders), messages);
    EXPECT_EQ(testing::readBytes(path), kFirstLine);
}

TEST(SettingsWriter, AnUnwritableFolderIsReportedOnceAndNothingChanges) {
    // Not even the superuser may create files here.
    std::string path = "/sys/" + std::string(kSettingsFileName);
    melodra::testing::FakeMessages messages;
    writeSettingsAtShutdown(path, defaultSettings(kSliders), messages);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kReadOnlySettingsMessage});
}

// A settings file whose mode allows no writing is not replaced, even where the folder would let
// the rename through.
TEST(SettingsWriter, AReadOnlySettingsFileIsNotReplaced) {
    testing::TempFolder folder;
    melodra::testing::FakeMessages messages;
    std::string path = folder.path(kSettingsFileName);
    testing::writeBytes(path, "0,0,4,7,2,1,1,9,1,12,-400,1,1,0,120,.2,.1,.1,.1,.1,1,1,0\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    writeSettingsAtShutdown(path, defaultSettings(kSliders), messages);
    EXPECT_EQ(testing::readBytes(path),
              "0,0,4,7,2,1,1,9,1,12,-400,1,1,0,120,.2,.1,.1,.1,.1,1,1,0\r\n");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kReadOnlySettingsMessage});
}

TEST(SettingsWriter, ASymlinkedSettingsFileIsWrittenThroughToItsTarget) {
    testing::TempFolder folder;
    melodra::testing::FakeMessages messages;
    std::string path = folder.path(kSettingsFileName);
    testing::writeBytes(folder.path("kept.cfg"), "old");
    ASSERT_EQ(::symlink("kept.cfg", path.c_str()), 0);
    writeSettingsAtShutdown(path, defaultSettings(kSliders), messages);
    struct stat named {};
    ASSERT_EQ(::lstat(path.c_str(), &named), 0);
    EXPECT_TRUE(S_ISLNK(named.st_mode));
    EXPECT_EQ(testing::readBytes(folder.path("kept.cfg")), kFirstLine);
    EXPECT_TRUE(messages.entries.empty());
}

// What could not be read or parsed is kept as mdr7.cfg.bad before the new file is written.
TEST(SettingsWriter, AFileThatCouldNotBeUsedIsKeptBeforeItIsReplaced) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        bool copied; // the bytes were readable, so a copy is kept
    } cases[] = {
        {"garbage", [](const std::string& p) { testing::writeBytes(p, "\x7f\x45\x4c\x46 junk"); },
         true},
        {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempFolder folder;
        melodra::testing::FakeMessages messages;
        std::string path = folder.path(kSettingsFileName);
        c.make(path);
        writeSettingsAtShutdown(path, defaultSettings(kSliders), messages);
        EXPECT_EQ(testing::readBytes(path), kFirstLine);
        struct stat kept {};
        ASSERT_EQ(::lstat(damagedSettingsPath(path).c_str(), &kept), 0);
        EXPECT_EQ(S_ISREG(kept.st_mode), c.copied);
        EXPECT_TRUE(messages.entries.empty());
    }
}

TEST(SettingsWriter, DontSaveWritesBackOnlyValidValues) {
    testing::TempFolder folder;
    melodra::testing::FakeMessages messages;
    std::string path = folder.path(kSettingsFileName);
    testing::writeBytes(path, "0,0,7,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0\r\n");
    StoredSettings current = defaultSettings(kSliders);
    current.saveSettings = 0;
    writeSettingsAtShutdown(path, current, messages);
    EXPECT_EQ(testing::readBytes(path),
              "0,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0\r\n")
        << "the instrument 7 that made every Play refuse is not written back";
}

} // namespace
} // namespace melodra::workspace
