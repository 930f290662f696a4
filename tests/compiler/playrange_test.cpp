#include "compiler_fixture.h"

namespace melodra::compiler::testing {
namespace {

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
    ASSERT_EQ(compiler.SplitSegments("sa ri {F} ga ma"), 1);
    const Segments& s = compiler.segments();
    EXPECT_EQ(s.segText[0], "sa ri -");
    EXPECT_EQ(s.segText[1], " ga ma-");
    EXPECT_EQ(s.segInstr[0], 0);
    EXPECT_EQ(s.segInstr[1], 3);
    EXPECT_EQ(s.segOffset[0], 1);
    EXPECT_EQ(s.segOffset[1], 10);

    ASSERT_EQ(compiler.SplitSegments("sa {m15} ri {f} ga {V} ma {vF} pa"), 3);
    EXPECT_EQ(s.segText[0], "sa {m15} ri -");
    EXPECT_EQ(s.segText[1], " ga -");
    EXPECT_EQ(s.segText[2], " ma -");
    EXPECT_EQ(s.segText[3], " pa-");
    EXPECT_EQ((std::vector<int>{s.segInstr[1], s.segInstr[2], s.segInstr[3]}),
              (std::vector<int>{3, 0, 3}));
    EXPECT_EQ((std::vector<int>{s.segOffset[1], s.segOffset[2], s.segOffset[3]}),
              (std::vector<int>{16, 23, 31}));
    EXPECT_TRUE(s.warning.empty());
}

TEST_F(PlayRangeTest, BraceErrorsPlayOneSegment) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {{"sa } ri {F} ga", kBraceOrder},
                 {"sa {F ga", kBraceOrder},
                 {"sa {m1} ri {F ga", kNoClosingBrace}};
    for (const auto& c : cases) {
        EXPECT_EQ(compiler.SplitSegments(c.text), 0) << c.text;
        EXPECT_EQ(compiler.segments().warning, c.message) << c.text;
    }
    EXPECT_EQ(compiler.SplitSegments("sa } ri"), 0);
}

