#include "compiler_fixture.h"
#include "melodra/common/numbers.h"
#include "melodra/compiler/gamakam.h"

namespace melodra::compiler::testing {
namespace {

class PhraseTest : public CompilerTest {
  protected:
    PhraseCompiler& phrases() { return compiler.phrases(); }

    // n has to be the number of notes just compiled; it cuts off whatever room the array has
    // beyond them.
    std::vector<int> steady(int n) {
        const auto& d = phrases().notes().nDur;
        return {d.begin(), d.begin() + n};
    }
    std::vector<int> glides(int n) {
        const auto& g = phrases().notes().nGlide;
        return {g.begin(), g.begin() + n};
    }
    // Cut at the record's own length, so that comparing with a vector also checks how many values
    // were written.
    std::vector<int> record() {
        const PhraseRecord& r = phrases().record();
        return {r.values.begin(), r.values.begin() + r.length};
    }
};

TEST(StripPhraseTest, RemovesIgnoredTextAndBlanks) {
    // Square brackets nest, an unclosed one drops the text up to the end, and a lone closing one
    // stays. One dash is appended even to an empty text.
    const struct {
        const char* text;
        const char* stripped;
    } cases[] = {{"sa ri", "sari-"},    {"sa [x [y] z] ri", "sari-"}, {"sa [open", "sa-"},
                 {"sa ] ri", "sa]ri-"}, {"s\ta\r\n ri", "sari-"},     {"", "-"}};
    for (const auto& c : cases) {
        EXPECT_EQ(StripPhrase(c.text), c.stripped) << c.text;
    }
}

TEST_F(PhraseTest, StepsGlidesAndDurations) {
    const struct {
        const char* text;
        std::vector<int> steady;
        std::vector<int> glides;
        int duration;
    } cases[] = {
        {"sa ri ga", {512, 432, 432}, {80, 80, 80}, 1536},
        {"saa,", {1536}, {80}, 1536},
        {"sa a", {1024}, {80}, 1024},
        {"sa [x] a", {1024}, {80}, 1024},
        {"sa.", {768}, {80}, 768},
        {"(sa ri ga ma)", {256, 176, 176, 176}, {80, 80, 80, 80}, 1024},
        {"sa%ri", {512, 511}, {1, 80}, 1024},
        {"sa/ri", {512, 352}, {160, 80}, 1024},
        {"sa//ri", {512, 272}, {240, 80}, 1024},
        {"sa\\ri", {512, 352}, {160, 80}, 1024},
        {"sa ri^ ga", {511, 0, 432}, {1, 80, 80}, 1024},
        {"ga , ri^ ga ri^ ga , ,", {1023, 0, 431, 0, 1456}, {1, 80, 1, 80, 80}, 3072},
        {"ri^ ga", {0, 432}, {80, 80}, 512},
        {"sa%ri^ ga", {511, 0, 432}, {1, 80, 80}, 1024},
        {"(((((((sa)))))))ri^ga", {3, 0, 432}, {1, 80, 80}, 516},
        {"sa///////ri", {512, 0}, {512, 80}, 1024},
    };
    for (const auto& c : cases) {
        PhraseResult result = phrases().CompilePhrase(c.text);
        int n = static_cast<int>(c.steady.size());
        EXPECT_EQ(result.count, n) << c.text;
        EXPECT_EQ(steady(n), c.steady) << c.text;
        EXPECT_EQ(glides(n), c.glides) << c.text;
        EXPECT_EQ(result.duration, c.duration) << c.text;
        EXPECT_EQ(phrases().state.speedDiv, 1) << c.text;
    }
}

TEST_F(PhraseTest, NoteRecordLayout) {
    phrases().CompilePhrase("sa ri ga");
    int sa = pitchOf(0, 7), ri = pitchOf(2, 8), ga = pitchOf(2, 9);
    EXPECT_EQ(sa, 5233);
    EXPECT_EQ(record(), (std::vector<int>{153, 1, sa, 512, 80, ri, 432, 80, ga, 432}))
        << "ga reaches the flute's band 1";

    phrases().CompilePhrase("+sa");
    EXPECT_EQ(record(), (std::vector<int>{147, 151, 0, sa, 512}));
    phrases().CompilePhrase("$+sa");
    EXPECT_EQ(record(), (std::vector<int>{147, 151, 0, sa, 512}));
    phrases().CompilePhrase("$sa");
    EXPECT_EQ(record(), (std::vector<int>{146, 151, 0, sa, 512}));
}

TEST_F(PhraseTest, RestsAndEmptyPhrases) {
    // A phrase that opens with a rest is stored as 150 and one total: ",, ;" gives 512 + 512 +
    // 1024 = 2048, and "(,.)" at double speed gives 256 + 128 = 384. A lone plus still writes a
    // rest of 0, while a lone bracket, a lone slash or unknown words leave the record empty. The
    // count is 1 in all these cases.
    const struct {
        const char* text;
        std::vector<int> record;
        int duration;
    } cases[] = {
        {",, ;", {150, 2048}, 2048},
        {",sa ri", {150, 512}, 512}, // the swaras of a rest phrase play nothing
        {"(,.)", {150, 384}, 384},
        {"$,,", {146, 150, 1024}, 1024},
        {"+", {147, 150, 0}, 0},
        {"(", {}, 0},
        {"/", {}, 0},
        {"so ti", {}, 0},
    };
    for (const auto& c : cases) {
        // The case "(" leaves the divisor doubled, which would carry into the cases after it.
        phrases().state.speedDiv = 1;
        PhraseResult result = phrases().CompilePhrase(c.text);
        EXPECT_EQ(result.count, 1) << c.text;
        EXPECT_EQ(result.duration, c.duration) << c.text;
        EXPECT_EQ(record(), c.record) << c.text;
    }
    phrases().state.slideIn = 0;
}

TEST_F(PhraseTest, TwentyNotesAtMost) {
    std::string twenty;
    for (int k = 0; k < 20; ++k) {
        twenty += "sa ";
    }
    EXPECT_EQ(phrases().CompilePhrase(twenty).count, 20);
    // One note too many fails the whole phrase with -1; it is not shortened to twenty.
    EXPECT_EQ(phrases().CompilePhrase(twenty + "ri").count, -1);
    // A slide-in start takes an entry of its own.
    EXPECT_EQ(phrases().CompilePhrase("/" + twenty).count, -1);
}

TEST_F(PhraseTest, SlideInOnTheFlute) {
    PhraseResult result = phrases().CompilePhrase("/sa");
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(result.duration, 512);
    EXPECT_EQ(record(), (std::vector<int>{152, 0, 4361, 0, 240, 5233, 272}));
    EXPECT_EQ(phrases().state.slideIn, 0);

    phrases().CompilePhrase("\\sa");
    EXPECT_EQ(record(), (std::vector<int>{152, 1, 6280, 0, 240, 5233, 272}))
        << "the slide starts in band 1";

    // Set in a phrase without notes, the slide waits for the next phrase's first note.
    phrases().CompilePhrase("/");
    EXPECT_EQ(phrases().state.slideIn, 2);
    EXPECT_EQ(phrases().CompilePhrase("sa").count, 2);

    // Too short a note to slide: the mark is used up all the same.
    phrases().CompilePhrase("((((\\sa))))");
    EXPECT_EQ(record(), (std::vector<int>{151, 0, 5233, 32}));
    EXPECT_EQ(phrases().state.slideIn, 0);
}

TEST_F(PhraseTest, PitchMarks) {
    int ri = pitchOf(2, 8);
    // "<" multiplies by 81 / 80 and ">" by 80 / 81. Each mark rounds before the next one
    // multiplies, so the expected value for "ri<<" rounds twice as well.
    const struct {
        const char* text;
        int pitch;
    } cases[] = {
        {"ri<", static_cast<int>(roundHalfEven(ri * 81.0 / 80))},
        {"ri>", static_cast<int>(roundHalfEven(ri * 80.0 / 81))},
        {"ri<<", static_cast<int>(roundHalfEven(roundHalfEven(ri * 81.0 / 80) * 81.0 / 80))},
        {"ri*", pitchOf(1, 8)},
        {"ri<*", pitchOf(1, 8)}, // "*" replaces a comma shift
        {"ree*", pitchOf(1, 23)},
        {"sa*", pitchOf(0, 7)}, // sa has no other variant
        {"*sa", pitchOf(0, 7)}, // a mark before any note does nothing
    };
    for (const auto& c : cases) {
        phrases().CompilePhrase(c.text);
        // Index 2 is the pitch of the first note, behind the head and the tone word.
        EXPECT_EQ(record()[2], c.pitch) << c.text;
    }
}

TEST_F(PhraseTest, LoudnessDigitAndToneWord) {
    // Upper Sa on the flute lies in band 2.
    phrases().CompilePhrase("Sa");
    EXPECT_EQ(record()[1], 2);
    phrases().CompilePhrase("5 Sa");
    // The digit counts hundreds on top of the band: 5 * 100 + 2. That phrase uses it up, as the
    // plain "Sa" after it shows.
    EXPECT_EQ(record()[1], 502);
    phrases().CompilePhrase("Sa");
    EXPECT_EQ(record()[1], 2);
    // A digit in a phrase without notes waits for the next phrase with notes.
    phrases().CompilePhrase("7");
    phrases().CompilePhrase("Sa");
    EXPECT_EQ(record()[1], 702);
    phrases().CompilePhrase("0 Sa");
    EXPECT_EQ(record()[1], 2);
}

// Each call builds on the divisor that the one before left: "(" makes it 2, so sa lasts 512 / 2 =
// 256, and the ")" behind ri comes too late to lengthen ri itself.
TEST_F(PhraseTest, SpeedBracketsCarryAcrossPhrases) {
    phrases().CompilePhrase("(sa");
    EXPECT_EQ(steady(1), std::vector<int>{256});
    phrases().CompilePhrase("ri)");
    EXPECT_EQ(steady(1), std::vector<int>{256});
    phrases().CompilePhrase("ga");
    EXPECT_EQ(steady(1), std::vector<int>{512});
    phrases().CompilePhrase(")))ga");
    EXPECT_EQ(steady(1), std::vector<int>{512}); // never slower than the tempo box
}

TEST_F(PhraseTest, DeepBracketsStayBounded) {
    std::string deep(40, '(');
    PhraseResult result = phrases().CompilePhrase(deep + "sa ri");
    EXPECT_EQ(phrases().state.speedDiv, kMaxSpeedDiv);
    // Divided this far, a swara still gets 1 tick. The tick of ri goes to the glide, so its steady
    // part is 0 and the total is 1 + 1 + 0 = 2.
    EXPECT_EQ(steady(2), (std::vector<int>{1, 0}));
    EXPECT_EQ(result.duration, 2);

    // Fifteen levels, beyond a 16-bit divisor, unwind to the normal speed again.
    phrases().state.speedDiv = 1;
    phrases().CompilePhrase(std::string(15, '(') + "sa" + std::string(15, ')') + "ri");
    // Fifteen doublings make 32768. sa is held at the least length of 1, and ri is back at 512 -
    // 80 = 432, which needs a divisor that did not overflow on the way up.
    EXPECT_EQ(steady(2), (std::vector<int>{1, 432}));
}

TEST(ToneBandTest, BandsByInstrumentAndPitch) {
    // Where first and last are equal, that one pitch picks the band. For a rising pair both count:
    // 2000 to 17000 gives 2, but 6000 to 17000 gives 4.
    const struct {
        int instru, tone, first, last, band;
    } cases[] = {
        {3, 0, 21000, 21000, 0}, // above the top edge
        {3, 0, 5233, 5233, 0},   {3, 0, 5400, 5400, 1},  {3, 0, 10466, 10466, 2},
        {3, 0, 2000, 7000, 1},   {3, 0, 2000, 14000, 2}, {3, 0, 2000, 17000, 2},
        {3, 0, 6000, 14000, 2},  {3, 0, 6000, 17000, 4}, {3, 0, 7000, 17000, 4},
        {3, 0, 14000, 17000, 4}, {3, 0, 17000, 2000, 4}, // falling: band of the first
        {0, 0, 1100, 2300, 2},   {1, 0, 1600, 1700, 2},  {0, 1, 1600, 1600, 1},
        {0, 2, 800, 800, 1},     {0, 2, 1900, 1900, 4},  {2, 0, 1900, 1900, 0},
        {4, 0, 17000, 17000, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToneBand(c.instru, c.tone, c.first, c.last), c.band)
            << c.instru << " " << c.tone << " " << c.first << " " << c.last;
    }
}

struct PhraseBandCase {
    int instru, tone, first, last, highest, band;
};

void expectPhraseBands(std::initializer_list<PhraseBandCase> cases) {
    for (const PhraseBandCase& c : cases) {
        EXPECT_EQ(PhraseToneBand(c.instru, c.tone, c.first, c.last, c.highest), c.band)
            << c.instru << " " << c.tone << " " << c.first << " " << c.last << " " << c.highest;
    }
}

// A phrase plays on the band of the highest pitch it reaches, however it begins and ends.
TEST(ToneBandTest, PhraseReachingAHigherBandPlaysOnIt) {
    expectPhraseBands({
        {3, 0, 5233, 5233, 14000, 3},
        {3, 0, 5233, 17000, 17000, 4},
        {3, 0, 17000, 2000, 17000, 4},
        {3, 0, 6000, 6000, 21000, 0},
        {0, 0, 1100, 1100, 2300, 3},
        {0, 0, 1100, 2300, 2300, 3},
        {0, 2, 800, 700, 1900, 4},
        {2, 0, 1100, 1100, 2300, 0},
        {4, 0, 5233, 5233, 17000, 0},
    });
}

// The veena's band 4 is split by the highest pitch into waveforms 4..10, each made for a range
// under a minor third; every other band, and Flute 1's band 4, stays as it is.
TEST(ToneBandTest, VeenaTopBandPlaysOnTheWaveformOfItsHighestPitch) {
    expectPhraseBands({
        {0, 0, 2400, 2400, 2400, 4},  {0, 0, 2400, 2400, 2999, 4},  {0, 0, 2400, 2400, 3000, 5},
        {1, 0, 2500, 2500, 3619, 5},  {0, 0, 2500, 3700, 3700, 6},  {0, 0, 4360, 4360, 4360, 7},
        {0, 1, 3000, 3000, 5259, 7},  {0, 1, 5260, 5260, 5260, 8},  {0, 2, 1800, 1800, 6340, 9},
        {0, 0, 9160, 2400, 9160, 10}, {0, 0, 7640, 7640, 7640, 10}, {0, 0, 2400, 2400, 19999, 10},
        {0, 0, 2400, 2400, 20000, 0}, // above the top edge, as before
        {0, 0, 1100, 1100, 3000, 5},  // raised to band 4 by its highest pitch, then split
        {0, 2, 1700, 1700, 1799, 3},  {0, 1, 2000, 2990, 2999, 3},  {3, 0, 17000, 17000, 19000, 4},
        {2, 0, 5000, 5000, 5000, 0},  {4, 0, 5000, 5000, 5000, 0},
    });
}

TEST(SlideLenTest, Table) {
    // The lengths stand on both sides of each limit, such as 480 and 479, so that moving a limit
    // by one tick fails the test.
    const std::pair<int, int> cases[] = {
        {1000, 240}, {480, 240}, {479, 192}, {320, 192}, {319, 128}, {192, 128}, {191, 64},
        {128, 64},   {127, 32},  {64, 32},   {63, 16},   {33, 16},   {32, 0},    {0, 0}};
    for (auto [steady, slide] : cases) {
        EXPECT_EQ(SlideLen(steady), slide) << steady;
    }
}

TEST_F(PhraseTest, SlideChoosesTheBandFromItsStart) {
    // Middle pa on the flute (7849) is band 2; five sixths of it band 1, six fifths band 2.
    phrases().CompilePhrase("/pa");
    EXPECT_EQ(record()[1], 2) << "the slide reaches pa";
    phrases().CompilePhrase("\\pa");
    EXPECT_EQ(record()[1], 2);
}

} // namespace
} // namespace melodra::compiler::testing
