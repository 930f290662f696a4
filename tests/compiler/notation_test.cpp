#include "compiler_fixture.h"

#include <algorithm>

namespace melodra::compiler::testing {
namespace {

using Entry = melodra::testing::FakeMessages::Entry;

std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) {
        text += piece;
    }
    return text;
}

class NotationTest : public CompilerTest {
  protected:
    // Thaalam markers may only stand at the start of a block.
    void expectMarkersOnlyAtBlockStarts() {
        std::vector<int> starts(data->blkDataStart.begin(),
                                data->blkDataStart.begin() + data->blks + 1);
        for (int i = 0; i < data->dataLen; ++i) {
            if (data->tdata[i] == kPlusMark || data->tdata[i] == kDollarMark) {
                EXPECT_NE(std::find(starts.begin(), starts.end(), i), starts.end())
                    << "marker at " << i;
            }
        }
    }
};

TEST_F(NotationTest, PhrasesIntoOneBlock) {
    ASSERT_EQ(compile("sa ri ga ma - pa da ni Sa -"), kCompileDone);
    EXPECT_EQ(data->blks, 0);
    EXPECT_EQ(data->dataLen, 26);
    EXPECT_EQ(data->tdata[0], 154);
    EXPECT_EQ(data->tdata[13], 154);
    EXPECT_EQ(values(26, 3), (std::vector<int>{149, 139, 139}));
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(NotationTest, BarEndsTheBlock) {
    ASSERT_EQ(compile("sa ri ga ma | pa da ni Sa -"), kCompileDone);
    EXPECT_EQ(data->blks, 1);
    EXPECT_EQ(data->blkTextStart[1], 14); // just after the bar
    EXPECT_EQ(data->blkDataStart[1], 14);
    EXPECT_EQ(data->tdata[13], kBlockEnd);
    EXPECT_EQ(data->tdata[14], 154);
}

TEST_F(NotationTest, BlocksCutByLength) {
    // Each phrase lasts 2048 ticks: three fit into 6400, five into 10400.
    const std::string phrase = "sa ri ga ma - ";
    const struct {
        int blkMaxDur;
        int phrasesInFirstBlock;
    } cases[] = {{400, 3}, {650, 5}};
    for (const auto& c : cases) {
        data->blkMaxDur = c.blkMaxDur;
        ASSERT_EQ(compile(repeat(phrase, 8)), kCompileDone);
        EXPECT_EQ(data->blks, 8 / c.phrasesInFirstBlock - (8 % c.phrasesInFirstBlock ? 0 : 1))
            << c.blkMaxDur;
        EXPECT_EQ(data->blkDataStart[1], 13 * c.phrasesInFirstBlock + 1) << c.blkMaxDur;
        EXPECT_EQ(data->blkTextStart[1], 14 * c.phrasesInFirstBlock + 1) << c.blkMaxDur;
    }
}

TEST_F(NotationTest, ThaalamMarksStartBlocks) {
    const struct {
        const char* text;
        int blocks;
        std::vector<int> secondBlock;
    } cases[] = {
        {"+-sa ri ga ma-", 1, {147, 154}},
        {"+- sa ri ga ma-", 1, {147, 150, 0, 154}},
        {"$-,, ;-", 1, {146, 150, 2048, 149}},
        {"sa ri ga ma - $pa da ni Sa-", 1, {146, 154}},
        {"sa ri ga ma - $-pa da ni Sa-", 1, {146, 154}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(compile(c.text), kCompileDone) << c.text;
        EXPECT_EQ(data->blks, c.blocks) << c.text;
        int start = data->blkDataStart[1];
        EXPECT_EQ(values(start, static_cast<int>(c.secondBlock.size())), c.secondBlock) << c.text;
        expectMarkersOnlyAtBlockStarts();
    }
    compile("+-sa ri ga ma-");
    EXPECT_EQ(data->tdata[0], kBlockEnd); // block 0 holds no record
}

TEST_F(NotationTest, DroppedPieceKeepsItsBlockEnd) {
    const char* texts[] = {"sa ri | + ga-", "sa ri - ( $ ga-", "sa ri -  / | ga-",
                           "sa ri - 5 + ga - 5 $ ma-"};
    for (const char* text : texts) {
        ASSERT_EQ(compile(text), kCompileDone) << text;
        expectMarkersOnlyAtBlockStarts();
    }
    compile("sa ri | + ga-");
    EXPECT_EQ(data->blks, 2);
    EXPECT_EQ(values(data->blkDataStart[2], 2), (std::vector<int>{147, 151}));
}

TEST_F(NotationTest, IgnoredTextAndPieces) {
    // Bracketed text never cuts or plays; rests before a swara are a phrase of their own.
    ASSERT_EQ(compile("sa [ri - | ga [ma]] ri-"), kCompileDone);
    EXPECT_EQ(data->blks, 0);
    EXPECT_EQ(data->tdata[0], 152);
    ASSERT_EQ(compile(",, sa ri-"), kCompileDone);
    EXPECT_EQ(values(0, 3), (std::vector<int>{150, 1024, 152}));
    ASSERT_EQ(compile("sa ri ,, ga-"), kCompileDone);
    EXPECT_EQ(data->tdata[0], 153);
}

TEST_F(NotationTest, OpenIgnoredTextKeepsTheNotesBeforeIt) {
    ASSERT_EQ(compile("pa - sa ri [lyrics - ga-"), kCompileDone);
    EXPECT_EQ(data->tdata[0], 151);
    EXPECT_EQ(data->tdata[4], 152);
    EXPECT_EQ(data->dataLen, 4 + 7);
}

TEST_F(NotationTest, TooManyNotesSelectsThePhrase) {
    std::string text = repeat("sa ", 27) + "sa";
    editor.content = "xy" + text;
    ASSERT_EQ(compile(text + "-", 2), kCompileFailed);
    ASSERT_EQ(messages.entries.size(), 1U);
    EXPECT_EQ(messages.entries[0],
              (Entry{text + "\r\n Phrase exceeds 20 notes - split suitably", "MELODRA", {}}));
    EXPECT_EQ(editor.start, 2);
    EXPECT_EQ(editor.length, static_cast<int>(text.size()));
}

TEST_F(NotationTest, TooLongAPhrase) {
    const std::string kOneTick = "(((((((((da)))))))))";
    const std::string kLongest =
        "sa" + std::string(13, ';') + " (((ri))) (((((ga))))) ((((((ma)))))) pa^ " + kOneTick;
    // 32 ";" after a note overflowed a 16-bit length into a negative one.
    const struct {
        std::string text;
        std::string phrase; // as the message shows it
        int status;
    } cases[] = {{"sa" + std::string(13, ';'), "", kCompileDone},
                 // 27 units, then 64 + 16 + 8 ticks, a touch (which adds no tick) and a note
                 // of 1: the longest phrase.
                 {kLongest, "", kCompileDone},
                 {kLongest + " da^", "", kCompileDone},
                 {kLongest + " " + kOneTick, kLongest + " " + kOneTick, kCompileFailed},
                 {"sa" + std::string(14, ';'), "sa" + std::string(14, ';'), kCompileFailed},
                 {"sa" + std::string(32, ';'), "sa" + std::string(32, ';'), kCompileFailed},
                 {"$-" + std::string(14, ';'), "$" + std::string(14, ';'), kCompileFailed}};
    for (const auto& c : cases) {
        messages.entries.clear();
        EXPECT_EQ(compile("- " + c.text + "-"), c.status) << c.text;
        if (c.status == kCompileFailed) {
            EXPECT_EQ(messages.entries,
                      (std::vector<Entry>{
                          {c.phrase + "\r\nPhrase duration exceeds maximum - split suitably ",
                           "MELODRA",
                           {}}}))
                << c.text;
            EXPECT_EQ(editor.start + editor.length, static_cast<int>(c.text.size()) + 2);
        }
    }
}

TEST_F(NotationTest, PrefixShowsInTheMessage) {
    ASSERT_EQ(compile("+-sa" + std::string(30, ',') + "-"), kCompileFailed);
    EXPECT_EQ(messages.texts().at(0).substr(0, 5), "+sa,,");
}

TEST_F(NotationTest, StopEndsTheCompile) {
    int calls = 0;
    pendingEvents = [&] {
        if (++calls == 10) {
            compiler.requestStop();
        }
    };
    EXPECT_EQ(compile(repeat("sa ri ga ma - ", 50)), kCompileStopped);
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(NotationTest, EventsRunOncePerCharacter) {
    int calls = 0;
    pendingEvents = [&] { ++calls; };
    compile("sa ri-");
    EXPECT_EQ(calls, 6);
}

TEST_F(NotationTest, BlockLimitByLength) {
    // Every phrase is longer than a block may be, so each starts a new one.
    data->blkMaxDur = 400;
    ASSERT_EQ(compile(repeat("sa;;;;;; - ", 1205)), kCompileDone);
    EXPECT_EQ(data->blks, 1200);
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{"Total number of blocks exceeds maximum", std::nullopt, {}}}));
    EXPECT_EQ(data->tdata[data->dataLen - 1], kBlockEnd);
    EXPECT_EQ(data->blkDataStart[1200], data->dataLen - 5);
}

