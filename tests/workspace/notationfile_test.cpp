#include "document_fakes.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melodra::workspace {
namespace {

using melodra::testing::FakeMessages;
using testing::FakeWindow;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;
using thaalam::ThaalamType;

const std::string kOlderFormat =
    "The mdr file is from the older version, thaalam data not incorporated.\n"
    " Auto-Thaalam if required has to be set using Thaalam menu.\n"
    "If Thaalam is not to start at the beginning of the file $ symbols to be added.\n"
    "No other modification is required";
// This text and the next differ only in the capital M of "Mela". That one letter tells the tests
// whether the range check or the digit check refused the melam, so keep both spellings.
const std::string kMelamNumber = "Invalid mela data: set the melam correctly before playing";
const std::string kMelamCode = "Invalid Mela data: set the melam correctly before playing";
const std::string kTempo = "Invalid tempo data: set the tempo correctly before playing";
const std::string kTooLong = "File too long. Only first 28000 bytes will play";
const std::optional<std::string> kTitled = "MELODRA";
// Some entry points show a message with a title and others without one. Entries are compared
// whole, so the difference is part of the expected behaviour.
const std::optional<std::string> kNoTitle = std::nullopt;

FakeMessages::Entry message(const std::string& text, const std::optional<std::string>& title) {
    // The last field stays empty for a plain notice; the save question is the kind of message that
    // fills it.
    return {text, title, std::nullopt};
}

class NotationFileTest : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return folder.path(name); }
    // A file with the given header items in front of the text.
    std::string fileWith(const std::string& name, const std::string& bytes) {
        writeBytes(path(name), bytes);
        return path(name);
    }

    TempFolder folder;
    FakeWindow window;
};

TEST_F(NotationFileTest, SavedFileHoldsHeaderTextAndOneLineEnd) {
    window.editor.content = "sa ri ga ma |\r\npa da";
    window.document.docModified = true;
    ASSERT_EQ(window.file.savefile(path("a.mdr")), std::nullopt);
    // The line break inside the text is kept as it is, and one more is added at the end.
    EXPECT_EQ(readBytes(path("a.mdr")),
              "999999 0 0221022 032 04 04 04 \"12221212\" sa ri ga ma |\r\npa da\r\n");
    EXPECT_FALSE(window.document.docModified);
    EXPECT_TRUE(window.view.saved);
}

TEST_F(NotationFileTest, EmptyPatternPutsTheTextAtOffset33) {
    // Without pattern digits the header shrinks to 33 bytes: the tempo sits at 17 to 19, the two
    // quotes and a space at 30 to 32, and the text begins at 33.
    window.thaalam.patternLength = 0;
    window.editor.content = "sa";
    window.tempoBox.value = "5";
    ASSERT_EQ(window.file.savefile(path("a.mdr")), std::nullopt);
    std::string bytes = readBytes(path("a.mdr"));
    EXPECT_EQ(bytes.substr(17, 3), "005");
    EXPECT_EQ(bytes.substr(30, 3), "\"\" ");
    EXPECT_EQ(bytes.substr(33), "sa\r\n");
}

TEST_F(NotationFileTest, TempoOfAThousandIsWrittenAs999) {
    window.tempoBox.value = "1234.4";
    ASSERT_EQ(window.file.savefile(path("a.mdr")), std::nullopt);
    EXPECT_EQ(readBytes(path("a.mdr")).substr(17, 3), "999");
    // Saving also puts the limited value back into the tempo box, so the window shows what the
    // file holds.
    EXPECT_EQ(window.tempoBox.value, "999");
}

