/*
 * Checks the way from a played text to finished play data, both for a text played whole and for
 * one cut at its instrument changes. PlayWhole() compiles its text at once and starts the play.
 * For segments, SplitSegments() has to come first; PlaySegments() then puts in the mark dashes and
 * starts a timer, and CompileSegment() builds the data of one segment at a time. The fixture's
 * fakes record messages, control calls, the busy pointer and the editor's selection, which the
 * tests compare along with the data.
 */
#include "compiler_fixture.h"

namespace melodra::compiler::testing {
namespace {

using Entry = melodra::testing::FakeMessages::Entry;

// Also expected when the first left bracket has no right one, as in "sa {F ga".
const char* const kBraceOrder =
    "Selected playing block has a right curly bracket before a left curly bracket. Instrument "
    "change will be ignored. Melam or Tempo change will be effective from the next curly bracket";
// Expected when an earlier group was closed and a later one is not.
const char* const kNoClosingBrace =
    "There is no right curly bracket in the last block: that block will not play";

class PlayRangeTest : public CompilerTest {
  protected:
    // Starting on instrument 0 makes the change to 3 by {F} visible.
    PlayRangeTest() { instru = 0; }
};

TEST_F(PlayRangeTest, SegmentsAtInstrumentChanges) {
    // The result counts the changes, not the segments: 1 means that segments 0 and 1 are filled.
    ASSERT_EQ(compiler.SplitSegments("sa ri {F} ga ma"), 1);
    const Segments& s = compiler.segments();
    EXPECT_EQ(s.segText[0], "sa ri -");
    EXPECT_EQ(s.segText[1], " ga ma-");
    EXPECT_EQ(s.segInstr[0], 0);
    EXPECT_EQ(s.segInstr[1], 3);
    // Offsets count from 1: the first character behind "{F}" has index 9 in the text, which gives
    // 10 for the next segment.
    EXPECT_EQ(s.segOffset[0], 1);
    EXPECT_EQ(s.segOffset[1], 10);

    // {m15} changes no instrument and stays in the text of its segment. Small letters work like
    // capitals, and in {vF} the later letter wins, giving 3.
    ASSERT_EQ(compiler.SplitSegments("sa {m15} ri {f} ga {V} ma {vF} pa"), 3);
    EXPECT_EQ(s.segText[0], "sa {m15} ri -");
    EXPECT_EQ(s.segText[1], " ga -");
    EXPECT_EQ(s.segText[2], " ma -");
    EXPECT_EQ(s.segText[3], " pa-");
    EXPECT_EQ((std::vector<int>{s.segInstr[1], s.segInstr[2], s.segInstr[3]}),
              (std::vector<int>{3, 0, 3}));
    EXPECT_EQ((std::vector<int>{s.segOffset[1], s.segOffset[2], s.segOffset[3]}),
              (std::vector<int>{16, 23, 31}));
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(PlayRangeTest, BraceErrorsPlayOneSegment) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {{"sa } ri {F} ga", kBraceOrder},
                 {"sa {F ga", kBraceOrder},
                 {"sa {m1} ri {F ga", kNoClosingBrace}};
    for (const auto& c : cases) {
        messages.entries.clear();
        EXPECT_EQ(compiler.SplitSegments(c.text), 0) << c.text;
        EXPECT_EQ(messages.entries, (std::vector<Entry>{{c.message, std::nullopt, {}}})) << c.text;
    }
    EXPECT_EQ(compiler.SplitSegments("sa } ri"), 0);
}

TEST_F(PlayRangeTest, AfterABraceErrorEverythingPlaysOnOneInstrument) {
    const std::string text = "sa } ri {F} ga";
    ASSERT_EQ(compiler.SplitSegments(text), 0);
    ASSERT_EQ(compiler.PlayWhole(text, 0), kCompileDone);
    // 153 is a phrase of three notes, so sa, ri and ga run on across the stray bracket.
    EXPECT_EQ(data->tdata[0], 153); // the group changes nothing in the phrase
    EXPECT_EQ(instru, 0);
    // The one message comes from SplitSegments(); PlayWhole() adds none of its own.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kBraceOrder});
}

TEST_F(PlayRangeTest, InstrumentChangesAfterTheFiftiethIgnored) {
    std::string text;
    for (int k = 0; k < 60; ++k) {
        text += "sa {F} ";
    }
    ASSERT_EQ(compiler.SplitSegments(text), 50);
    // The fifty-first group is left standing in the text of the last segment.
    EXPECT_EQ(compiler.segments().segText[50].substr(0, 8), " sa {F} ");
}

TEST(InsertMarkDashesTest, Table) {
    // A dash goes in behind each given mark that has none yet. The fourth case holds both marks
    // and shows that a call leaves the other one alone.
    const struct {
        const char* text;
        char mark;
        const char* dashed;
        int inserted;
    } cases[] = {{"+sa ri", '+', "+-sa ri", 1},
                 {"+-sa", '+', "+-sa", 0},
                 {"sa+", '+', "sa+-", 1},
                 {"$ sa $ri+", '$', "$- sa $-ri+", 2},
                 {"", '$', "", 0}};
    for (const auto& c : cases) {
        DashedText result = InsertMarkDashes(c.text, c.mark);
        EXPECT_EQ(result.text, c.dashed) << c.text;
        EXPECT_EQ(result.inserted, c.inserted) << c.text;
    }
}

TEST_F(PlayRangeTest, PlayWholeGrowsTheSelection) {
    editor.content = "sa | $pa +ri ga - ma";
    editor.select(5, 7); // "$pa +ri"
    ASSERT_EQ(compiler.PlayWhole(editor.selectedText(), 5), kCompileDone);
    EXPECT_EQ(editor.content, "sa | $-pa +-ri ga - ma");
    EXPECT_EQ(editor.start, 5);
    // Two dashes went in, so the selection grows from 7 to 9 characters while its start stays.
    EXPECT_EQ(editor.length, 9);
    // The closing dash belongs to the compiled copy and does not reach the editor.
    EXPECT_EQ(compiler.compiledText(), "$-pa +-ri-");
    EXPECT_EQ(data->blkMaxDur, 650);
    EXPECT_EQ(playControls.calls,
              (std::vector<std::string>{"pause enabled", "start play", "auto beats"}));
    EXPECT_EQ(pointer.history, (std::vector<bool>{true, false}));
}

TEST_F(PlayRangeTest, PlayWholeWithoutSelection) {
    editor.content = "+sa ri ga ma";
    ASSERT_EQ(compiler.PlayWhole(editor.content, 0), kCompileDone);
    EXPECT_EQ(editor.content, "+-sa ri ga ma");
    // blks is the index of the last block, not a count. The leading plus closes block 0 while it
    // is still empty, and block 1 then holds the marker 147 and the head 154 of a phrase of four
    // notes.
    EXPECT_EQ(data->blks, 1);
    EXPECT_EQ(data->tdata[0], kBlockEnd);
    EXPECT_EQ(values(1, 2), (std::vector<int>{147, 154}));
    int end = data->dataLen;
    // dataLen is the index of the closing 149, which two end values follow.
    EXPECT_EQ(values(end, 3), (std::vector<int>{149, 139, 139}));
    // The entry behind the last block tells where data and text end: "+-sa ri ga ma" has 13
    // characters, and the appended dash makes 14.
    EXPECT_EQ(data->blkDataStart[2], end + 1);
    EXPECT_EQ(data->blkTextStart[2], 14);

    editor.setTextCount = 0;
    ASSERT_EQ(compiler.PlayWhole("sa ri", 0), kCompileDone);
    EXPECT_EQ(editor.setTextCount, 0); // nothing inserted, nothing put back
    EXPECT_EQ(data->blkMaxDur, 400);
}

TEST_F(PlayRangeTest, PlayWholeReadsTheMelamFromTheControls) {
    controls.shown = {0, 1, 2, 1, 0, 1, 2}; // melam 15
    compiler.PlayWhole("ga-", 0);
    EXPECT_EQ(melam.number, 15);
    EXPECT_EQ(labels.number, "15");
    EXPECT_EQ(data->tdata[2], pitchOf(2, 9));
}

TEST_F(PlayRangeTest, FailedOrStoppedPlayStartsNothing) {
    std::string tooMany(28 * 3, ' ');
    // Without a dash these are 28 notes in one phrase, over the limit of twenty, so compiling
    // fails and the piece is selected in the editor.
    for (int k = 0; k < 28; ++k) {
        tooMany[3 * k] = 's';
        tooMany[3 * k + 1] = 'a';
    }
    editor.content = "ab" + tooMany;
    editor.select(2, static_cast<int>(tooMany.size()));
    EXPECT_EQ(compiler.PlayWhole(tooMany, 2), kCompileFailed);
    EXPECT_EQ(editor.start, 2);
    EXPECT_EQ(editor.length, 28 * 3); // the piece up to the dash appended
    EXPECT_EQ(playControls.calls, std::vector<std::string>{"play enabled"});
    EXPECT_FALSE(pointer.busy);

    playControls.calls.clear();
    // The request comes in with the events handled during compiling, after PlayWhole() has put the
    // flag down; made before the call, it would be lost.
    pendingEvents = [this] { compiler.requestStop(); };
    EXPECT_EQ(compiler.PlayWhole("sa ri", 0), kCompileStopped);
    EXPECT_TRUE(playControls.calls.empty());
    EXPECT_FALSE(pointer.busy);
    // The next play puts the stop flag down again.
    pendingEvents = nullptr;
    EXPECT_EQ(compiler.PlayWhole("sa ri", 0), kCompileDone);
}

TEST_F(PlayRangeTest, WavExportOnlyCompiles) {
    // In this mode a whole play handles no pending events, and neither way of playing touches the
    // play controls.
    compiler.wavExportMode = true;
    int calls = 0;
    pendingEvents = [&] { ++calls; };
    ASSERT_EQ(compiler.PlayWhole("sa ri ga", 0), kCompileDone);
    EXPECT_EQ(data->tdata[0], 153);
    EXPECT_TRUE(playControls.calls.empty());
    EXPECT_EQ(calls, 0);

    compiler.SplitSegments("sa {F} ri");
    EXPECT_EQ(compiler.PlaySegments("sa {F} ri", 0), kCompileDone);
    EXPECT_TRUE(playControls.calls.empty());
}

TEST_F(PlayRangeTest, SegmentsCompileOneByOne) {
    editor.content = "xx sa ri {F} ga ma";
    editor.select(3, 15);
    std::string playText = editor.selectedText();
    ASSERT_EQ(compiler.SplitSegments(playText), 1);
    ASSERT_EQ(compiler.PlaySegments(playText, 3), kCompileDone);
    // A segment timer stands where PlayWhole() has "start play". The test makes the
    // CompileSegment() calls itself.
    EXPECT_EQ(playControls.calls,
              (std::vector<std::string>{"pause enabled", "segment timer", "auto beats"}));

    playControls.calls.clear();
    ASSERT_EQ(compiler.CompileSegment(0), kCompileDone);
    EXPECT_EQ(instru, 0);
    EXPECT_EQ(compiler.compiledText(), "sa ri -");
    EXPECT_EQ(compiler.segmentShift(), 0);
    EXPECT_EQ(data->tdata[0], 152);

    ASSERT_EQ(compiler.CompileSegment(1), kCompileDone);
    EXPECT_EQ(instru, 3);
    EXPECT_EQ(playControls.calls, (std::vector<std::string>{"sruthi ratio 0", "sruthi ratio 3"}));
    EXPECT_EQ(compiler.compiledText(), " ga ma-");
    // The first segment has a shift of 0 although its offset is 1; the second has its offset of
    // 10.
    EXPECT_EQ(compiler.segmentShift(), 10);
    // The data of a segment begins at index 0 again and replaces that of the segment before.
    EXPECT_EQ(data->blks, 0);
    EXPECT_EQ(values(0, 1), std::vector<int>{152});
    EXPECT_EQ(values(data->dataLen, 3), (std::vector<int>{149, 139, 139}));
}

TEST_F(PlayRangeTest, SegmentsKeepTheMarkDashes) {
    editor.content = "sa {F} +,, ri";
    ASSERT_EQ(compiler.SplitSegments(editor.content), 1);
    ASSERT_EQ(compiler.PlaySegments(editor.content, 0), kCompileDone);
    EXPECT_EQ(editor.content, "sa {F} +-,, ri");
    // PlaySegments() puts the dash into the stored segment as well, which SplitSegments() had cut
    // before. Without it ",, ri" would be one rest phrase, in which ri plays nothing.
    EXPECT_EQ(compiler.segments().segText[1], " +-,, ri-");
    ASSERT_EQ(compiler.CompileSegment(1), kCompileDone);
    // The rest carries the mark; ri still sounds after it.
    EXPECT_EQ(values(data->blkDataStart[1], 4), (std::vector<int>{147, 150, 1024, 151}));
}

TEST_F(PlayRangeTest, FailingSegmentSelectsInTheEditor) {
    std::string tooMany;
    for (int k = 0; k < 21; ++k) {
        tooMany += "ri";
    }
    std::string playText = "sa {V} " + tooMany;
    editor.content = "x " + playText;
    ASSERT_EQ(compiler.SplitSegments(playText), 1);
    compiler.PlaySegments(playText, 2);
    EXPECT_EQ(compiler.CompileSegment(1), kCompileFailed);
    // 2 for "x " and 7 for "sa {V} ". The segment itself begins one earlier, with a blank that the
    // selection skips; its 21 swaras of two letters make the length of 42.
    EXPECT_EQ(editor.start, 2 + 7); // the first "r" of the segment
    EXPECT_EQ(editor.length, 42);
}

TEST_F(PlayRangeTest, InlineChangesShown) {
    tempoBox.visible = false;
    compiler.ShowInlineChanges("sa {t40 m15} ri");
    EXPECT_EQ(tempoBox.value, "40");
    EXPECT_TRUE(tempoBox.visible);
    // The number 15 is turned into one variant for each of the seven swaras, and melaStr spells
    // the same digits.
    EXPECT_EQ(controls.shown, (std::array<int, 7>{0, 1, 2, 1, 0, 1, 2}));
    EXPECT_EQ(melam.melaStr, "0121012");
    EXPECT_EQ(labels.number, "15");
    EXPECT_EQ(labels.status, "Melam  15");
}

TEST_F(PlayRangeTest, InlineChangesIgnored) {
    // A group inside square brackets, a tempo of 0 or 100, a melam of 0 or 73 and a mark outside
    // curly brackets all leave the controls as they were.
    const char* texts[] = {"[{t40 m15}] sa", "{t100 m73}", "ma {t0}", "{m0}", "m15 {x}"};
    for (const char* text : texts) {
        // Set again for each text, so that a change let through by one case does not make the
        // later ones fail too.
        tempoBox.value = "32";
        tempoBox.visible = false;
        labels.number = "29";
        compiler.ShowInlineChanges(text);
        EXPECT_EQ(tempoBox.value, "32") << text;
        EXPECT_FALSE(tempoBox.visible) << text;
        EXPECT_EQ(labels.number, "29") << text;
    }
}

} // namespace
} // namespace melodra::compiler::testing
