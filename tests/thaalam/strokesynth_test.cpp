/*
 * Renders manual strokes through the soundfont synthesizer and measures the samples that come out.
 * playStroke() builds the messages from the settings and mixes them into a silent stream block by
 * block, and rms() gives the loudness of a stretch of it. The tests need an opened synthesizer to
 * hear a stroke, except where they check that a closed or unopened one leaves the stream
 * untouched.
 */
#include "melodra/thaalam/manualbeat.h"
#include "melodra/thaalam/strokes/strokesynth.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace melodra::thaalam {
namespace {

constexpr int kBlock = 3000; // not a whole number of the synthesizer's own blocks
constexpr int kPreroll = 1000;

// Plays a stroke the way the player does: messages, then the block, then note off, and
// returns the mixed stream of a silent play.
std::vector<std::int16_t> playStroke(StrokeSynth& synth, int instrument, int blocks) {
    ThaalamSettings settings;
    setManualInstrument(settings, instrument, 0);
    setManualPitch(settings, 1, 0);
    StrokeMessages m = strokeMessages(settings);
    std::vector<std::int16_t> stream(static_cast<std::size_t>(kPreroll + blocks * kBlock));
    // Runs the synthesizer for a while with no note, so that the stroke begins at a point
    // unrelated to its internal blocks.
    synth.mix(stream.data(), kPreroll);
    for (int b = 0; b < blocks; ++b) {
        std::int16_t* block = stream.data() + kPreroll + b * kBlock;
        if (b == 0) {
            synth.shortMessage(m.programChange);
            synth.shortMessage(m.noteOn);
        }
        synth.mix(block, kBlock);
        // Note off follows the first block. Sent before the mix, it would release the note before
        // any sample of it was made; later blocks hold only the fading sound.
        if (b == 0) {
            synth.shortMessage(m.noteOff);
        }
    }
    return stream;
}

// The stretch must lie inside the stream and must not be empty, since the sum is divided by count.
double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return std::sqrt(sum / static_cast<double>(count));
}

TEST(StrokeSynth, EveryStrokeIsAudibleAndStartsOnItsBlocksFirstSample) {
    for (int instrument : {kBell, kWood, kDrum}) {
        StrokeSynth synth;
        ASSERT_TRUE(synth.open()) << synth.failure();
        std::vector<std::int16_t> stream = playStroke(synth, instrument, 3);
        EXPECT_EQ(rms(stream, 0, kPreroll), 0.0);
        int first = -1;
        int peak = 0;
        // 1102 samples are a tenth of a second at 11025 samples a second.
        for (std::size_t i = kPreroll; i < kPreroll + 1102; ++i) {
            // Counts as the start only above 64, so that a faint first sample is not taken for the
            // stroke.
            if (first < 0 && std::abs(stream[i]) > 64) {
                first = static_cast<int>(i) - kPreroll;
            }
            peak = std::max(peak, std::abs(static_cast<int>(stream[i])));
        }
        EXPECT_GE(first, 0) << "instrument " << instrument;
        EXPECT_LE(first, 22) << "instrument " << instrument; // 2 ms of the soundfont's attack
        EXPECT_GT(peak, 3000) << "instrument " << instrument;
        EXPECT_GT(rms(stream, kPreroll, 1102), 300.0) << "instrument " << instrument;
        // A peak at the top of the 16-bit range would mean that the stroke is clipped.
        EXPECT_LT(peak, 32767) << "instrument " << instrument;
    }
}

TEST(StrokeSynth, TheStrokeDiesAwayAndTheVolumeScalesIt) {
    StrokeSynth loud;
    ASSERT_TRUE(loud.open());
    std::vector<std::int16_t> full = playStroke(loud, kWood, 12);
    // Twelve blocks are 36000 samples, a little over three seconds, by which time the wood stroke
    // must have faded to almost nothing.
    EXPECT_LT(rms(full, full.size() - kBlock, kBlock), 1.0);

    StrokeSynth quiet;
    ASSERT_TRUE(quiet.open());
    // Both 16-bit halves are set to 0x7FFF, about half of 0xFFFF, so the loudness should halve as
    // well. Only the first block is compared, because the quiet play has no more.
    quiet.setVolume(0x7FFF7FFF);
    EXPECT_EQ(quiet.volume(), 0x7FFF7FFFU);
    std::vector<std::int16_t> half = playStroke(quiet, kWood, 1);
    EXPECT_NEAR(rms(half, kPreroll, kBlock) / rms(full, kPreroll, kBlock), 0.5, 0.05);
}

TEST(StrokeSynth, EveryPlayStartsFromTheSameQuietSynthesizer) {
    StrokeSynth synth;
    ASSERT_TRUE(synth.open());
    std::vector<std::int16_t> first = playStroke(synth, kBell, 2);
    synth.close();
    std::vector<std::int16_t> silent(kBlock);
    synth.mix(silent.data(), kBlock); // closed: mixes nothing
    EXPECT_EQ(rms(silent, 0, kBlock), 0.0);
    ASSERT_TRUE(synth.open());
    // Compared sample for sample, so anything left over from the first play, such as a ringing
    // voice, would make this fail.
    EXPECT_EQ(playStroke(synth, kBell, 2), first);
}

TEST(StrokeSynth, NotesAboveTheSoundfontsRangeStillSound) {
    // Bell, High from 2 kattai up asks for notes 110..114, above the small GM font's samples.
    for (int srIdx : {2, 10}) {
        StrokeSynth synth;
        ASSERT_TRUE(synth.open());
        ThaalamSettings settings;
        setManualInstrument(settings, kBell, srIdx);
        setManualPitch(settings, 2, srIdx);
        StrokeMessages m = strokeMessages(settings);
        std::vector<std::int16_t> block(kBlock);
        synth.shortMessage(m.programChange);
        synth.shortMessage(m.noteOn);
        synth.mix(block.data(), kBlock);
        EXPECT_GT(rms(block, 0, 1102), 300.0) << "drone pitch " << srIdx;
    }
}

TEST(StrokeSynth, WithoutASoundfontItSaysWhyAndMixesNothing) {
    StrokeSynth synth({"/nonexistent/none.sf2"});
    EXPECT_FALSE(synth.open());
    EXPECT_NE(synth.failure().find("soundfont"), std::string::npos);
    // The messages and the mix are still sent after the failed open() and must leave the stream
    // all zero.
    std::vector<std::int16_t> stream = playStroke(synth, kBell, 1);
    EXPECT_EQ(rms(stream, 0, stream.size()), 0.0);
}

} // namespace
} // namespace melodra::thaalam