TEST_F(NotationTest, BlockLimitByBars) {
    ASSERT_EQ(compile(repeat("sa | ", 1205) + "-"), kCompileDone);
    EXPECT_EQ(data->blks, 1201);
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{"Number of blocks exceeds maximum", std::nullopt, {}}}));
}

TEST_F(NotationTest, DataLimit) {
    // Twenty-note phrases take 62 values each, each in a block of its own.
    const std::string phrase = repeat("sa ", 20) + "- ";
    ASSERT_EQ(compile(repeat(phrase, 400)), kCompileDone);
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{"Total data exceeds maximum permitted", "MELODRA", {}}}));
    EXPECT_LE(data->dataLen, kDataLimit);
    EXPECT_EQ(values(data->dataLen, 2), (std::vector<int>{kBlockEnd, kDataEnd}));
    EXPECT_EQ(data->tdata[data->dataLen - 1], kBlockEnd); // after the last whole record
}

TEST_F(NotationTest, DataLimitWithBars) {
    // Data nearly full, then bars alone: the block ends never run past the data's end.
    const std::string phrase = repeat("sa ", 20) + "- ";
    ASSERT_EQ(compile(repeat(phrase, 322) + repeat("|", 2000) + "-"), kCompileDone);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Total data exceeds maximum permitted"});
    EXPECT_LE(data->dataLen, kDataLimit + 1);
}

