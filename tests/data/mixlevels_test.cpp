#include "melodra/thaalam/settings.h"
#include "mix.h"
#include "support/loudness.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace melodra::data::test {
namespace {

using melodra::testing::integratedLoudness;

struct Fixture {
    const char* name;
    std::string body;
};

// The same legato melody on every instrument: two phrases of gliding notes.
const std::string kLegato = "sa ri ga ma pa da ni Sa , - Sa ni da pa ma ga ri sa , |";
// The same length of rests: the drone alone.
const std::string kLegatoRests = ", , , , , , , , , - , , , , , , , , , |";

std::string times(int count, const std::string& text) {
    std::string all;
    for (int i = 0; i < count; ++i) {
        all += text;
    }
    return all;
}

// The mixes the headroom rule covers, each long enough for two main strokes at least.
const std::vector<Fixture> kLevelFixtures = {
    {"sarali at two speeds", "sa ri ga ma | pa da ni Sa | Sa ni da pa | ma ga ri sa | "
                             "(sa ri ga ma pa da ni Sa | Sa ni da pa ma ga ri sa) |"},
    {"gamakam phrase with slides",
     times(2, "/ga , ma pa/ da\\ pa ma ga , | \\Sa ni da// pa ma% ga ri sa , | ")},
    {"fast phrase of short notes", times(3, "((sa ri ga ma pa da ni Sa Sa ni da pa ma ga ri sa)) - "
                                            "((sa ga ri ma ga pa ma da pa ni da Sa)) | ")},
};

// A fast gamakam piece: slides, shakes and touch notes in third speed, each phrase plucked at
// a beat.
const Fixture kFastGamakam = {
    "fast gamakam piece",
    times(6, "((/ga ma% pa/ da\\ pa ma% ga ri^ ga ma// pa da\\ ni Sa^ ni da)) | ")};

const int kInstruments[] = {kVeena, 1, kFlute1, kFlute2};

double dB(double ratio) {
    return 20.0 * std::log10(ratio);
}

int peakIn(const std::vector<int16_t>& x, size_t from, size_t to) {
    int peak = 0;
    for (size_t n = from; n < std::min(to, x.size()); ++n) {
        peak = std::max(peak, std::abs(int(x[n])));
    }
    return peak;
}

// The meter itself: a 997 Hz sine at half of full scale reads -9.0 LUFS, as the standard's
// 0 dBFS sine reads -3.0; silence around it is gated away.
TEST(MixLevels, MeterReadsASineAsTheStandardDoes) {
    std::vector<int16_t> sine(11025 * 10);
    for (size_t n = 0; n < sine.size(); ++n) {
        sine[n] =
            int16_t(std::lround(16384.0 * std::sin(2.0 * std::numbers::pi * 997.0 * n / 11025.0)));
    }
    EXPECT_NEAR(integratedLoudness(sine), -9.03, 0.3);
    std::vector<int16_t> padded(11025 * 2, 0);
    padded.insert(padded.end(), sine.begin(), sine.end());
    EXPECT_NEAR(integratedLoudness(padded), integratedLoudness(sine), 0.15);
}

TEST(MixLevels, DryLegatoMelodyIsEquallyLoudOnEveryInstrument) {
    std::vector<double> loudness;
    for (int instru : kInstruments) {
        loudness.push_back(integratedLoudness(exportMix(kLegato, {instru, 0, false, kNoThaalam})));
        EXPECT_GT(loudness.back(), -30.0) << instru;
    }
    auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LE(*loudest - *quietest, 3.0);
}

// A veena phrase is one pluck that dies away while a flute holds its tone, so the balance is
// checked where that differs most: long notes at a slow tempo, short ones at a fast tempo.
TEST(MixLevels, DrySaraliIsEquallyLoudOnEveryInstrumentAtEveryTempoAndSpeed) {
    const std::string line = "sa ri ga ma | pa da ni Sa | Sa ni da pa | ma ga ri sa | ";
    const std::string bySpeed[] = {
        times(2, line), times(4, "(sa ri ga ma pa da ni Sa | Sa ni da pa ma ga ri sa) | "),
        times(8, "((sa ri ga ma pa da ni Sa Sa ni da pa ma ga ri sa)) | ")};
    for (int tempo : {30, 60, 90}) {
        for (int speed = 0; speed < 3; ++speed) {
            SCOPED_TRACE("tempo " + std::to_string(tempo) + ", speed " + std::to_string(speed + 1));
            std::vector<double> loudness;
            for (int instru : kInstruments) {
                loudness.push_back(integratedLoudness(
                    exportMix(bySpeed[speed], {instru, 0, false, kNoThaalam, tempo})));
            }
            auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
            EXPECT_LE(*loudest - *quietest, 3.0);
        }
    }
}

// The melody's part of the mix is the mix less the drone alone (rests of the same length: the
// drone starts from the same sample in both).
TEST(MixLevels, MelodyStandsEightDbAboveTheDroneAtVolumeFive) {
    for (int instru : kInstruments) {
        std::vector<int16_t> mixed = exportMix(kLegato, {instru, 5, false, kNoThaalam});
        std::vector<int16_t> drone = exportMix(kLegatoRests, {instru, 5, false, kNoThaalam});
        ASSERT_EQ(mixed.size(), drone.size());
        ASSERT_EQ(exportMix(kLegatoRests, {instru, 5, false, kNoThaalam}), drone)
            << "each export starts the drone afresh";
        std::vector<int16_t> melody(mixed.size());
        for (size_t n = 0; n < mixed.size(); ++n) {
            melody[n] = int16_t(mixed[n] - drone[n]);
        }
        double over = integratedLoudness(melody) - integratedLoudness(drone);
        EXPECT_GE(over, 8.0) << instru;
        EXPECT_LE(over, 13.0) << instru;
        // The drone in proportion to its volume: 9 is 20 log10(9 / 5) = 5.1 dB over 5.
        std::vector<int16_t> loud = exportMix(kLegatoRests, {instru, 9, false, kNoThaalam});
        EXPECT_NEAR(integratedLoudness(loud) - integratedLoudness(drone), 5.1, 0.1) << instru;
    }
}

// The default mix (drone 5, echo) of a sarali reads -23 to -16 LUFS on every instrument. (A
// veena phrase of long glides is one pluck dying away: it reads some dB lower for its peak.)
TEST(MixLevels, DefaultMixIsNeitherFaintNorLoud) {
    for (int instru : kInstruments) {
        for (const Fixture& fixture : {kLevelFixtures[0]}) {
            double loudness =
                integratedLoudness(exportMix(fixture.body, {instru, 5, true, kNoThaalam}));
            EXPECT_GE(loudness, -23.0) << fixture.name << ", instrument " << instru;
            EXPECT_LE(loudness, -16.0) << fixture.name << ", instrument " << instru;
        }
    }
}

// The melody never grows as the drone or the echo goes down, so that no mix reaches the clamp
// under the strokes: every drone volume, echo on or off, automatic thaalam.
TEST(MixLevels, NoMixReachesTheClamp) {
    std::vector<Fixture> fixtures = kLevelFixtures;
    fixtures.push_back(kFastGamakam);
    for (int instru : kInstruments) {
        for (const Fixture& fixture : fixtures) {
            for (int drone : {0, 2, 5, 9}) {
                for (bool echo : {true, false}) {
                    std::vector<int16_t> mix =
                        exportMix(fixture.body, {instru, drone, echo, kAutoThaalam});
                    ASSERT_FALSE(mix.empty());
                    EXPECT_EQ(std::count_if(mix.begin(), mix.end(),
                                            [](int16_t s) { return s >= 32766 || s <= -32767; }),
                              0)
                        << fixture.name << ", instrument " << instru << ", drone " << drone
                        << (echo ? ", echo" : ", no echo");
                }
            }
        }
    }
}

// The default full mix (drone 5, echo, automatic thaalam, beat volumes 6 and 3) never reaches
// the clamp, and every main stroke (beat sound 1) peaks at least 3 dB above the mix without
// beats from 50 ms before it to its end.
TEST(MixLevels, FullMixLeavesRoomForTheStrokeAboveTheMelody) {
    const thaalam::ThaalamSettings beats;
    const auto grid = size_t(thaalam::samplesPerAksharam(32, 4));
    const auto strokeLength = size_t(beats.beatSoundLengths[1]);
    for (int instru : kInstruments) {
        for (const Fixture& fixture : kLevelFixtures) {
            SCOPED_TRACE(std::string(fixture.name) + ", instrument " + std::to_string(instru));
            std::vector<int16_t> full = exportMix(fixture.body, {instru, 5, true, kAutoThaalam});
            std::vector<int16_t> plain = exportMix(fixture.body, {instru, 5, true, kNoThaalam});
            ASSERT_EQ(full.size(), plain.size());
            EXPECT_EQ(std::count_if(full.begin(), full.end(),
                                    [](int16_t s) { return s >= 32766 || s <= -32767; }),
                      0);
            std::vector<int16_t> strokes(full.size());
            for (size_t n = 0; n < full.size(); ++n) {
                strokes[n] = int16_t(full[n] - plain[n]);
            }
            // The export ends with the echo's tail (four rounds of its four taps of 827
            // samples), in which no new beat sounds.
            const size_t music = full.size() - 16 * 827;
            int checked = 0;
            for (size_t beat = 0; beat * grid < music; ++beat) {
                if (beats.beatPattern[beat % size_t(beats.patternLength)] != 1) {
                    continue;
                }
                size_t at = beat * grid;
                int stroke = peakIn(strokes, at, at + strokeLength);
                int melody = peakIn(plain, at > 551 ? at - 551 : 0, at + strokeLength);
                EXPECT_GE(dB(double(stroke) / melody), 3.0) << "beat " << beat;
                ++checked;
            }
            EXPECT_GE(checked, 2);
        }
    }
}

} // namespace
} // namespace melodra::data::test