TEST_F(NotationFileTest, RoundTripGivesBackSettingsAndText) {
    window.chooseMelam("0321032"); // melam 36
    window.tempoBox.value = "20";
    window.thaalam.nadai = 3;
    window.thaalam.jathi = 7;
    window.thaalam.talaIndex = 8;
    window.thaalam.beatPattern = {2, 2, 3, 1, 3, 1, 3};
    window.thaalam.patternLength = 7;
    // The text includes two bytes that are not valid UTF-8; they must come back unchanged, so
    // loading and saving may not convert the encoding.
    window.editor.content = "Sa ; Ri |\r\n[lyrics \xe9\xff] ga";
    ASSERT_EQ(window.file.savefile(path("piece.mdr")), std::nullopt);

    FakeWindow fresh;
    // With Auto chosen, loading must also make the pattern active, hence the 7 active beats below.
    setThaalamType(fresh.thaalam, ThaalamType::Auto);
    ASSERT_TRUE(fresh.file.openFromDialog(path("piece.mdr"), true));
    EXPECT_TRUE(fresh.messages.entries.empty());
    EXPECT_EQ(fresh.editor.content, window.editor.content);
    EXPECT_EQ(fresh.melam.melaStr, "0321032");
    EXPECT_EQ(fresh.melam.number, 36);
    EXPECT_EQ(fresh.controls.shown, (std::array<int, 7>{0, 3, 2, 1, 0, 3, 2}));
    EXPECT_EQ(fresh.labels.number, " 36");
    EXPECT_EQ(fresh.tempoBox.value, "20");
    EXPECT_EQ(fresh.thaalam.nadai, 3);
    EXPECT_EQ(fresh.thaalam.jathi, 7);
    EXPECT_EQ(fresh.thaalam.talaIndex, 8);
    EXPECT_EQ(fresh.thaalam.patternLength, 7);
    EXPECT_EQ(fresh.thaalam.activeBeatCount, 7);
    EXPECT_EQ(fresh.thaalam.beatPattern[3], 1);
    EXPECT_FLOAT_EQ(fresh.thaalam.samplesPerAksharam, 6615.0F);
    EXPECT_EQ(fresh.document.docPath, path("piece.mdr"));
    EXPECT_EQ(fresh.view.caption, "Melodra - " + path("piece.mdr"));
    // Opening through the dialog adds the file to the recent list, and the menu is redrawn at
    // once.
    EXPECT_EQ(fresh.recentMenu.captions, std::vector<std::string>{"&1. " + path("piece.mdr")});
    EXPECT_EQ(fresh.view.loads, 1);
}

// Saving adds one line end and loading removes one. The text itself ends in a line break and
// contains an empty line, so removing more than one, or none, would change its length with each
// cycle. The file stays at 41 + 16 + 2 = 59 bytes.
TEST_F(NotationFileTest, TextSurvivesTenSaveLoadCycles) {
    const std::string text = "sa ri\r\n\r\nga ma\r\n";
    window.editor.content = text;
    for (int cycle = 0; cycle < 10; ++cycle) {
        ASSERT_EQ(window.file.savefile(path("c.mdr")), std::nullopt);
        ASSERT_TRUE(window.file.openFromDialog(path("c.mdr"), true));
    }
    EXPECT_EQ(window.editor.content, text);
    EXPECT_EQ(readBytes(path("c.mdr")).size(), 41 + text.size() + 2);
}

TEST_F(NotationFileTest, LoadingFinishesTheDocumentState) {
    // Starts from the opposite of what a load should leave behind, so each check below can fail.
    window.document.docModified = true;
    window.document.restoreText = "old";
    window.tempoBox.visible = false;
    ASSERT_TRUE(window.file.openLesson(fileWith("l.mdr", "0221022 032 sa")));
    EXPECT_FALSE(window.document.docModified);
    EXPECT_TRUE(window.view.saved);
    EXPECT_TRUE(window.document.restoreText.empty());
    EXPECT_TRUE(window.tempoBox.visible);
}

TEST_F(NotationFileTest, OlderFormatLoadsWithItsMessageAndNoThaalam) {
    // An old header has no pattern, so its load empties the pattern and Auto has nothing to
    // follow. The type falls back to None, and the view is told so.
    setThaalamType(window.thaalam, ThaalamType::Auto);
    ASSERT_TRUE(window.file.openFromDialog(fileWith("old.mdr", "0101010 045 sa ri ga"), true));
    EXPECT_EQ(window.messages.entries, std::vector{message(kOlderFormat, kNoTitle)});
    EXPECT_EQ(window.editor.content, "sa ri ga");
    EXPECT_EQ(window.melam.number, 1);
    EXPECT_EQ(window.tempoBox.value, "45");
    EXPECT_EQ(window.thaalam.patternLength, 0);
    EXPECT_EQ(window.thaalam.activeBeatCount, 0);
    EXPECT_EQ(window.thaalam.thaalamType, ThaalamType::None);
    EXPECT_EQ(window.view.checkMarks, std::vector{ThaalamType::None});
}

