/*
 * Tests FileDialog against a scripted chooser that hands out prepared answers and records each
 * request. The caller's settings go into a request, the chooser answers, and the dialog turns the
 * answer into a return code, a file name, a title and offsets. The codes seen here are -1 for a
 * chosen file, 0 for Cancel and other values for failures. splitFilter is tested directly.
 */
#include "filedialog/filedialog.h"
#include "support/scripted_chooser.h"

#include <gtest/gtest.h>
#include <string>

namespace melodra {
namespace {

using namespace std::string_literals;
using testing::ScriptedChooser;

// The s suffix keeps the embedded NUL characters; built from a plain literal, the string would end
// after "Melodra Files". Each description and each pattern ends with a NUL.
const std::string kMdrFilter = "Melodra Files\0*.mdr\0All files\0*.*\0"s;

// A dialog set up the way the Open command sets it up.
FileDialog openSetUp(ScriptedChooser& chooser) {
    FileDialog dialog(chooser);
    dialog.setDir("/home/user/music");
    dialog.setFilter(kMdrFilter);
    dialog.setFlags(dialogflags::kFileMustExist);
    dialog.fname("*.mdr");
    return dialog;
}

TEST(FileDialog, CancelLeavesTheFileNameAsTheCallerSetIt) {
    ScriptedChooser chooser;
    chooser.cancelNext();
    FileDialog dialog = openSetUp(chooser);
    EXPECT_EQ(dialog.openDialog(0, 0), 0);
    EXPECT_EQ(dialog.getResult(), 0);
    // Cancel leaves the pattern that openSetUp put there, and the title stays empty because no
    // file was ever chosen.
    EXPECT_EQ(dialog.fname(), "*.mdr");
    EXPECT_EQ(dialog.getfTitle(), "");
}

TEST(FileDialog, AChosenFileGivesItsPathAndParts) {
    ScriptedChooser chooser;
    chooser.chooseNext("/home/user/music/varnam.mdr");
    FileDialog dialog = openSetUp(chooser);
    EXPECT_EQ(dialog.openDialog(7, 9), -1);
    EXPECT_EQ(dialog.getResult(), -1);
    EXPECT_EQ(dialog.fname(), "/home/user/music/varnam.mdr");
    EXPECT_EQ(dialog.getfTitle(), "varnam.mdr");
    // Offsets count from 0. "/home/user/music/" takes 17 characters, so the name starts at 17; the
    // dot after "varnam" is at 23 and the extension starts at 24.
    EXPECT_EQ(dialog.getPathOffset(), 17);
    EXPECT_EQ(dialog.getExtnPos(), 24);
}

TEST(FileDialog, TheRequestCarriesWhatTheCallerSet) {
    ScriptedChooser chooser;
    // No answer is scripted, as only the recorded requests matter here. Both dialogs share the
    // chooser, so requests[0] is the Open dialog and requests[1] the Save dialog.
    FileDialog open = openSetUp(chooser);
    open.setExtn("mdr");
    open.openDialog(7, 9);
    FileDialog save(chooser);
    save.setFilter(kMdrFilter);
    save.setFlags(dialogflags::kConfirmReplace | dialogflags::kFolderMustExist);
    save.setExtn("mdr");
    save.fname(std::string(300, 'x'));
    save.SaveDialog(0, 0);

    ASSERT_EQ(chooser.requests.size(), 2U);
    const ChooserRequest& o = chooser.requests[0];
    EXPECT_EQ(o.kind, DialogKind::Open);
    EXPECT_EQ(o.title, "Open a File");
    EXPECT_EQ(o.owner, 7U);
    EXPECT_EQ(o.instance, 9U);
    EXPECT_EQ(o.flags, 4096);
    EXPECT_EQ(o.initialFolder, "/home/user/music");
    EXPECT_EQ(o.fileName, "*.mdr");
    EXPECT_EQ(o.defaultExtension, "") << "only the Save dialog appends an extension";
    // Two file types, the first selected.
    EXPECT_EQ(o.fileTypes,
              (std::vector<FileType>{{"Melodra Files", "*.mdr"}, {"All files", "*.*"}}));
    EXPECT_EQ(o.fileTypeIndex, 1);

    const ChooserRequest& s = chooser.requests[1];
    EXPECT_EQ(s.kind, DialogKind::Save);
    EXPECT_EQ(s.title, "Save File As");
    // The two flags set above, combined: 2 for kConfirmReplace and 2048 for kFolderMustExist.
    EXPECT_EQ(s.flags, 2050);
    EXPECT_EQ(s.defaultExtension, "mdr");
    EXPECT_EQ(s.fileName, std::string(255, 'x')) << "the file-name buffer holds 255 characters";
}

TEST(FileDialog, NamesOfThreeCharactersOrFewerAreNotTaken) {
    struct Case {
        std::string path;
        std::string fname;
        std::string title;
    };
    // The limit applies to path and title separately. "/a/b.g" is long enough as a path, but its
    // title "b.g" has three characters, so the earlier title stays. "bc.g" has four and is taken.
    // "a.g" is too short for either.
    const std::vector<Case> cases = {
        {"/a/b.g", "/a/b.g", "earlier.gkd"},
        {"/a/bc.g", "/a/bc.g", "bc.g"},
        {"a.g", "*.gkd", "earlier.gkd"},
    };
    for (const Case& c : cases) {
        ScriptedChooser chooser;
        chooser.chooseNext("/old/earlier.gkd");
        chooser.chooseNext(c.path);
        FileDialog dialog(chooser);
        dialog.openDialog(0, 0);
        // Set between the two openings, so a path that is not taken shows up as "*.gkd" and not as
        // the first file.
        dialog.fname("*.gkd");
        EXPECT_EQ(dialog.openDialog(0, 0), -1) << c.path;
        EXPECT_EQ(dialog.getResult(), -1) << c.path;
        EXPECT_EQ(dialog.fname(), c.fname) << c.path;
        EXPECT_EQ(dialog.getfTitle(), c.title) << c.path;
    }
}

TEST(FileDialog, ExtensionPositionFollowsTheName) {
    struct Case {
        std::string path;
        int extnPos;
        int pathOffset;
    };
    // With an extension, the position is the one after the dot: 12 in "/music/song.mdr". Without
    // one it is the length of the path, 11 for "/music/song", and a dot at the very end gives 0.
    // The dot in "/mu.sic/song" belongs to the folder and does not count.
    const std::vector<Case> cases = {
        {"/music/song.mdr", 12, 7},
        {"/music/song", 11, 7},
        {"/music/song.", 0, 7},
        {"/mu.sic/song", 12, 8},
    };
    for (const Case& c : cases) {
        ScriptedChooser chooser;
        chooser.chooseNext(c.path);
        FileDialog dialog(chooser);
        dialog.openDialog(0, 0);
        EXPECT_EQ(dialog.getExtnPos(), c.extnPos) << c.path;
        EXPECT_EQ(dialog.getPathOffset(), c.pathOffset) << c.path;
    }
}

TEST(FileDialog, FailuresReturnTheirCodeAndNoFile) {
    ScriptedChooser chooser;
    // The answers are used up in order: the first SaveDialog gets the failure code, the second a
    // path of 256 characters, one over the limit.
    chooser.failNext(0x3002);
    chooser.chooseNext("/" + std::string(255, 'p'));
    FileDialog dialog(chooser);
    dialog.fname("*.mdr");
    EXPECT_EQ(dialog.SaveDialog(0, 0), 0x3002);
    EXPECT_EQ(dialog.getResult(), 0);
    EXPECT_EQ(dialog.SaveDialog(0, 0), kPathTooLong) << "a path over 255 characters";
    EXPECT_EQ(dialog.getResult(), 0);
    EXPECT_EQ(dialog.fname(), "*.mdr");
}

TEST(FileDialog, FilterTextSplitsIntoPairs) {
    EXPECT_EQ(splitFilter(kMdrFilter),
              (std::vector<FileType>{{"Melodra Files", "*.mdr"}, {"All files", "*.*"}}));
    // A pattern list with a semicolon stays one string, and a description without a pattern after
    // it is dropped.
    EXPECT_EQ(splitFilter("Text\0*.txt;*.doc\0Dangling\0"s),
              (std::vector<FileType>{{"Text", "*.txt;*.doc"}}));
    EXPECT_TRUE(splitFilter("").empty());
}

} // namespace
} // namespace melodra
