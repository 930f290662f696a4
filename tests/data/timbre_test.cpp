#include "pitches.h"
#include "render.h"
#include "support/loudness.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>

namespace melodra::data::test {
namespace {

constexpr int kVeena = 0;

// Power spectrum of `length` samples from `from`, Hann-windowed; bin k lies at k x rate / length.
std::vector<double> powerSpectrum(const std::vector<int16_t>& x, size_t from, size_t length) {
    std::vector<double> cosine(length);
    std::vector<double> sine(length);
    for (size_t n = 0; n < length; ++n) {
        cosine[n] = std::cos(2.0 * std::numbers::pi * double(n) / double(length));
        sine[n] = std::sin(2.0 * std::numbers::pi * double(n) / double(length));
    }
    std::vector<double> windowed(length, 0.0);
    for (size_t n = 0; n < length && from + n < x.size(); ++n) {
        windowed[n] = x[from + n] * (0.5 - 0.5 * cosine[n]);
    }
    std::vector<double> power(length / 2, 0.0);
    for (size_t k = 1; k < length / 2; ++k) {
        double re = 0.0;
        double im = 0.0;
        for (size_t n = 0; n < length; ++n) {
            size_t turn = (k * n) % length;
            re += windowed[n] * cosine[turn];
            im -= windowed[n] * sine[turn];
        }
        power[k] = re * re + im * im;
    }
    return power;
}

// What a listener measures of one plucked note: the spectral centroid and the share of the
// energy above 2 kHz over its first 100 ms, its loudness, and the centroid and the frequency of
// its strongest partial at the pluck and half a second later.
struct Pluck {
    double hz;
    double centroid;
    double highShare;
    double loudness;
    double centroidAtPluck;
    double centroidLater;
    double strongestAtPluck;
    double strongestLater;
};

double centroidOf(const std::vector<double>& power, size_t length) {
    double sum = 0.0;
    double weighted = 0.0;
    for (size_t k = 1; k < power.size(); ++k) {
        sum += power[k];
        weighted += double(k) * kRate / double(length) * power[k];
    }
    return weighted / sum;
}

double strongestHz(const std::vector<double>& power, size_t length) {
    auto top = std::max_element(power.begin(), power.end());
    return double(top - power.begin()) * kRate / double(length);
}

Pluck pluck(int veenaTone, int pitch) {
    NoteRender note = renderNote("vnm16f.tbn", "sr2e.wav", kVeena,
                                 waveformOf(kVeena, veenaTone, pitch), pitch, 3200, 0);
    const size_t early = kRate / 10;
    std::vector<double> power = powerSpectrum(note.samples, 0, early);
    double sum = 0.0;
    double high = 0.0;
    for (size_t k = 1; k < power.size(); ++k) {
        sum += power[k];
        high += double(k) * kRate / double(early) > 2000.0 ? power[k] : 0.0;
    }
    const size_t frame = 512;
    std::vector<double> atPluck = powerSpectrum(note.samples, 0, frame);
    std::vector<double> later = powerSpectrum(note.samples, kRate / 2 - frame / 2, frame);
    return {pitch / 10.0,
            centroidOf(power, early),
            high / sum,
            melodra::testing::integratedLoudness(note.samples),
            centroidOf(atPluck, frame),
            centroidOf(later, frame),
            strongestHz(atPluck, frame),
            strongestHz(later, frame)};
}

// Every distinct note of the three octaves at a drone pitch, from the lowest.
std::vector<Pluck> plucks(int srIdx, int veenaTone) {
    scale::PitchState state;
    scale::LoadNaturalScale(state);
    scale::SetSruthiRatio(state, srIdx, kVeena);
    std::set<int> pitches;
    for (int variant = 0; variant < 4; ++variant) {
        for (int entry = 0; entry < 21; ++entry) {
            if (state.freqTbl[variant][entry] != 0) {
                pitches.insert(scale::notePitch(state, variant, entry));
            }
        }
    }
    std::vector<Pluck> out;
    for (int pitch : pitches) {
        out.push_back(pluck(veenaTone, pitch));
    }
    return out;
}

struct Setting {
    int srIdx;
    int veenaTone;
};
const Setting kSettings[] = {{2, 0}, {10, 0}, {-3, 0}, {2, 1}, {2, 2}, {10, 1}};

// Across the waveforms of the tone bands a note is never much darker than a lower one, and the
// three octaves sound about equally loud.
TEST(VeenaTimbre, BrightnessAndLevelRunOnWithoutAStepOverTheThreeOctaves) {
    for (Setting setting : kSettings) {
        SCOPED_TRACE("sruthi " + std::to_string(setting.srIdx) + ", tone " +
                     std::to_string(setting.veenaTone));
        std::vector<Pluck> notes = plucks(setting.srIdx, setting.veenaTone);
        ASSERT_GE(notes.size(), 30U);
        double brightest = 0.0;
        auto [quietest, loudest] =
            std::minmax_element(notes.begin(), notes.end(), [](const Pluck& a, const Pluck& b) {
                return a.loudness < b.loudness;
            });
        EXPECT_LE(loudest->loudness - quietest->loudness, 3.0)
            << quietest->hz << " Hz against " << loudest->hz << " Hz";
        for (const Pluck& note : notes) {
            EXPECT_GE(note.centroid, 0.85 * brightest) << note.hz << " Hz";
            brightest = std::max(brightest, note.centroid);
        }
    }
}

// The pluck is bright once the notes leave the lowest waveforms (below them the interpolation
// images of brighter periods would fold back), and the buzz sweeps down over the first half
// second: the centroid falls (by a quarter or more where the pluck's partials reach far above
// the note), the strongest partial never rises.
TEST(VeenaTimbre, PluckIsBrightAndItsBuzzSweepsDown) {
    const struct {
        double fromHz, toHz, centroidFrom, centroidTo, highShareFrom, centroidFall;
    } ranges[] = {
        {240, 300, 1150, 1600, 0.06, 0.75},
        {300, 526, 1400, 2100, 0.14, 0.75},
        {526, 920, 1800, 2600, 0.40, 0.9},
    };
    int checked = 0;
    for (int srIdx : {2, 10}) {
        for (const Pluck& note : plucks(srIdx, 0)) {
            for (const auto& range : ranges) {
                if (note.hz < range.fromHz || note.hz >= range.toHz) {
                    continue;
                }
                ++checked;
                EXPECT_GE(note.centroid, range.centroidFrom) << note.hz << " Hz";
                EXPECT_LE(note.centroid, range.centroidTo) << note.hz << " Hz";
                EXPECT_GE(note.highShare, range.highShareFrom) << note.hz << " Hz";
                EXPECT_LT(note.centroidLater, range.centroidFall * note.centroidAtPluck)
                    << note.hz << " Hz";
                EXPECT_LE(note.strongestLater, note.strongestAtPluck) << note.hz << " Hz";
            }
        }
    }
    EXPECT_GT(checked, 30);
}

} // namespace
} // namespace melodra::data::test