TEST_F(NotationFileTest, AMaDigitBeyondTheVariantsLoadsAsTheMelamItNames) {
    // A ma digit of 9 reads as suddha ma (melam 29); as a variant it would index past the
    // pitch tables.
    ASSERT_TRUE(window.file.openLesson(fileWith("ma9.mdr", "0229022 032 R  ri ga maa")));
    EXPECT_EQ(window.melam.number, 29);
    EXPECT_EQ(window.melam.melaStr, "0221022");
    // Index 3 is the ma position. The 9 is replaced by 1 in the variants as well as in the code
    // text.
    EXPECT_EQ(window.melam.swVar[3], 1);
}

// Plain text has no valid header, so both the older-format notice and the melam message appear, in
// that order. The whole file becomes the text, less its final line end, and the earlier melam,
// tempo and pattern stay.
TEST_F(NotationFileTest, PlainTextLoadsWholeAfterTwoMessages) {
    window.chooseMelam("0322032");
    scale::ReadVariantsFromOptions(window.melam, window.controls);
    // Set by hand to match the chosen options, so that an unwanted change by the load would show.
    window.melam.number = 72;
    window.tempoBox.value = "25";
    const std::string text = "Notes for the evening\r\nsa ri ga\r\n";
    ASSERT_TRUE(window.file.openFromDialog(fileWith("notes.txt", text), true));
    EXPECT_EQ(window.messages.entries,
              (std::vector{message(kOlderFormat, kNoTitle), message(kMelamNumber, kTitled)}));
    EXPECT_EQ(window.editor.content, "Notes for the evening\r\nsa ri ga");
    EXPECT_EQ(window.melam.number, 72);
    EXPECT_EQ(window.melam.melaStr, "0322032");
    EXPECT_EQ(window.tempoBox.changes, std::vector<std::string>{});
    // Still the eight elements from start-up. An old file whose checks pass would have emptied the
    // pattern.
    EXPECT_EQ(window.thaalam.patternLength, 8);
}

TEST_F(NotationFileTest, FailedChecksLoadTheWholeFileAndKeepTheSettings) {
    struct {
        std::string header;
        FakeMessages::Entry message;
    } const cases[] = {
        {"999999 0 322033 032 03 05 07 \"1\" ", message(kMelamNumber, kTitled)},
        {"999999 0 0221022 000 03 05 07 \"1\" ", message(kTempo, kTitled)},
        {"999999 0 0221022 101 03 05 07 \"1\" ", message(kTempo, kTitled)},
        {"999999 0 -221022 032 03 05 07 \"1\" ", message(kMelamCode, kNoTitle)},
        {"999999 0 0201022 032 03 05 07 \"1\" ", message(kMelamCode, kNoTitle)},
    };
    for (const auto& c : cases) {
        FakeWindow fresh;
        ASSERT_TRUE(fresh.file.openFromDialog(fileWith("bad.mdr", c.header + "sa\r\n"), true));
        EXPECT_EQ(fresh.messages.entries, std::vector{c.message}) << c.header;
        // The refused header stays visible as part of the text, since the text then starts at
        // offset 0.
        EXPECT_EQ(fresh.editor.content, c.header + "sa");
        EXPECT_EQ(fresh.melam.melaStr, "0221022");
        EXPECT_TRUE(fresh.tempoBox.changes.empty());
        EXPECT_EQ(fresh.thaalam.patternLength, 8);
        // Nadai, jathi and tala were stored as they were read.
        EXPECT_EQ(fresh.thaalam.nadai, 3);
        EXPECT_EQ(fresh.thaalam.jathi, 5);
        EXPECT_EQ(fresh.thaalam.talaIndex, 7);
    }
}

// The tempo check refuses zero and values above 100 but lets negative ones through. The field
// "-05" is read as a number, so the box shows "-5".
TEST_F(NotationFileTest, NegativeTempoPassesItsCheck) {
    ASSERT_TRUE(window.file.openFromDialog(
        fileWith("n.mdr", "999999 0 0221022 -05 04 04 04 \"\" sa"), true));
    EXPECT_TRUE(window.messages.entries.empty());
    EXPECT_EQ(window.tempoBox.value, "-5");
    EXPECT_EQ(window.editor.content, "sa");
}

