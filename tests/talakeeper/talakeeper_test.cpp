#include "melodra/compiler/playdata.h"
#include "melodra/talakeeper/beatgrid.h"
#include "melodra/talakeeper/talashape.h"
#include "melodra/thaalam/patterns.h"

#include <gtest/gtest.h>

namespace melodra::talakeeper {
namespace {

thaalam::ThaalamSettings talaOf(int talaIndex, int jathi, int nadai = 4) {
    thaalam::ThaalamSettings settings;
    settings.talaIndex = talaIndex;
    settings.jathi = jathi;
    settings.nadai = nadai;
    thaalam::setPattern(settings,
                        thaalam::expandPattern(thaalam::talaPatterns()[talaIndex], jathi));
    return settings;
}

std::string strokesOf(const TalaShape& shape) {
    std::string text;
    for (const Anga& anga : shape.angas) {
        if (!text.empty()) {
            text += '|';
        }
        for (Stroke s : anga.strokes) {
            text += "CFWS"[static_cast<int>(s)];
        }
    }
    return text;
}

TEST(TalaShape, EachTalaShowsItsAngasWithTheStrokesOfItsJathi) {
    struct Case {
        int tala;
        int jathi;
        const char* name;
        const char* strokes;
    };
    const Case cases[] = {
        {4, 4, "Chathusra-jathi Thriputa", "CFFF|CW|CW"},
        {4, 5, "Khanda-jathi Thriputa", "CFFFF|CW|CW"},
        {2, 4, "Chathusra-jathi Roopaka", "CW|CFFF"},
        {3, 7, "Misra-jathi Jampa", "CFFFFFF|C|CW"},
        {6, 3, "Thisra-jathi Eka", "CFF"},
        {0, 9, "Sankeerna-jathi Dhruva", "CFFFFFFFF|CW|CFFFFFFFF|CFFFFFFFF"},
        {9, 4, "Roopakam (Modern)", "C|CW"},
        // Misra Chapu counts two, rests, claps on four and six.
        {8, 7, "Misra Chapu", "WWSCSCS"},
        {7, 5, "Khanda Chapu", "CSCWS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TalaShape shape = shapeOf(talaOf(c.tala, c.jathi));
        EXPECT_EQ(shape.name, c.name);
        EXPECT_EQ(strokesOf(shape), c.strokes);
        EXPECT_EQ(shape.aksharams, talaOf(c.tala, c.jathi).patternLength);
    }
}

TEST(TalaShape, APatternThatIsNotItsTalasIsShownAsItBeats) {
    thaalam::ThaalamSettings settings = talaOf(4, 4);
    thaalam::setPattern(settings, {1, 2, 3, 7});
    TalaShape shape = shapeOf(settings);
    EXPECT_EQ(shape.name, "Beat pattern");
    EXPECT_EQ(strokesOf(shape), "CWSS");
    settings.talaIndex = 40; // out of the table, from a hand-made file
    EXPECT_EQ(strokesOf(shapeOf(settings)), "CWSS");
}

TEST(TalaShape, AnAksharamFallsInItsAnga) {
    TalaShape adi = shapeOf(talaOf(4, 4));
    const int angas[] = {0, 0, 0, 0, 1, 1, 2, 2};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(adi.angaOf(k), angas[k]) << k;
    }
}

TEST(BeatGrid, CountsFromEachRestartWithTheRenderersTruncatedOnsets) {
    // 9922.5 samples an aksharam: the onsets alternate between .0 and .5 truncated.
    BeatGrid grid({{0, 100000}, {120000, 200000}}, 9922.5F, 3, 4);
    struct Case {
        std::int64_t sample;
        bool running;
        int aksharam;
        int avartanam;
        int subBeat;
        std::int64_t onset;
    };
    const Case cases[] = {
        {0, true, 0, 1, 0, 0},
        {9921, true, 0, 1, 3, 0},
        {9922, true, 1, 1, 0, 9922},
        {19844, true, 1, 1, 3, 9922},
        {19845, true, 2, 1, 0, 19845},
        {29767, true, 0, 2, 0, 29767},
        {99999, true, 1, 4, 0, 99225},
        {100000, false, 0, 0, 0, 0}, // the beats are off until the next restart
        {120000, true, 0, 1, 0, 120000},
        {129922, true, 1, 1, 0, 129922},
        {200000, false, 0, 0, 0, 0},
        {-1, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        TalaPosition p = grid.at(c.sample);
        EXPECT_EQ(p.running, c.running);
        if (c.running) {
            EXPECT_EQ(p.aksharam, c.aksharam);
            EXPECT_EQ(p.avartanam, c.avartanam);
            EXPECT_EQ(p.subBeat, c.subBeat);
            EXPECT_EQ(p.onset, c.onset);
        }
    }
}

TEST(BeatGrid, StaysOnTheOnsetsAfterHoursOfBeats) {
    BeatGrid grid({{0, INT64_MAX}}, 7717.5F, 8, 7);
    std::int64_t k = 5'000'000;
    std::int64_t onset = grid.onsetAfterRestart(k);
    EXPECT_EQ(onset, 38'587'500'000);
    EXPECT_EQ(grid.at(onset).aksharam, static_cast<int>(k % 8));
    EXPECT_EQ(grid.at(onset - 1).aksharam, static_cast<int>((k - 1) % 8));
    EXPECT_EQ(grid.at(onset - 1).subBeat, 6);
}

// Three blocks of rests, the second begun by "$", looped: with Auto thaalam the beats run in the
// first block of the first pass, from the "$" to the end of the second, through the third pass's
// first block and so on; the clock runs on across the loop where no "$" restarts it.
TEST(BeatGrid, ALoopsRepeatRunsOnWithTheBeatSwitchOfThePassBefore) {
    compiler::PlayData data;
    const int values[] = {150, 12800, 149, 146, 150, 12800, 149, 150, 12800, 149, 139};
    std::copy(std::begin(values), std::end(values), data.tdata.begin());
    data.blkDataStart[1] = 3;
    data.blkDataStart[2] = 7;
    data.blks = 2;
    thaalam::ThaalamSettings beats = talaOf(4, 4);
    thaalam::setThaalamType(beats, thaalam::ThaalamType::Auto);
    constexpr std::int64_t kBlock = 88200; // 12800 ticks
    BeatGrid grid({}, 14112.0F, 8, 4);
    const thaalam::BeatSwitch* loopFrom = nullptr;
    contour::Contour pass;
    for (int repeat = 0; repeat < 3; ++repeat) {
        pass = contour::contourOf(data, 11025, beats, loopFrom);
        ASSERT_EQ(pass.length, 3 * kBlock);
        grid.appendPass(pass.beatRuns, repeat * pass.length);
        loopFrom = &pass.beatSwitchAfter;
    }
    struct Case {
        std::int64_t sample;
        bool running;
        std::int64_t onset;
    };
    const Case cases[] = {
        {kBlock - 1, true, 6 * 14112},
        {kBlock, false, 0},
        {4 * kBlock - 1, false, 0},
        {4 * kBlock, true, 4 * kBlock},                  // the "$" of the second pass restarts
        {6 * kBlock + 5, true, 4 * kBlock + 12 * 14112}, // and the clock runs into the third
        {7 * kBlock, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        TalaPosition p = grid.at(c.sample);
        EXPECT_EQ(p.running, c.running);
        if (c.running) {
            EXPECT_EQ(p.onset, c.onset);
        }
    }
    // The aksharams drawn over the first two passes: the count starts again at the "$".
    std::vector<std::pair<int, std::int64_t>> drawn;
    for (const TalaPosition& p : grid.aksharamsBetween(5 * 14112, 4 * kBlock + 2 * 14112)) {
        drawn.emplace_back(p.aksharam, p.onset);
    }
    const std::vector<std::pair<int, std::int64_t>> expected{
        {5, 5 * 14112},
        {6, 6 * 14112},
        {0, 4 * kBlock},
        {1, 4 * kBlock + 14112},
    };
    EXPECT_EQ(drawn, expected);
    // Manual thaalam: one run through every pass.
    thaalam::setThaalamType(beats, thaalam::ThaalamType::Manual);
    contour::Contour first = contour::contourOf(data, 11025, beats);
    contour::Contour second = contour::contourOf(data, 11025, beats, &first.beatSwitchAfter);
    ASSERT_EQ(first.beatRuns.size(), 1U);
    ASSERT_EQ(second.beatRuns.size(), 1U);
    EXPECT_TRUE(second.beatRuns[0].continued);
    EXPECT_EQ(second.beatRuns[0].end, 3 * kBlock);
}

} // namespace
} // namespace melodra::talakeeper
