#include "melodra/contour/contour.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace melodra::contour {
namespace {

constexpr int kRate = 11025;

compiler::PlayData playData(std::initializer_list<std::initializer_list<int>> blocks) {
    compiler::PlayData data;
    int at = 0;
    int b = 0;
    for (const auto& block : blocks) {
        data.blkDataStart[static_cast<std::size_t>(b++)] = at;
        for (int value : block) {
            data.tdata[static_cast<std::size_t>(at++)] = value;
        }
        data.tdata[static_cast<std::size_t>(at++)] = compiler::kBlockEnd;
    }
    data.tdata[static_cast<std::size_t>(at++)] = compiler::kDataEnd;
    data.dataLen = at;
    data.blks = b - 1;
    return data;
}

TEST(Contour, RestsPhrasesAndGlidesFollowTheRunningClock) {
    // A rest of 100 ticks, then sa (2616) held 512 ticks gliding over 64 ticks to ri (2943)
    // held 512 ticks, in a second block after a "+" marker.
    compiler::PlayData data = playData({{150, 100}, {147, 152, 905, 2616, 512, 64, 2943, 512}});
    Contour c = contourOf(data, kRate);
    ASSERT_EQ(c.segments.size(), 4U);
    auto at = [](std::int64_t ticks) { return kRate * ticks / 1600; };
    EXPECT_EQ(c.segments[0].kind, SegmentKind::Rest);
    EXPECT_EQ(c.segments[0].end, at(100));
    EXPECT_EQ(c.segments[1].start, at(100));
    EXPECT_EQ(c.segments[1].end, at(612));
    EXPECT_EQ(c.segments[2].kind, SegmentKind::Glide);
    EXPECT_EQ(c.segments[2].end, at(676));
    EXPECT_EQ(c.segments[3].end, at(1188));
    EXPECT_EQ(c.segments[3].block, 1);
    EXPECT_EQ(c.phraseStarts, (std::vector<std::int64_t>{at(100)}));
    EXPECT_EQ(c.blockStarts, (std::vector<std::int64_t>{0, at(100), at(1188)}));
    EXPECT_EQ(c.length, at(1188));

    EXPECT_FALSE(pitchAt(c, 10).has_value());
    EXPECT_DOUBLE_EQ(*pitchAt(c, at(100)), 261.6);
    EXPECT_DOUBLE_EQ(*pitchAt(c, c.segments[2].end - 1), 294.3); // the glide arrives
    EXPECT_GT(*pitchAt(c, c.segments[2].start), 261.6);
    EXPECT_FALSE(pitchAt(c, c.length).has_value());
}

TEST(Contour, ManyShortSegmentsDoNotDriftFromTheTickGrid) {
    // Third-speed notes of 512 / 3 ticks would lose a sample each if rounded one by one.
    std::initializer_list<int> phrase = {153, 905, 2616, 170, 1, 2943, 170, 1, 3270, 171};
    compiler::PlayData data = playData({phrase, phrase, phrase, phrase, phrase, phrase});
    Contour c = contourOf(data, kRate);
    EXPECT_EQ(c.length, kRate * 6 * 513 / 1600);
    for (std::size_t p = 0; p < c.phraseStarts.size(); ++p) {
        EXPECT_EQ(c.phraseStarts[p], kRate * static_cast<std::int64_t>(p) * 513 / 1600);
    }
}

TEST(Contour, ABlockStopsWhereItFillsTheBuffer) {
    // 20 s of one note: the renderer keeps 100000 samples of it and goes on with the next block.
    compiler::PlayData data = playData({{151, 905, 2616, 32000}, {150, 1600}});
    Contour c = contourOf(data, kRate);
    ASSERT_EQ(c.segments.size(), 2U);
    EXPECT_EQ(c.segments[0].end, 100000);
    EXPECT_EQ(c.blockStarts[1], 100000);
    EXPECT_EQ(c.length, 100000 + kRate);
}

TEST(Contour, CentsAboveSa) {
    EXPECT_DOUBLE_EQ(centsAbove(261.6, 261.6), 0.0);
    EXPECT_NEAR(centsAbove(523.2, 261.6), 1200.0, 1e-9);
    EXPECT_NEAR(centsAbove(294.3, 261.6), 203.9, 0.1); // a natural chathusruthi ri
}

} // namespace
} // namespace melodra::contour