// The same damaged file gives a titled message from the recent list and the command line, but an
// untitled one from a lesson. On the command line the tempo message also lacks the second "the".
// Sharing one text between the entry points would break these expectations.
TEST_F(NotationFileTest, EntryPointsWordTheirMessagesDifferently) {
    const std::string badCode = "999999 0 0201022 032 04 04 04 \"\" sa";
    const std::string badTempo = "999999 0 0221022 200 04 04 04 \"\" sa";

    FakeWindow recent;
    recent.file.addRecent(fileWith("code.mdr", badCode));
    ASSERT_TRUE(recent.file.openRecent(0));
    EXPECT_EQ(recent.messages.entries, std::vector{message(kMelamCode, kTitled)});

    FakeWindow commandLine;
    // The path may arrive in quotation marks, which must be removed before the file is opened; the
    // tempo case below passes it bare.
    ASSERT_TRUE(commandLine.file.openCommandLine("\"" + fileWith("code.mdr", badCode) + "\""));
    EXPECT_EQ(commandLine.messages.entries, std::vector{message(kMelamCode, kTitled)});
    commandLine.messages.entries.clear();
    ASSERT_TRUE(commandLine.file.openCommandLine(fileWith("tempo.mdr", badTempo)));
    EXPECT_EQ(
        commandLine.messages.entries,
        std::vector{message("Invalid tempo data: set tempo correctly before playing", kTitled)});

    FakeWindow lesson;
    // Uses the file written for the recent case above, which is still in the test's folder.
    ASSERT_TRUE(lesson.file.openLesson(path("code.mdr")));
    EXPECT_EQ(lesson.messages.entries, std::vector{message(kMelamCode, kNoTitle)});
}

TEST_F(NotationFileTest, FilesBeyond28000BytesLoadWholeWithTheWarning) {
    const std::string header = "999999 0 0221022 032 04 04 04 \"\" ";
    // The limit counts the whole file, header included: 33 bytes of header and 27967 of text make
    // exactly 28000, which gives no warning.
    std::string exact = header + std::string(28000 - header.size(), 's');
    ASSERT_TRUE(window.file.openLesson(fileWith("exact.mdr", exact)));
    EXPECT_TRUE(window.messages.entries.empty());
    EXPECT_EQ(window.editor.content.size(), 28000 - header.size());

    // The extra byte is an "a" so that the comparison below proves it was loaded. The warning
    // speaks of playing; the text is not cut.
    std::string longer = exact + "a";
    ASSERT_TRUE(window.file.openLesson(fileWith("long.mdr", longer)));
    EXPECT_EQ(window.messages.entries, std::vector{message(kTooLong, kTitled)});
    EXPECT_EQ(window.editor.content, longer.substr(header.size()));

    window.messages.entries.clear();
    ASSERT_TRUE(window.file.openFromDialog(path("long.mdr"), true));
    EXPECT_EQ(
        window.messages.entries,
        std::vector{message("File too long. Only first 28000 characters will play", kTitled)});
}

// The stored pattern stops at its capacity, but the start of the text must follow from the length
// in the file: 33 + 100 = 133. Using the stored length would leave pattern digits in the text.
TEST_F(NotationFileTest, LongPatternIsBoundedAndTheTextStartsAfterIt) {
    std::string pattern(100, '2');
    pattern[70] = '1';
    ASSERT_TRUE(window.file.openLesson(
        fileWith("p.mdr", "999999 0 0221022 032 04 04 04 \"" + pattern + "\" sa ri\r\n")));
    EXPECT_EQ(window.thaalam.patternLength, static_cast<int>(thaalam::kPatternCapacity));
    EXPECT_EQ(window.editor.content, "sa ri");
}

TEST_F(NotationFileTest, LetterInThePatternGivesElementZero) {
    setThaalamType(window.thaalam, ThaalamType::Auto);
    ASSERT_TRUE(
        window.file.openLesson(fileWith("p.mdr", "999999 0 0221022 032 04 04 04 \"1x2\" sa")));
    EXPECT_EQ(window.thaalam.patternLength, 3);
    // "1x2" becomes 1, 0, 2, so the length stays 3 and the 2 keeps its place.
    EXPECT_EQ(window.thaalam.beatPattern[1], 0);
    EXPECT_EQ(window.thaalam.activeBeatCount, 3);
}

TEST_F(NotationFileTest, EmptyPatternTurnsAutoIntoNone) {
    // This changes the settings without telling the view, so the single check mark recorded below
    // comes from the load.
    setThaalamType(window.thaalam, ThaalamType::Auto);
    ASSERT_TRUE(window.file.openLesson(fileWith("p.mdr", "999999 0 0221022 032 04 04 04 \"\" sa")));
    EXPECT_EQ(window.thaalam.thaalamType, ThaalamType::None);
    EXPECT_EQ(window.view.checkMarks, std::vector{ThaalamType::None});
    EXPECT_EQ(window.thaalam.activeBeatCount, 0);
}