TEST_F(NotationTest, TempoFromTheBox) {
    const struct {
        const char* tempo;
        int steady;
        const char* shown;
    } cases[] = {{"32", 512, "32"},  {"40", 640, "40"},    {"0", 320, "20"},
                 {"abc", 320, "20"}, {"150", 1600, "100"}, {"12.5", 200, "12.5"}};
    for (const auto& c : cases) {
        tempoBox.value = c.tempo;
        compile("sa-");
        EXPECT_EQ(data->tdata[3], c.steady) << c.tempo;
        EXPECT_EQ(tempoBox.value, c.shown) << c.tempo;
    }
}

TEST_F(NotationTest, ChangeGroups) {
    int prathiMa = pitchOf(2, 10);
    int suddhaMa = pitchOf(1, 10);
    // The change holds for the whole phrase it stands in.
    compile("sa ri {m65} ga ma - pa-");
    EXPECT_EQ(data->tdata[2 + 9], prathiMa);
    EXPECT_EQ(melam.number, 65);
    EXPECT_EQ(melam.melaStr, "0222022");
    EXPECT_EQ(labels.number, "");

    melam = {};
    compile("sa ri ga ma - {m65} pa-");
    EXPECT_EQ(data->tdata[2 + 9], suddhaMa);

    melam = {};
    compile("{t40 m15} sa-");
    EXPECT_EQ(tempoBox.value, "40");
    EXPECT_FALSE(tempoBox.visible);
    EXPECT_EQ(melam.number, 15);
    EXPECT_EQ(melam.swVar, (std::array<int, 7>{0, 1, 2, 1, 0, 1, 2}));
    EXPECT_EQ(data->tdata[3], 640);
    EXPECT_FALSE(compiler.tempoChangeOpen());

    // The highest tempo and melam still hold.
    melam = {};
    compile("{t100 m72} sa-");
    EXPECT_EQ(tempoBox.value, "100");
    EXPECT_EQ(melam.number, 72);
    EXPECT_EQ(melam.melaStr, "0322032");
    EXPECT_EQ(data->tdata[3], 1600);
}

TEST_F(NotationTest, ChangeGroupsOutOfRange) {
    tempoBox.value = "32";
    compile("{t0 m73} sa - {T 101} ri - {M0}-");
    EXPECT_EQ(melam.number, 29);
    EXPECT_EQ(labels.number, "");
    EXPECT_EQ(tempoBox.value, "32");
    EXPECT_FALSE(tempoBox.visible);
    EXPECT_EQ(data->tdata[3], 512);
}

TEST_F(NotationTest, OpenGroupAtTheEnd) {
    compile("sa {t40-");
    EXPECT_TRUE(compiler.tempoChangeOpen());
    EXPECT_EQ(tempoBox.value, "32");
    EXPECT_EQ(data->tdata[0], 151);
    compile("sa-");
    EXPECT_FALSE(compiler.tempoChangeOpen());
}

TEST_F(NotationTest, StateBetweenCompiles) {
    // Brackets do not carry into the next compile; a pending slide and loudness do.
    compile("(sa-");
    compile("/-");
    compile("7-");
    compile("sa-");
    EXPECT_EQ(values(0, 3), (std::vector<int>{152, 700, 4361}));
    EXPECT_EQ(data->tdata[6], 272);
}

TEST_F(NotationTest, TwoCompilersShareNothing) {
    PlayData otherData;
    scale::MelamState otherMelam;
    int otherInstru = 3;
    Compiler other(ScaleRefs{otherMelam, pitch, otherInstru, veenaTone}, otherData);
    compile("/ 7 (-");
    other.CompileNotation("sa-", input());
    EXPECT_EQ(otherData.tdata[0], 151);
    EXPECT_EQ(otherData.tdata[1], 0);
    EXPECT_EQ(otherData.tdata[3], 512);
}

} // namespace
} // namespace melodra::compiler::testing
