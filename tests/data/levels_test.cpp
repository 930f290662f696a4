#include "pitches.h"
#include "render.h"
#include "sounddata.h"
#include "soundfiles.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace melodra::data::test {
namespace {

double rmsOf(const std::vector<int>& x, int from, int to) {
    double sum = 0.0;
    for (int n = from; n < to; ++n) {
        sum += double(x[n]) * x[n];
    }
    return std::sqrt(sum / (to - from));
}

double dB(double ratio) {
    return 20.0 * std::log10(ratio);
}

// Every waveform of an instrument peaks alike (its bands sound alike), and none above -1 dBFS.
TEST(SoundDataLevels, EveryWaveformOfAnInstrumentPeaksAlikeBelowMinusOneDbfs) {
    for (const Instrument& in : instruments()) {
        SCOPED_TRACE(in.file);
        Table t = readTable(in.file, in.waveforms);
        std::vector<int> peaks;
        for (const auto& stages : t.waves) {
            int peak = 0;
            for (const auto& row : stages) {
                for (int16_t s : row) {
                    peak = std::max(peak, std::abs(int(s)));
                }
            }
            peaks.push_back(peak);
        }
        auto [lowest, highest] = std::minmax_element(peaks.begin(), peaks.end());
        EXPECT_LE(dB(double(*highest) / *lowest), 0.5);
        EXPECT_LE(dB(*highest / 32768.0), -1.0);
    }
}

// One render of a sustained Flute 1 note with the drone at volume 5 (the players pass twice the
// volume for a flute), and the same render with the drone muted: the difference is what the
// drone adds. Measured over the note's steady part.
struct FluteMix {
    double fluteRms;
    double droneRms;
    int flutePeak;
};

FluteMix fluteMix(const char* droneFile, int pitch) {
    int band = waveformOf(3, 0, pitch);
    int ticks = int(readWave(droneFile).samples.size() * 1600 / kRate);
    auto mixed = renderNote("flm16.tbn", droneFile, 3, band, pitch, ticks, 10);
    auto alone = renderNote("flm16.tbn", droneFile, 3, band, pitch, ticks, 10, true);
    std::vector<int> dronePart(mixed.samples.size());
    std::vector<int> note(alone.samples.begin(), alone.samples.end());
    for (size_t n = 0; n < dronePart.size(); ++n) {
        dronePart[n] = mixed.samples[n] - alone.samples[n];
    }
    int from = alone.stagePoints[1];
    int to = alone.stagePoints[2];
    int peak = 0;
    for (int n = from; n < to; ++n) {
        peak = std::max(peak, std::abs(note[n]));
    }
    return {rmsOf(note, from, to), rmsOf(dronePart, from, to), peak};
}

TEST(SoundDataLevels, DroneAtVolumeFiveSitsSixToTwelveDbBelowAMiddleOctaveFlute) {
    int checked = 0;
    for (Note note : allNotes(3, 0)) {
        if (note.octave != 1) {
            continue;
        }
        FluteMix mix = fluteMix(droneFile(note.srIdx), note.pitch);
        double below = dB(mix.fluteRms / mix.droneRms);
        EXPECT_GE(below, 6.0) << droneFile(note.srIdx) << " pitch " << note.pitch;
        EXPECT_LE(below, 12.0) << droneFile(note.srIdx) << " pitch " << note.pitch;
        ++checked;
    }
    EXPECT_GT(checked, 300);
}

// A stroke at the default beat volume 6 (the players add each sample / 10 x 6 to the mix): its
// peak tops the flute's, its attack (the first 200 samples) is within 4 dB of the whole flute
// and drone mix and at least 6 dB above the drone.
TEST(SoundDataLevels, BeatStrokesAtVolumeSixStandOutOverFluteAndDrone) {
    auto beats = fileBytes(kBeatFile);
    ASSERT_EQ(beats.size(), 84044U);
    for (int srIdx = -3; srIdx <= 10; ++srIdx) {
        SCOPED_TRACE(srIdx);
        FluteMix mix = fluteMix(droneFile(srIdx), srMulOf(srIdx)); // middle Sa
        std::vector<int> stroke;
        for (int n = 0; n < 200; ++n) {
            stroke.push_back(s16(beats, size_t(strokeOffset(srIdx) + 2 * n)) / 10 * 6);
        }
        int strokePeak = 0;
        for (int s : stroke) {
            strokePeak = std::max(strokePeak, std::abs(s));
        }
        double attack = rmsOf(stroke, 0, 200);
        double mixRms = std::hypot(mix.fluteRms, mix.droneRms);
        EXPECT_GT(strokePeak, mix.flutePeak);
        EXPECT_GE(dB(attack / mixRms), -4.0);
        EXPECT_GE(dB(attack / mix.droneRms), 6.0);
    }
}

constexpr int kFlute1 = 3;
constexpr int kPureFlute = 4; // the flute stages without the breath

// Flute 1's note less the same table played without the breath: the breath alone.
std::vector<int> breathOf(int pitch, int ticks) {
    NoteRender breathing = renderNote("flm16.tbn", "sr2e.wav", kFlute1, 1, pitch, ticks, 0);
    NoteRender pure = renderNote("flm16.tbn", "sr2e.wav", kPureFlute, 1, pitch, ticks, 0);
    EXPECT_EQ(breathing.samples.size(), pure.samples.size());
    std::vector<int> breath(pure.samples.size());
    for (size_t n = 0; n < breath.size(); ++n) {
        breath[n] = breathing.samples[n] - pure.samples[n];
    }
    return breath;
}

// A soft noise that swells to -20 dB of the steady tone as the note starts and settles to
// -35 dB under it.
TEST(FluteBreath, SwellsAtTheOnsetAndSettlesUnderTheTone) {
    for (int pitch : {2616, 3924, 5232}) {
        SCOPED_TRACE(pitch);
        NoteRender pure = renderNote("flm16.tbn", "sr2e.wav", kPureFlute, 1, pitch, 3200, 0);
        std::vector<int> tone(pure.samples.begin(), pure.samples.end());
        std::vector<int> breath = breathOf(pitch, 3200);
        double steady = rmsOf(tone, kRate / 2, 3 * kRate / 2);
        EXPECT_NEAR(dB(rmsOf(breath, 55, 275) / steady), -20.0, 2.5);
        EXPECT_NEAR(dB(rmsOf(breath, kRate / 2, 3 * kRate / 2) / steady), -35.0, 2.5);
    }
}

// Kept to the band a breath sounds in: little of it near the top of the band, where a
// one-sample difference is largest, nor near 0 Hz.
TEST(FluteBreath, IsBandLimited) {
    std::vector<int> breath = breathOf(2616, 3200);
    std::vector<int> difference(breath.size(), 0);
    std::vector<int> sum(breath.size(), 0);
    for (size_t n = 1; n < breath.size(); ++n) {
        difference[n] = breath[n] - breath[n - 1];
        sum[n] = breath[n] + breath[n - 1];
    }
    int from = kRate / 2;
    int to = 3 * kRate / 2;
    // White noise has the two equal; a breath between 200 Hz and 2 kHz has far less change
    // from sample to sample than sum, and no standing offset.
    EXPECT_LT(rmsOf(difference, from, to), 0.8 * rmsOf(sum, from, to));
    double mean = 0.0;
    for (int n = from; n < to; ++n) {
        mean += breath[n];
    }
    EXPECT_LT(std::abs(mean / (to - from)), 0.1 * rmsOf(breath, from, to));
}

} // namespace
} // namespace melodra::data::test