// Five loads fail in a row on the same window, and the state is checked once at the end. Messages
// are cleared in between because the fake collects them. Each entry point words a missing file its
// own way: the dialog gives the system text, the command line puts the error number first, and a
// lesson names the file.
TEST_F(NotationFileTest, UnreadableFilesLeaveTheDocumentAlone) {
    window.editor.content = "kept";
    window.document.docModified = true;
    std::string missing = path("gone.mdr");

    EXPECT_FALSE(window.file.openFromDialog(missing, true));
    EXPECT_EQ(window.messages.entries, std::vector{message(strerror(ENOENT), kNoTitle)});

    window.messages.entries.clear();
    EXPECT_FALSE(window.file.openCommandLine(missing));
    EXPECT_EQ(window.messages.texts(),
              std::vector<std::string>{" " + std::to_string(ENOENT) + " " + strerror(ENOENT)});

    window.messages.entries.clear();
    EXPECT_FALSE(window.file.openLesson(missing));
    EXPECT_EQ(window.messages.entries,
              std::vector{message("File " + missing + " not found", kNoTitle)});

    window.messages.entries.clear();
    // The file ends after the melam, before a tempo, so the header is incomplete and the file is
    // refused instead of being loaded as plain text.
    EXPECT_FALSE(window.file.openFromDialog(fileWith("short.mdr", "999999 0 0221022"), true));
    EXPECT_EQ(window.messages.entries.size(), 1U);

    window.messages.entries.clear();
    // Passing false brings up the message about the name; no such file was created, yet no
    // missing-file error appears.
    EXPECT_FALSE(window.file.openFromDialog(path("x?.mdr"), false));
    EXPECT_EQ(window.messages.texts(),
              std::vector<std::string>{"The filename appears to be in UNICODE. Please copy the "
                                       "file and rename with ordinary characters and open the "
                                       "renamed file"});

    EXPECT_EQ(window.editor.content, "kept");
    // Zero calls shows that the old text was never replaced, not even briefly and then restored.
    EXPECT_EQ(window.editor.setTextCount, 0);
    EXPECT_TRUE(window.document.docModified);
    EXPECT_EQ(window.document.docPath, kUntitled);
    EXPECT_EQ(window.view.caption, "Melodra");
}

TEST_F(NotationFileTest, RecentEntryOfADeletedFileIsRemoved) {
    window.editor.content = "kept";
    std::string a = fileWith("a.mdr", "0221022 032 sa");
    window.file.addRecent(a);
    window.file.addRecent(path("deleted.mdr"));
    window.file.addRecent(path("folder/x.mdr"));
    // Newest first, so index 1 is the deleted file, between folder/x.mdr and a.mdr. Indexes count
    // from 0, captions from 1. The file in the missing folder stays listed, because it has not
    // been opened.
    EXPECT_FALSE(window.file.openRecent(1));
    EXPECT_EQ(window.messages.entries,
              std::vector{message("File " + path("deleted.mdr") + " not found", kTitled)});
    EXPECT_EQ(window.recentMenu.captions,
              (std::vector<std::string>{"&1. " + path("folder/x.mdr"), "&2. " + a}));
    EXPECT_EQ(window.editor.content, "kept");

    window.messages.entries.clear();
    // After the removal index 1 means a.mdr. Opening it moves it to the front instead of listing
    // it twice.
    ASSERT_TRUE(window.file.openRecent(1));
    EXPECT_EQ(window.recentMenu.captions,
              (std::vector<std::string>{"&1. " + a, "&2. " + path("folder/x.mdr")}));
}

TEST_F(NotationFileTest, RecentEntryThatCannotBeReadShowsTheErrorNumber) {
    // A directory exists, so it does not count as missing; reading it fails with EISDIR. The entry
    // stays in the menu, as removal is for files that are gone.
    std::filesystem::create_directory(path("dir.mdr"));
    window.file.addRecent(path("dir.mdr"));
    EXPECT_FALSE(window.file.openRecent(0));
    EXPECT_EQ(
        window.messages.texts(),
        std::vector<std::string>{"Error No.  " + std::to_string(EISDIR) + "  " + strerror(EISDIR)});
    EXPECT_EQ(window.recentMenu.captions.size(), 1U);
}

