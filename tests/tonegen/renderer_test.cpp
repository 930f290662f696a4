#include "fixtures.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace tonegen::testing {
namespace {

// Makes the output name its band: 100 is band 0, 600 is band 5.
int hundredPerBand(int band, int) {
    return 100 * (band + 1);
}
int thousand(int, int) {
    return 1000;
}
// Stage 1 is 1323 so that its fade-in from 0 is easy to read: sample 1000 comes out as 1000, which
// fits a ramp of one unit per sample.
int veenaStages(int, int stage) {
    constexpr int values[] = {0, 1323, 2000, 3000, 4000, 5000};
    return values[stage];
}
int threeStages(int, int stage) {
    constexpr int values[] = {100, 1000, 5000};
    return values[stage];
}

// With zeros as the drone, mixing adds nothing and a test can compare the tone alone.
std::vector<int16_t> silentDrone() {
    return std::vector<int16_t>(600, 0);
}

class Renderer : public ::testing::Test {
  protected:
    // Loads waveforms whose value depends only on band and stage, so pitch and phase cannot affect
    // the output. The instrument number goes to both the load and the render, which must agree. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void loadConstant(int stages, int (*value)(int, int), int32_t instru) {
        ASSERT_EQ(fixture.load(tableBytes(static_cast<uint16_t>(stages),
                                          constantWaveforms(stages, 8, value)),
                               silentDrone(), instru),
                  TONEGEN_OK);
        render.instru = instru;
    }

    // One note of the given ticks, tone word 0, followed by the block end.
    static std::vector<int32_t> note(int32_t ticks, int32_t pitch = 2616) {
        // 151 announces a phrase of one note, and 149 closes the block. Pitch is in tenths of a
        // hertz, so 2616 is 261.6 Hz. Ticks run at 1600 a second: 160 ticks at 11025 samples a
        // second are 1102.5 samples.
        return {151, 0, pitch, ticks, 149};
    }

    Fixture fixture;
    Render render{fixture};
};

TEST_F(Renderer, BlockOfOnlyTheEndGivesNothing) {
    loadConstant(5, thousand, kPureFlute);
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
    ASSERT_EQ(fixture.load(tableBytes(5, constantWaveforms(5, 8, thousand)), drone, kPureFlute),
              TONEGEN_OK);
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
    loadConstant(5, hundredPerBand, kPureFlute);
    // Each render restarts the tick clock, so every one lasts 1102 samples.
    render.restart = 1;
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
        EXPECT_EQ(render.out[1046], c.sample) << c.toneWord << " (the fade starts after it)";
    }
}

TEST_F(Renderer, StagesCrossFadeAndVeenaNotesDieAfterFourSeconds) {
    loadConstant(6, veenaStages, 0);
    ASSERT_EQ(render.outBytes, 200000);
    // Capacity counts samples. The default of 200000 bytes holds 100000 samples of 16 bits.
    render.setCapacity(60000);
    ASSERT_EQ(render(note(8000)), 55125);
    // The last stage begins at 4 * 11025 = 44100. Its level is reached on exactly that sample and
    // the note is silent from the next one on, although the phrase lasts five seconds.
    EXPECT_EQ(sampsttbl[5], 44100);
    EXPECT_EQ(render.out[0], 0);
    EXPECT_EQ(render.out[1000], 1000);
    EXPECT_EQ(render.out[5000], 1323 + 332);
    EXPECT_EQ(render.out[30000], 4000 + 289);
    EXPECT_EQ(render.out[44100], 5000);
    EXPECT_EQ(render.out[44101], 0);
    EXPECT_EQ(render.out[55124], 0);
}

