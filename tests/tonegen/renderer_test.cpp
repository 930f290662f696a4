#include "fixtures.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace tonegen::testing {
namespace {

int hundredPerBand(int band, int) {
    return 100 * (band + 1);
}
int thousand(int, int) {
    return 1000;
}
int veenaStages(int, int stage) {
    constexpr int values[] = {0, 1323, 2000, 3000, 4000, 5000};
    return values[stage];
}
int threeStages(int, int stage) {
    constexpr int values[] = {100, 1000, 5000};
    return values[stage];
}

std::vector<int16_t> silentDrone() {
    return std::vector<int16_t>(600, 0);
}

class Renderer : public ::testing::Test {
  protected:
    void loadConstant(int stages, int (*value)(int, int), int32_t instru) {
        ASSERT_EQ(fixture.load(tableBytes(static_cast<uint16_t>(stages),
                                          constantWaveforms(stages, 8, value)),
                               silentDrone(), instru),
                  TONEGEN_OK);
        render.instru = instru;
    }

    // One note of the given ticks, tone word 0, followed by the block end.
    static std::vector<int32_t> note(int32_t ticks, int32_t pitch = 2616) {
        return {151, 0, pitch, ticks, 149};
    }

    Fixture fixture;
    Render render{fixture};
};

TEST_F(Renderer, BlockOfOnlyTheEndGivesNothing) {
    loadConstant(5, thousand, 3);
    EXPECT_EQ(render({149}), 0);
    EXPECT_EQ(render({148, 148, 149}), 0);
    EXPECT_EQ(render({139}), TONEGEN_END_OF_DATA);
    EXPECT_EQ(render({150, 16, 139}), TONEGEN_END_OF_DATA);
}

TEST_F(Renderer, RestOfOneSecondIsExactlyTheDrone) {
    std::vector<int16_t> drone(1000);
    for (int i = 0; i < 1000; ++i) {
        drone[i] = static_cast<int16_t>(7 * i - 3000);
    }
    ASSERT_EQ(fixture.load(tableBytes(5, constantWaveforms(5, 8, thousand)), drone, 3), TONEGEN_OK);
    render.srstr = 10;
    ASSERT_EQ(render({150, 1600, 149}), 11025);
    for (int i = 0; i < 11025; ++i) {
        ASSERT_EQ(render.out[i], (7 * (i % 1000) - 3000) * 10 / 20) << i;
    }
    EXPECT_EQ(srcnt, 25);
    ASSERT_EQ(render({150, 16, 149}), 110);
    EXPECT_EQ(render.out[0], (7 * 25 - 3000) / 2) << "the drone runs on across blocks";
}

TEST_F(Renderer, ToneWordChoosesBandAndLevel) {
    loadConstant(5, hundredPerBand, 3);
    struct Case {
        int32_t toneWord;
        int32_t result;
        int16_t sample;
    };
    for (Case c :
         {Case{0, 1102, 100}, Case{1105, 1102, 600}, Case{905, 1102, 600}, Case{305, 1102, 200},
          Case{10, 1102, 1100}, Case{11, -110, 0}, Case{99, -990, 0}, Case{-5, -50, 0}}) {
        EXPECT_EQ(render({151, c.toneWord, 2616, 160, 149}), c.result) << c.toneWord;
        EXPECT_EQ(render.out[0], c.sample) << c.toneWord;
        EXPECT_EQ(render.out[1101], c.sample) << c.toneWord;
    }
}

TEST_F(Renderer, StagesCrossFadeAndVeenaNotesDieAfterFourSeconds) {
    loadConstant(6, veenaStages, 0);
    ASSERT_EQ(render.outBytes, 200000);
    render.setCapacity(60000);
    ASSERT_EQ(render(note(8000)), 55125);
    EXPECT_EQ(sampsttbl[5], 44100);
    EXPECT_EQ(render.out[0], 0);
    EXPECT_EQ(render.out[1000], 1000);
    EXPECT_EQ(render.out[5000], 1323 + 332);
    EXPECT_EQ(render.out[30000], 4000 + 289);
    EXPECT_EQ(render.out[44100], 5000);
    EXPECT_EQ(render.out[44101], 0);
    EXPECT_EQ(render.out[55124], 0);
}

TEST_F(Renderer, FluteNotesSoundToTheEnd) {
    loadConstant(5, thousand, 3);
    render.setCapacity(60000);
    ASSERT_EQ(render(note(8000)), 55125);
    EXPECT_TRUE(std::all_of(render.out.begin(), render.out.begin() + 55125,
                            [](int16_t s) { return s == 1000; }));
    EXPECT_EQ(sampsttbl[4], 55125);
    EXPECT_EQ(sampsttbl[3], 55125 - 1102);
}

TEST_F(Renderer, VeenaTableWithFewerStagesStillSounds) {
    loadConstant(2, thousand, 0);
    ASSERT_EQ(render(note(1600)), 11025);
    EXPECT_EQ(render.out[0], 1000);
    EXPECT_EQ(render.out[11024], 1000);
}

TEST_F(Renderer, NoCrossFadeAcrossAZeroDistance) {
    loadConstant(3, threeStages, 3);
    ASSERT_EQ(render(note(480)), 3307);
    EXPECT_EQ(sampstdif[1], 0);
    EXPECT_EQ(render.out[300], 100 + 900 * 300 / 551);
    EXPECT_EQ(render.out[551], 1000);
    EXPECT_EQ(render.out[3306], 1000);
}

TEST_F(Renderer, PeriodOfZeroRendersOnlyTheDrone) {
    std::vector<Waveform> waveforms = constantWaveforms(5, 8, thousand);
    waveforms[0] = Waveform(5, std::vector<int16_t>());
    ASSERT_EQ(fixture.load(tableBytes(5, waveforms), std::vector<int16_t>(600, 1000), 3),
              TONEGEN_OK);
    render.srstr = 10;
    ASSERT_EQ(render(note(160)), 1102);
    EXPECT_TRUE(std::all_of(render.out.begin(), render.out.begin() + 1102,
                            [](int16_t s) { return s == 500; }));
}

TEST_F(Renderer, ZeroTickGlideGoesStraightToTheNextNote) {
    ASSERT_EQ(fixture.load(tableBytes(2, rampWaveforms(2, 8)), silentDrone(), 3), TONEGEN_OK);
    render.rate = 8000;
    ASSERT_EQ(render({152, 0, 10000, 2, 0, 20000, 2, 149}), 20);
    std::vector<int16_t> expected = {100, 200, 300, 400, 500, 600, 700, 0,   100, 200,
                                     400, 600, 0,   200, 400, 600, 0,   200, 400, 600};
    EXPECT_EQ(std::vector<int16_t>(render.out.begin(), render.out.begin() + 20), expected);
}

TEST_F(Renderer, GlideStepsThePitchEvenlyToTheNextNote) {
    ASSERT_EQ(fixture.load(tableBytes(2, rampWaveforms(2, 8)), silentDrone(), 3), TONEGEN_OK);
    render.rate = 8192;
    // 128 samples at one table sample per step, a 128-step glide to two per step, 128 at two.
    ASSERT_EQ(render({152, 0, 10240, 25, 25, 20480, 25, 149}), 384);
    auto ramp = [](int c) { return 100 * (c % 8); };
    double phase = 0.0;
    for (int p = 0; p < 384; ++p) {
        double increment = p < 128 ? 1.0 : p < 256 ? 1.0 + (p - 127) / 128.0 : 2.0;
        phase += increment;
        if (phase >= 8.0) {
            phase -= 8.0;
        }
        int c0 = static_cast<int>(phase);
        double fraction = phase - c0;
        int expected = static_cast<int>(ramp(c0) + (ramp(c0 + 1) - ramp(c0)) * fraction);
        ASSERT_EQ(render.out[p], expected) << p;
    }
}

TEST_F(Renderer, PhaseStaysPreciseThroughALongPhrase) {
    ASSERT_EQ(fixture.load(tableBytes(2, rampWaveforms(2, 8)), silentDrone(), 3), TONEGEN_OK);
    render.setCapacity(100100);
    ASSERT_EQ(render(note(14513, 3000)), 100003);
    double increment = static_cast<double>(3000.0f * 8.0f / 11025.0f / 10.0f);
    int worst = 0;
    for (int p = 99000; p < 100003; ++p) {
        double phase = std::fmod((p + 1) * increment, 8.0);
        int c0 = static_cast<int>(phase);
        int ideal = static_cast<int>(100 * c0 + ((c0 + 1) % 8 * 100 - 100 * c0) * (phase - c0));
        worst = std::max(worst, std::abs(render.out[p] - ideal));
    }
    EXPECT_LE(worst, 3);
}

TEST_F(Renderer, FullBufferEndsTheCallMidPhrase) {
    loadConstant(5, thousand, 3);
    render.setCapacity(100);
    render.delays = {10};
    render.strengths = {0.0f};
    tailbuf[0] = 77;
    EXPECT_EQ(render({151, 0, 2616, 160, 149, 150, 16, 149}), 100);
    EXPECT_EQ(render.out[99], 1000);
    EXPECT_EQ(tailbuf[0], 77) << "no tail is taken from a block cut short";
    EXPECT_EQ(render({150, 1600, 149}), 100);
    EXPECT_EQ(render({151, 0, 2616, 14, 149}), 96);
    EXPECT_EQ(tailbuf[0], 1000);
    render.outBytes = 0;
    EXPECT_EQ(render({150, 1600, 149}), 0);
}

TEST_F(Renderer, RefusesArgumentsItCannotWorkWith) {
    loadConstant(5, thousand, 3);
    for (int32_t rate : {0, -11025, TONEGEN_RATE_MAX + 1}) {
        render.rate = rate;
        EXPECT_EQ(render(note(16)), TONEGEN_ERR_ARGUMENT) << rate;
    }
    render.rate = 11025;
    for (int32_t srstr : {-10, TONEGEN_DRONE_WEIGHT_MAX + 1, INT32_MAX}) {
        render.srstr = srstr;
        EXPECT_EQ(render(note(16)), TONEGEN_ERR_ARGUMENT) << srstr;
    }
    render.srstr = TONEGEN_DRONE_WEIGHT_MAX;
    EXPECT_GT(render(note(16)), 0);
}

TEST_F(Renderer, DebugMessagesFollowTheFirstCodesAndSamples) {
    loadConstant(5, thousand, 3);
    render.debugLevel = 1;
    ASSERT_EQ(render({148, 151, 0, 2616, 16, 149}), 110);
    using Message = std::pair<std::string, std::string>;
    std::vector<Message> expected = {{"code 148,datapos 0", ""},
                                     {"code 151,datapos 1", ""},
                                     {"freq[0] 2616,totdur 16", ""},
                                     {"totsamp 110", ""}};
    for (int i = 0; i <= 7; ++i) {
        expected.emplace_back(
            "samppos " + std::to_string(i) + ",val 1000,srcnt " + std::to_string(i), "");
    }
    expected.emplace_back("code 149,datapos 5", "");
    EXPECT_EQ(fixture.messages, expected);

    fixture.messages.clear();
    render.debugLevel = 5;
    EXPECT_EQ(render({148, 151, 0, 2616, 16, 149}), -30);
    EXPECT_EQ(fixture.messages.size(), 2u);
}

} // namespace
} // namespace tonegen::testing