TEST_F(PlayRangeTest, AfterABraceErrorEverythingPlaysOnOneInstrument) {
    const std::string text = "sa } ri {F} ga";
    ASSERT_EQ(compiler.SplitSegments(text), 0);
    compiler.PreparePlay(text, 0);
    ASSERT_EQ(show(compiler.PlayWhole(input())), kCompileDone);
    EXPECT_EQ(data->tdata[0], 153); // the group changes nothing in the phrase
    EXPECT_EQ(instru, 0);
    EXPECT_EQ(compiler.segments().warning, kBraceOrder);
    EXPECT_TRUE(messages.entries.empty());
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

TEST_F(PlayRangeTest, PreparedPlayDashesTheMarks) {
    PreparedPlay prepared = compiler.PreparePlay("$pa +ri", 5);
    EXPECT_EQ(prepared.dashedText, "$-pa +-ri");
    EXPECT_EQ(prepared.inserted, 2);
    EXPECT_EQ(compiler.compiledText(), "$-pa +-ri-");
    EXPECT_EQ(data->blkMaxDur, 650);
    EXPECT_EQ(compiler.PreparePlay("sa ri", 0).inserted, 0);
    EXPECT_EQ(data->blkMaxDur, 400);
}

TEST_F(PlayRangeTest, PlayWholeClosesTheData) {
    compiler.PreparePlay("+sa ri ga ma", 0);
    CompileResult result = compiler.PlayWhole(input());
    ASSERT_EQ(result.status, kCompileDone);
    EXPECT_EQ(result.data, data.get());
    EXPECT_EQ(data->blks, 1);
    EXPECT_EQ(data->tdata[0], kBlockEnd);
    EXPECT_EQ(values(1, 2), (std::vector<int>{147, 154}));
    int end = data->dataLen;
    EXPECT_EQ(values(end, 3), (std::vector<int>{149, 139, 139}));
    EXPECT_EQ(data->blkDataStart[2], end + 1);
    EXPECT_EQ(data->blkTextStart[2], 14);
}

TEST_F(PlayRangeTest, FailingPhraseIsRangedInTheEditor) {
    std::string tooMany(28 * 3, ' ');
    for (int k = 0; k < 28; ++k) {
        tooMany[3 * k] = 's';
        tooMany[3 * k + 1] = 'a';
    }
    compiler.PreparePlay(tooMany, 2);
    CompileResult result = compiler.PlayWhole(input());
    EXPECT_EQ(result.status, kCompileFailed);
    EXPECT_EQ(result.failing, (TextRange{2, 28 * 3})); // the piece up to the dash appended
    ASSERT_TRUE(result.message);
    EXPECT_EQ(result.message->title, "MELODRA");

    // Stop during a compile ends it; the next play puts the stop flag down again.
    pendingEvents = [this] { compiler.requestStop(); };
    compiler.PreparePlay("sa ri", 0);
    EXPECT_EQ(compiler.PlayWhole(input()).status, kCompileStopped);
    pendingEvents = nullptr;
    compiler.PreparePlay("sa ri", 0);
    EXPECT_EQ(compiler.PlayWhole(input()).status, kCompileDone);
}

TEST_F(PlayRangeTest, WithoutProgressHookNothingRunsBetweenCharacters) {
    int calls = 0;
    pendingEvents = [&] { ++calls; };
    compiler.PreparePlay("sa ri ga", 0);
    CompileInput quiet = input();
    quiet.progress = nullptr;
    ASSERT_EQ(compiler.PlayWhole(quiet).status, kCompileDone);
    EXPECT_EQ(data->tdata[0], 153);
    EXPECT_EQ(calls, 0);
}

TEST_F(PlayRangeTest, SegmentsCompileOneByOne) {
    std::string playText = "sa ri {F} ga ma";
    ASSERT_EQ(compiler.SplitSegments(playText), 1);
    compiler.PreparePlay(playText, 3);
    compiler.SplitPlaySegments();

    ASSERT_EQ(show(compiler.CompileSegment(0, input())), kCompileDone);
    EXPECT_EQ(instru, 0);
    EXPECT_EQ(compiler.compiledText(), "sa ri -");
    EXPECT_EQ(compiler.segmentShift(), 0);
    EXPECT_EQ(data->tdata[0], 152);

    scale::SetSruthiRatio(pitch, pitch.srIdx, 3); // as the caller does for the segment
    ASSERT_EQ(show(compiler.CompileSegment(1, input())), kCompileDone);
    EXPECT_EQ(instru, 3);
    EXPECT_EQ(compiler.compiledText(), " ga ma-");
    EXPECT_EQ(compiler.segmentShift(), 10);
    EXPECT_EQ(data->blks, 0);
    EXPECT_EQ(values(0, 1), std::vector<int>{152});
    EXPECT_EQ(values(data->dataLen, 3), (std::vector<int>{149, 139, 139}));
    EXPECT_EQ(compiler.CompileSegment(2, input()).status, kCompileFailed);
}

TEST_F(PlayRangeTest, SegmentsKeepTheMarkDashes) {
    std::string text = "sa {F} +,, ri";
    ASSERT_EQ(compiler.SplitSegments(text), 1);
    EXPECT_EQ(compiler.PreparePlay(text, 0).dashedText, "sa {F} +-,, ri");
    compiler.SplitPlaySegments();
    EXPECT_EQ(compiler.segments().segText[1], " +-,, ri-");
    ASSERT_EQ(compiler.CompileSegment(1, input()).status, kCompileDone);
    // The rest carries the mark; ri still sounds after it.
    EXPECT_EQ(values(data->blkDataStart[1], 4), (std::vector<int>{147, 150, 1024, 151}));
}

TEST_F(PlayRangeTest, FailingSegmentIsRangedInTheEditor) {
    std::string tooMany;
    for (int k = 0; k < 21; ++k) {
        tooMany += "ri";
    }
    std::string playText = "sa {V} " + tooMany;
    ASSERT_EQ(compiler.SplitSegments(playText), 1);
    compiler.PreparePlay(playText, 2);
    compiler.SplitPlaySegments();
    CompileResult result = compiler.CompileSegment(1, input());
    EXPECT_EQ(result.status, kCompileFailed);
    EXPECT_EQ(result.failing, (TextRange{2 + 7, 42})); // from the first "r" of the segment
}

TEST(InlineChangesOfTest, TempoAndMelamOfABlock) {
    InlineChanges changes = InlineChangesOf("sa {t40 m15} ri");
    EXPECT_EQ(changes.tempoText, "40");
    EXPECT_EQ(changes.tempoVisible, true);
    EXPECT_EQ(changes.melam, 15);
    const char* ignored[] = {"[{t40 m15}] sa", "{t100 m73}", "ma {t0}", "{m0}", "m15 {x}"};
    for (const char* text : ignored) {
        InlineChanges none = InlineChangesOf(text);
        EXPECT_FALSE(none.tempoText) << text;
        EXPECT_FALSE(none.tempoVisible) << text;
        EXPECT_FALSE(none.melam) << text;
    }
}

} // namespace
} // namespace melodra::compiler::testing