// Flute 1's breath comes from a generator seeded by the phrase's start tick: a phrase sounds
// the same rendered after a rest or on its own from that tick, and another tick breathes
// differently. Flute 2 has none.
TEST_F(Renderer, FluteBreathFollowsOnlyThePhrasesStartTick) {
    loadConstant(5, thousand, kFlute1);
    render.restart = 1;
    const std::vector<int32_t> afterRest = {150, 1600, 152, 0, 2616, 800, 80, 3924, 800, 149};
    int32_t n = render(afterRest);
    ASSERT_EQ(n, 11025 + 11025 * 1680 / 1600);
    std::vector<int16_t> phrase(render.out.begin() + 11025, render.out.begin() + n);
    const std::vector<int32_t> alone = {152, 0, 2616, 800, 80, 3924, 800, 149};
    render.restart = 0;
    for (int64_t tick : {int64_t{1600}, int64_t{3200}}) {
        abstick = tick;
        ASSERT_EQ(render(alone), static_cast<int32_t>(phrase.size()));
        std::vector<int16_t> again(render.out.begin(), render.out.begin() + phrase.size());
        EXPECT_EQ(again == phrase, tick == 1600) << tick;
    }
    // Without the breath the constant table gives its constant between the onset and the end.
    loadConstant(5, thousand, kPureFlute);
    abstick = 3200;
    render(alone);
    EXPECT_EQ(render.out[2000], 1000);
    loadConstant(5, thousand, kFlute1);
    abstick = 3200;
    render(alone);
    EXPECT_NE(render.out[2000], 1000);
}

TEST_F(Renderer, FluteNotesSoundToTheEnd) {
    loadConstant(5, thousand, kPureFlute);
    render.setCapacity(60000);
    ASSERT_EQ(render(note(8000)), 55125);
    EXPECT_TRUE(std::all_of(render.out.begin(), render.out.begin() + 55070,
                            [](int16_t s) { return s == 1000; }));
    for (int p = 55070; p < 55125; ++p) {
        ASSERT_EQ(render.out[p], 1000 * (55124 - p) / 55) << "the phrase fades out at " << p;
    }
    EXPECT_EQ(sampsttbl[4], 55125);
    EXPECT_EQ(sampsttbl[3], 55125 - 1102);
}

// A veena phrase followed by a rest: the wave is not cut mid-way, the phrase fades out over its
// last 55 samples down to 0 on its last one.
TEST_F(Renderer, PhraseFadesOutToSilenceBeforeARest) {
    loadConstant(6, thousand, 0);
    ASSERT_EQ(render({151, 0, 2616, 160, 150, 160, 149}), 1102 + 1103);
    EXPECT_EQ(render.out[1046], 1000);
    for (int p = 1047; p < 1102; ++p) {
        ASSERT_EQ(render.out[p], 1000 * (1101 - p) / 55) << p;
        ASSERT_LE(render.out[p], render.out[p - 1]) << p;
    }
    EXPECT_EQ(render.out[1101], 0);
    EXPECT_TRUE(std::all_of(render.out.begin() + 1102, render.out.begin() + 2205,
                            [](int16_t s) { return s == 0; }));
    ASSERT_EQ(render({151, 0, 2616, 5, 149}), 34);
    int64_t risen = int64_t{1000} * 20 * 20 * (3 * 44 - 2 * 20) / (44 * 44 * 44);
    EXPECT_EQ(render.out[20], risen * 13 / 34) << "a phrase under 55 samples fades over all";
    EXPECT_EQ(render.out[33], 0);
}

// A pluck rises from 0 over 4 ms (44 samples) as a smoothstep, so it never clicks; a flute
// note starts as its table does.
TEST_F(Renderer, PluckedNotesRiseFromSilence) {
    loadConstant(6, thousand, 0);
    ASSERT_EQ(render(note(1600)), 11025);
    for (int p = 0; p < 44; ++p) {
        ASSERT_EQ(render.out[p], 1000 * p * p * (132 - 2 * p) / (44 * 44 * 44)) << p;
    }
    EXPECT_EQ(render.out[0], 0);
    EXPECT_LE(render.out[2] - render.out[1], 33) << "no step above 0.001 of the note in 3 samples";
    EXPECT_EQ(render.out[44], 1000);
    loadConstant(5, thousand, kPureFlute);
    ASSERT_EQ(render(note(1600)), 11025);
    EXPECT_EQ(render.out[0], 1000);
}

