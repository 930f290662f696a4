#include "document_fakes.h"
#include "melodra/workspace/settingsfile.h"
#include "melodra/workspace/settingswriter.h"

#include <gtest/gtest.h>

namespace melodra::workspace {
namespace {

const EchoSliderValues kSliders{};

// An empty argument selects the default line. A caller that passes items must give the complete
// line without its line end, because CRLF is added here.
std::string line1(const std::string& changed = {}) {
    return changed.empty() ? "1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0\r\n"
                           : changed + "\r\n";
}

TEST(SettingsFile, MissingOrShortFileGivesTheDefaults) {
    testing::TempFolder folder;
    EchoSliderValues sliders{120, {30, 20, 10, 5, 1}};
    StoredSettings missing = readSettingsFile(folder.path(kSettingsFileName), sliders).settings;
    EXPECT_FALSE(missing.fromFile);
    EXPECT_EQ(missing.instru, 3);
    EXPECT_EQ(missing.srIdx, 2);
    EXPECT_EQ(missing.thaalamType, 1);
    EXPECT_EQ(missing.manualPitch, 2);
    EXPECT_EQ(missing.srstr, 5);
    EXPECT_FLOAT_EQ(missing.fontSize, 11);
    EXPECT_EQ(missing.echoCount, 4);
    EXPECT_EQ(missing.echoDelay, 120);
    EXPECT_FLOAT_EQ(missing.echoStrengths[0], 0.3F);
    EXPECT_TRUE(missing.recentFiles.empty());

    StoredSettings shortFile = readSettingsText("1,0,4,5,2,1,1,9,1,12,5,1,1,4,75,.2", sliders);
    EXPECT_FALSE(shortFile.fromFile);
    EXPECT_EQ(shortFile.instru, 3);
}

TEST(SettingsFile, ReadsTheFirstShutdownsFile) {
    StoredSettings s = readSettingsText(line1(), kSliders);
    EXPECT_TRUE(s.fromFile);
    EXPECT_EQ(s.saveSettings, 1);
    EXPECT_EQ(s.instru, 3);
    EXPECT_EQ(s.srIdx, 2);
    EXPECT_EQ(s.thaalamType, 1);
    EXPECT_EQ(s.echoDelay, 75);
    EXPECT_FLOAT_EQ(s.echoStrengths[1], 0.16F);
    EXPECT_FLOAT_EQ(s.echoStrengths[4], 0.03F);
    EXPECT_TRUE(s.recentFiles.empty());
}

TEST(SettingsFile, EachItemIsCheckedAsRead) {
    struct {
        std::string items;
        void (*expect)(const StoredSettings&);
    } const cases[] = {
        {"0,7,2,-3,2,5,-1,9,2,20,40,1,1,7,0,1.5,-.1,0.5,1,0,3,7,0",
         [](const StoredSettings& s) {
             EXPECT_EQ(s.saveSettings, 0);
             EXPECT_EQ(s.instru, 0);
             EXPECT_EQ(s.srIdx, -3);
             EXPECT_EQ(s.thaalamType, 2);
             EXPECT_EQ(s.manualInstrument, 2);
             EXPECT_EQ(s.manualPitch, 0);
             EXPECT_EQ(s.srstr, 9);
             EXPECT_EQ(s.fontIndex, 2);
             EXPECT_FLOAT_EQ(s.fontSize, 16);
             EXPECT_EQ(s.volumePosition, 40);
             EXPECT_EQ(s.showPlayBlock, 1);
             EXPECT_EQ(s.loop, 1);
             EXPECT_EQ(s.echoCount, 4);
             EXPECT_EQ(s.echoDelay, 75);
             EXPECT_FLOAT_EQ(s.echoStrengths[0], 0.25F);
             EXPECT_FLOAT_EQ(s.echoStrengths[1], 0.16F);
             EXPECT_FLOAT_EQ(s.echoStrengths[2], 0.5F);
             EXPECT_FLOAT_EQ(s.echoStrengths[3], 1.0F);
             EXPECT_FLOAT_EQ(s.echoStrengths[4], 0.0F);
             EXPECT_EQ(s.playStartPoint, 1);
             EXPECT_EQ(s.returnOnStop, 1);
         }},
        {"1,0,4,10,0,0,2,5,0,5,0,0,0,0,500,.25,.16,.1,.05,.03,0,0,0",
         [](const StoredSettings& s) {
             EXPECT_EQ(s.instru, 4);
             EXPECT_EQ(s.srIdx, 10);
             EXPECT_FLOAT_EQ(s.fontSize, 8);
             EXPECT_EQ(s.echoCount, 0);
             EXPECT_EQ(s.echoDelay, 75);
         }},
        {"1,0,1,15,9,0,2,5,0,9.5,0,0,0,4,400,.25,.16,.1,.05,.03,0,0,0",
         [](const StoredSettings& s) {
             EXPECT_EQ(s.instru, 1);
             EXPECT_EQ(s.srIdx, 10);
             // A thaalam type no menu entry has reads as the usual one, so that it is never
             // written back.
             EXPECT_EQ(s.thaalamType, 1);
             EXPECT_FLOAT_EQ(s.fontSize, 9.5F);
             EXPECT_EQ(s.echoDelay, 400);
         }},
        // Values their use cannot take read as the usual ones.
        {"1,0,3,2,1,0,2,2147483647,3,11,-32768,2,-1,4,75,.25,.16,.1,.05,.03,0,0,0",
         [](const StoredSettings& s) {
             EXPECT_EQ(s.srstr, 5);
             EXPECT_EQ(s.fontIndex, 0);
             EXPECT_EQ(s.volumePosition, 0);
             EXPECT_EQ(s.showPlayBlock, 0);
             EXPECT_EQ(s.loop, 0);
         }},
        {"1,0,3,2,1,0,2,-1,-1,11,-32767,0,0,4,75,.25,.16,.1,.05,.03,0,0,0",
         [](const StoredSettings& s) {
             EXPECT_EQ(s.srstr, 5);
             EXPECT_EQ(s.fontIndex, 0);
             EXPECT_EQ(s.volumePosition, -32767);
         }},
        // An item that is not a number reads as its default (so garbage never switches "Don't
        // Save" on) and marks the file damaged; huge numbers are held in range.
        {"x,0,abc,1e30,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,-4",
         [](const StoredSettings& s) {
             EXPECT_TRUE(s.damaged);
             EXPECT_EQ(s.saveSettings, 1);
             EXPECT_EQ(s.instru, 3);
             EXPECT_EQ(s.srIdx, 10);
             EXPECT_TRUE(s.recentFiles.empty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        StoredSettings s = readSettingsText(line1(c.items), kSliders);
        EXPECT_TRUE(s.fromFile);
        c.expect(s);
    }
}

TEST(SettingsFile, RecentFilesFollowTheirCount) {
    const std::string items = "1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,";
    StoredSettings three = readSettingsText(items + "3\r\n\"&1. /a b/x.mdr\"\r\n\"&2. y.mdr\"\r\n"
                                                    "\"&3. C:z\"\r\n\"&4. extra\"\r\n",
                                            kSliders);
    EXPECT_EQ(three.recentFiles, (std::vector<std::string>{"/a b/x.mdr", "y.mdr", "C:z"}));

    StoredSettings missingLines = readSettingsText(items + "2\r\n\"&1. only.mdr\"", kSliders);
    EXPECT_EQ(missingLines.recentFiles, (std::vector<std::string>{"only.mdr"}));
    EXPECT_TRUE(missingLines.damaged);

    StoredSettings tooMany = readSettingsText(items + "9\r\n\"&1. a\"\r\n\"&2. b\"\r\n\"&3. c\"\r\n"
                                                      "\"&4. d\"\r\n\"&5. e\"\r\n",
                                              kSliders);
    EXPECT_EQ(tooMany.recentFiles, (std::vector<std::string>{"a", "b", "c", "d"}));

    testing::TempFolder folder;
    testing::writeBytes(folder.path(kSettingsFileName), items + "1\r\n\"&1. kept.mdr\"\r\n");
    EXPECT_EQ(readSettingsFile(folder.path(kSettingsFileName), kSliders).settings.recentFiles,
              std::vector<std::string>{"kept.mdr"});
}

// A file whose lines end in CR alone or LF alone, or that is cut in its recent files, keeps its
// list up to the first damaged line.
TEST(SettingsFile, AnyLineEndReadsAndTheListIsKeptToTheFirstDamagedLine) {
    const std::string items = "1,0,4,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,3";
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> recent;
        bool damaged;
    } cases[] = {
        {"CR LF",
         items + "\r\n\"&1. a.mdr\"\r\n\"&2. b.mdr\"\r\n\"&3. c.mdr\"\r\n",
         {"a.mdr", "b.mdr", "c.mdr"},
         false},
        {"CR only",
         items + "\r\"&1. a.mdr\"\r\"&2. b.mdr\"\r\"&3. c.mdr\"\r",
         {"a.mdr", "b.mdr", "c.mdr"},
         false},
        {"LF only",
         items + "\n\"&1. a.mdr\"\n\"&2. b.mdr\"\n\"&3. c.mdr\"",
         {"a.mdr", "b.mdr", "c.mdr"},
         false},
        {"cut in a line", items + "\r\n\"&1. a.mdr\"\r\n\"&2. b.m", {"a.mdr"}, true},
        {"garbage line",
         items + "\r\n\"&1. a.mdr\"\r\n\x01\x02\r\n\"&3. c.mdr\"\r\n",
         {"a.mdr"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoredSettings s = readSettingsText(c.text, kSliders);
        EXPECT_EQ(s.instru, 4);
        EXPECT_EQ(s.recentFiles, c.recent);
        EXPECT_EQ(s.damaged, c.damaged);
    }
}

TEST(SettingsFile, ANameWithADoubleQuoteRoundTrips) {
    StoredSettings s = defaultSettings(kSliders);
    s.recentFiles = {"/home/u/the \"best\" piece.mdr", "/x/a\"\".mdr"};
    StoredSettings back = readSettingsText(settingsText(s, 2), kSliders);
    EXPECT_EQ(back.recentFiles, s.recentFiles);
    EXPECT_FALSE(back.damaged);
}

// Every item that cannot be used as written is named, so that a command line can say which.
TEST(SettingsFile, UnusableItemsAreNamed) {
    StoredSettings s =
        readSettingsText("7,0,9,2,5,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0\r\n", kSliders);
    EXPECT_EQ(s.unusableItems,
              (std::vector<std::string>{"item 1 (saveSettings) 7", "item 3 (instru) 9",
                                        "item 5 (thaalamType) 5"}));
    EXPECT_EQ(s.saveSettings, 1);
    EXPECT_EQ(s.instru, 3);
    EXPECT_EQ(s.thaalamType, 1);
    EXPECT_FALSE(s.damaged) << "values out of range are limited, not a damaged file";
    EXPECT_TRUE(readSettingsText(line1("1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0"),
                                 kSliders)
                    .unusableItems.empty());
}

} // namespace
} // namespace melodra::workspace