TEST_F(NotationFileTest, SaveIntoReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop the superuser";
    }
    std::string old = fileWith("a.mdr", "0221022 032 old text");
    // Without write permission on the folder no new file can be created there, though the old one
    // could still be written in place. The expected EACCES therefore shows that saving goes
    // through a new file.
    ASSERT_EQ(::chmod(folder.folderPath().c_str(), 0555), 0);
    window.editor.content = "new text";
    window.document.docModified = true;
    std::optional<FileError> error = window.file.savefile(old);
    ::chmod(folder.folderPath().c_str(), 0755);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, EACCES);
    EXPECT_EQ(readBytes(old), "0221022 032 old text");
    EXPECT_TRUE(window.document.docModified);
}

TEST_F(NotationFileTest, WriteFailureLeavesTheOldFileWhole) {
    std::string old = fileWith("a.mdr", "0221022 032 old text");
    // Twice the 4096-byte limit set below, so the write is sure to hit it.
    window.editor.content = std::string(8192, 's');
    window.document.docModified = true;

    // A file size limit makes the write fail for any user, the superuser included.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignoring it makes the write fail with EFBIG, an error
    // savefile can return.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowering just the soft limit allows it to be raised again without special rights. It applies
    // to the whole process, so it is restored before any check runs.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::optional<FileError> error = window.file.savefile(old);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, EFBIG);
    EXPECT_EQ(readBytes(old), "0221022 032 old text");
    // The partly written new file must be gone as well, or failed saves would litter the user's
    // folder.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"a.mdr"});
    EXPECT_TRUE(window.document.docModified);
}

TEST_F(NotationFileTest, SaveIntoAMissingFolderFails) {
    window.document.docModified = true;
    std::optional<FileError> error = window.file.savefile(path("nowhere/a.mdr"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, ENOENT);
    EXPECT_TRUE(window.document.docModified);
    // The fake view starts with saved as false, so this shows that the failed save did not
    // announce success.
    EXPECT_FALSE(window.view.saved);
}

TEST_F(NotationFileTest, SaveKeepsTheModeOfTheReplacedFile) {
    std::string old = fileWith("a.mdr", "old");
    // Since saving replaces the file with a new one, the old permissions have to be carried over.
    // Otherwise a file with mode 0640 could change who may read it after a save.
    ASSERT_EQ(::chmod(old.c_str(), 0640), 0);
    ASSERT_EQ(window.file.savefile(old), std::nullopt);
    struct stat info {};
    ASSERT_EQ(::stat(old.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type, which st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0640U);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"a.mdr"});
}

// A FIFO held every entry point for ever in the open; now each refuses it at once with its own
// form of the message, and the document stays as it was.
TEST_F(NotationFileTest, AFifoIsRefusedAtEveryEntryPointWithoutWaiting) {
    const std::string fifo = path("fifo.mdr");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string refused = fifo + " is not a regular file";
    const struct {
        const char* entryPoint;
        std::function<bool()> open;
        std::string message;
    } cases[] = {
        {"Open", [&] { return window.file.openFromDialog(fifo, true); }, refused},
        {"lesson", [&] { return window.file.openLesson(fifo); }, refused},
        {"recent",
         [&] {
             window.file.addRecent(fifo);
             return window.file.openRecent(0);
         },
         "Error No.  " + std::to_string(EINVAL) + "  " + refused},
        {"command line", [&] { return window.file.openCommandLine(fifo); },
         " " + std::to_string(EINVAL) + " " + refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entryPoint);
        window.messages.entries.clear();
        window.editor.content = "unsaved text";
        EXPECT_FALSE(c.open());
        EXPECT_EQ(window.messages.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(window.editor.content, "unsaved text");
    }
}

// A line the editor could lay out only slowly at every key is not loaded; the longest it takes
// loads whole.
TEST_F(NotationFileTest, ALineTooLongForTheEditorIsRefusedAndTheTextKept) {
    const std::string header = "999999 0 0221022 032 04 04 04 \"12221212\" ";
    std::string longest = fileWith("longest.mdr", header + std::string(65536 - header.size(), 's'));
    std::string over = fileWith("over.mdr", std::string(2 * 1024 * 1024, 's'));
    window.editor.content = "unsaved text";
    EXPECT_FALSE(window.file.openFromDialog(over, true));
    EXPECT_EQ(window.messages.entries,
              (std::vector<FakeMessages::Entry>{message(kLineTooLongMessage, kTitled)}));
    EXPECT_EQ(window.editor.content, "unsaved text");
    window.messages.entries.clear();
    EXPECT_TRUE(window.file.openFromDialog(longest, true));
    EXPECT_EQ(window.editor.content.size(), 65536 - header.size());
}

} // namespace
} // namespace melodra::workspace