int fadingVeena(int, int stage) {
    return stage < 5 ? 1000 : 0;
}

// The stages fall below -40 dB of the pluck at 24255 + 19845 x 99 / 100 + 1 = 43902 samples: a
// note that starts from there on is plucked again and sounds its own 4 s; one that starts
// earlier rings on from the first pluck.
TEST_F(Renderer, NotesAfterTheStringDiedAwayArePluckedAgain) {
    loadConstant(6, fadingVeena, 0);
    render.restart = 1;
    render.setCapacity(120000);
    ASSERT_EQ(render({152, 0, 2616, 7200, 80, 2616, 8000, 149}), 11025 * 15280 / 1600);
    EXPECT_EQ(render.out[49611], 0) << "the first pluck has died away";
    EXPECT_EQ(render.out[49612], 0) << "the second rises from silence";
    EXPECT_EQ(render.out[49612 + 22], 1000 * 22 * 22 * (132 - 44) / (44 * 44 * 44));
    EXPECT_EQ(render.out[49612 + 44], 1000);
    EXPECT_EQ(render.out[49612 + 24255], 1000) << "its stages count from its own pluck";
    ASSERT_EQ(render({152, 0, 2616, 4778, 80, 2616, 1600, 149}), 11025 * 6458 / 1600);
    EXPECT_GT(render.out[32922], 0);
    EXPECT_EQ(render.out[32923], render.out[32922]) << "not plucked again before 43902";
}

// Flute phrases under 0.3 s scale their stage points with the phrase, so they rise and fall
// smoothly: with the steady tone at full scale, no change of more than 0.15 of it within 1 ms.
TEST_F(Renderer, ShortFlutePhrasesRiseAndFallSmoothly) {
    static constexpr int steady = 29204;
    loadConstant(
        5,
        [](int, int stage) {
            return stage == 0 || stage == 4 ? 0 : stage == 3 ? steady * 9 / 10 : steady;
        },
        kPureFlute);
    render.restart = 1;
    for (int32_t ticks : {80, 160, 320, 479, 480}) {
        SCOPED_TRACE(ticks);
        int32_t n = render(note(ticks));
        ASSERT_EQ(n, 11025 * ticks / 1600);
        for (int i = 0; i + 1 < 5; ++i) {
            EXPECT_LE(sampsttbl[i], sampsttbl[i + 1]) << i;
        }
        int peakAt = static_cast<int>(std::max_element(render.out.begin(), render.out.begin() + n) -
                                      render.out.begin());
        EXPECT_GE(render.out[peakAt], steady * 9 / 10);
        for (int p = 0; p + 1 < n; ++p) {
            ASSERT_TRUE(p < peakAt ? render.out[p] <= render.out[p + 1]
                                   : render.out[p] >= render.out[p + 1])
                << p;
        }
        for (int p = 0; p + 11 < n; ++p) {
            ASSERT_LE(std::abs(render.out[p + 11] - render.out[p]), 0.15 * 32767) << p;
        }
        EXPECT_EQ(render.out[n - 1], 0);
    }
    render(note(80));
    EXPECT_EQ(std::vector<int32_t>(sampsttbl, sampsttbl + 5),
              (std::vector<int32_t>{0, 91, 91, 367, 551}));
}

// Ten minutes of third-speed phrases (128-tick notes with 80-tick glides, a rest after every
// four), block by block as the players render them: every phrase starts within a sample of its
// tick position, so the notes keep to the beat grid.
TEST_F(Renderer, PhrasesKeepToTheirTicksThroughTenMinutes) {
    loadConstant(5, thousand, kPureFlute);
    std::vector<int32_t> block;
    for (int unit = 0; unit < 10; ++unit) {
        block.insert(block.end(),
                     {154, 0, 2616, 48, 80, 2936, 48, 80, 3296, 48, 80, 3492, 128, 150, 128});
    }
    block.push_back(149);
    constexpr int64_t unitTicks = 640;
    render.restart = 1;
    int64_t rendered = 0;
    int phrases = 0;
    int16_t previous = 0;
    double worst = 0.0;
    for (int b = 0; b < 150; ++b) {
        int32_t samples = render(block);
        ASSERT_GT(samples, 0);
        render.restart = 0;
        for (int32_t i = 0; i < samples; ++i) {
            if (previous == 0 && render.out[i] != 0) {
                double due = 11025.0 * static_cast<double>(unitTicks * phrases) / 1600.0;
                worst = std::max(worst, std::abs(static_cast<double>(rendered + i) - due));
                ++phrases;
            }
            previous = render.out[i];
        }
        rendered += samples;
    }
    EXPECT_EQ(phrases, 1500);
    EXPECT_LE(worst, 1.0);
    EXPECT_EQ(rendered, 11025 * 600);
    EXPECT_EQ(abstick, 960000);
}

TEST_F(Renderer, VeenaTableWithFewerStagesStillSounds) {
    loadConstant(2, thousand, 0);
    ASSERT_EQ(render(note(1600)), 11025);
    EXPECT_EQ(render.out[44], 1000);
    EXPECT_EQ(render.out[10969], 1000);
    EXPECT_EQ(render.out[11024], 0) << "the phrase fades out";
}

TEST_F(Renderer, NoCrossFadeAcrossAZeroDistance) {
    loadConstant(3, threeStages, kPureFlute);
    ASSERT_EQ(render(note(480)), 3307);
    EXPECT_EQ(sampstdif[1], 0);
    EXPECT_EQ(render.out[300], 100 + 900 * 300 / 551);
    EXPECT_EQ(render.out[551], 1000);
    EXPECT_EQ(render.out[3251], 1000);
}

TEST_F(Renderer, PeriodOfZeroRendersOnlyTheDrone) {
    std::vector<Waveform> waveforms = constantWaveforms(5, 8, thousand);
    waveforms[0] = Waveform(5, std::vector<int16_t>());
    ASSERT_EQ(fixture.load(tableBytes(5, waveforms), std::vector<int16_t>(600, 1000), kPureFlute),
              TONEGEN_OK);
    render.srstr = 10;
    ASSERT_EQ(render(note(160)), 1102);
    EXPECT_TRUE(std::all_of(render.out.begin(), render.out.begin() + 1102,
                            [](int16_t s) { return s == 500; }));
}

TEST_F(Renderer, ZeroTickGlideGoesStraightToTheNextNote) {
    ASSERT_EQ(fixture.load(tableBytes(2, rampWaveforms(2, 8)), silentDrone(), kPureFlute),
              TONEGEN_OK);
    render.rate = 8000;
    ASSERT_EQ(render({152, 0, 10000, 2, 0, 20000, 2, 149}), 20);
    std::vector<int16_t> expected = {100, 200, 300, 400, 500, 600, 700, 0,   100, 200,
                                     400, 600, 0,   200, 400, 600, 0,   200, 400, 600};
    // A phrase of 20 samples fades out over all of them.
    for (int p = 0; p < 20; ++p) {
        expected[p] = static_cast<int16_t>(expected[p] * (19 - p) / 20);
    }
    EXPECT_EQ(std::vector<int16_t>(render.out.begin(), render.out.begin() + 20), expected);
}

TEST_F(Renderer, GlideStepsThePitchEvenlyToTheNextNote) {
    ASSERT_EQ(fixture.load(tableBytes(2, rampWaveforms(2, 8)), silentDrone(), kPureFlute),
              TONEGEN_OK);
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
        if (p >= 384 - 55) {
            expected = expected * (383 - p) / 55; // the phrase's fade
        }
        ASSERT_EQ(render.out[p], expected) << p;
    }
}

TEST_F(Renderer, PhaseStaysPreciseThroughALongPhrase) {
    ASSERT_EQ(fixture.load(tableBytes(2, rampWaveforms(2, 8)), silentDrone(), kPureFlute),
              TONEGEN_OK);
    render.setCapacity(100100);
    ASSERT_EQ(render(note(14513, 3000)), 100003);
    double increment = static_cast<double>(3000.0f * 8.0f / 11025.0f / 10.0f);
    int worst = 0;
    for (int p = 99000; p < 100003 - 55; ++p) {
        double phase = std::fmod((p + 1) * increment, 8.0);
        int c0 = static_cast<int>(phase);
        int ideal = static_cast<int>(100 * c0 + ((c0 + 1) % 8 * 100 - 100 * c0) * (phase - c0));
        worst = std::max(worst, std::abs(render.out[p] - ideal));
    }
    EXPECT_LE(worst, 3);
}

// The phrases of a block are stepped ahead of their turn, several at once; each must sound
// as it does alone in a block of its own. The block reads ahead past rests, skips and unknown
// codes, over more phrases than are stepped at once (and then two), past a phrase too long for
// that and one whose pitch lies below 0.
TEST_F(Renderer, PhrasesOfABlockSoundAsEachAloneInItsBlock) {
    ASSERT_EQ(fixture.load(tableBytes(2, rampWaveforms(2, 8)), silentDrone(), 3), TONEGEN_OK);
    std::vector<std::vector<int32_t>> records = {
        {150, 37, 148, 153, 0, 2616, 100, 30, 2936, 77, 41, 3296, 90},
        {100, 5, 151, 205, 5000, 333},
        {152, 0, -3000, 50, 20, 2616, 50},
        {152, 0, 2616, 6000, 10, 2900, 6000},
    };
    for (int k = 0; k < 10; ++k) {
        records.push_back({150, 3 * k, 152, 100 * k, 2000 + 211 * k, 40 + 7 * k, 13 * k,
                           4000 - 150 * k, 61 + 5 * k});
    }
    std::vector<int32_t> whole;
    for (const std::vector<int32_t>& record : records) {
        whole.insert(whole.end(), record.begin(), record.end());
    }
    whole.push_back(149);
    render.setCapacity(200000);
    int32_t samples = render(whole);
    std::vector<int16_t> together(render.out.begin(), render.out.begin() + samples);
    abstick = 0;
    absampos = 0;
    std::vector<int16_t> alone;
    for (std::vector<int32_t> record : records) {
        record.push_back(149);
        int32_t count = render(record);
        ASSERT_GT(count, 0);
        alone.insert(alone.end(), render.out.begin(), render.out.begin() + count);
    }
    ASSERT_EQ(samples, 104103);
    EXPECT_EQ(together, alone);
}

TEST_F(Renderer, FullBufferEndsTheCallMidPhrase) {
    loadConstant(5, thousand, kPureFlute);
    render.setCapacity(100);
    render.delays = {10};
    render.strengths = {0.0f};
    tailbuf[0] = 77;
    EXPECT_EQ(render({151, 0, 2616, 160, 149, 150, 16, 149}), 100);
    EXPECT_EQ(render.out[99], 1000);
    EXPECT_EQ(tailbuf[0], 77) << "no tail is taken from a block cut short";
    EXPECT_EQ(render({150, 1600, 149}), 100);
    EXPECT_EQ(render({151, 0, 2616, 14, 149}), 96);
    EXPECT_EQ(tailbuf[0], render.out[86]) << "the tail holds the block's last 10 samples";
    EXPECT_EQ(tailbuf[0], 1000 * 9 / 55);
    render.outBytes = 0;
    EXPECT_EQ(render({150, 1600, 149}), 0);
}

TEST_F(Renderer, RefusesArgumentsItCannotWorkWith) {
    loadConstant(5, thousand, kPureFlute);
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
    loadConstant(5, thousand, kPureFlute);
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
