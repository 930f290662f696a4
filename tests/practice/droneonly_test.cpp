#include "drones.h"
#include "melodra/common/samplerate.h"
#include "melodra/wavexport/mixplan.h"
#include "tonegen/tonegen.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

namespace melodra::practice::test {
namespace {

using scale::DroneTuning;

std::vector<std::int16_t> rendered(DroneOnlyRender& render, std::size_t count) {
    std::vector<std::int16_t> out(count);
    render.render(out);
    return out;
}

// The drone alone sounds as a play's rest does: the synthesizer's own rest, at the weight of
// each instrument and volume, equals the render sample for sample, across the loop's seam.
TEST(DroneOnlyRender, SoundsAsAPlaysRest) {
    const struct {
        int srIdx;
        DroneTuning tuning;
        int srstr;
        int instru;
    } cases[] = {{2, DroneTuning::Pa, 5, 3},
                 {-3, DroneTuning::Ma, 9, 0},
                 {10, DroneTuning::Ni, 1, 4},
                 {0, DroneTuning::Pa, 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(scale::droneFile(c.srIdx, c.tuning));
        DroneSound sound = soundOf(c.srIdx, c.tuning, c.srstr, c.instru);
        // The drone as the engine gives it to the renderer for a play with the usual echo.
        std::string error;
        std::vector<std::int16_t> loaded = readDroneLoop(scale::droneFile(c.srIdx, c.tuning), error)
                                               .value_or(std::vector<std::int16_t>{});
        ASSERT_FALSE(loaded.empty()) << error;
        wavexport::MixWeights weights = wavexport::mixWeights(c.instru, c.srstr, {});
        std::vector<std::int16_t> srBuf(TONEGEN_DRONE_BUF_BYTES / 2);
        wavexport::scaleDrone(loaded, weights.droneScale, srBuf);
        srlen = static_cast<std::int32_t>(loaded.size());
        srcnt = 0;
        abstick = 0;
        const std::int32_t rest[] = {TONEGEN_CODE_REST, 16000, TONEGEN_CODE_BLOCK_END};
        const std::int32_t none[TONEGEN_BEAT_SOUNDS + 1] = {};
        std::vector<std::int16_t> play(2 * kSampleRate * 10);
        std::vector<std::int16_t> beatBuf(TONEGEN_BEAT_BUF_BYTES / 2);
        int weight = weights.rendererWeight;
        std::int32_t n =
            dwrblk16bin(rest, play.data(), static_cast<std::int32_t>(2 * play.size()), srBuf.data(),
                        beatBuf.data(), kSampleRate, c.instru, weight, 0, nullptr, nullptr, 0, 0.0F,
                        none, "", none, none, none, 0, 0, 0);
        ASSERT_EQ(n, 10 * kSampleRate);
        play.resize(static_cast<std::size_t>(n));
        DroneOnlyRender render(std::move(sound));
        EXPECT_EQ(rendered(render, play.size()), play);
    }
}

// A play without its melody: the notes render as the rest of the same length does, the drone
// at its level (a step of a sample at most apart), the melody unheard.
TEST(DroneOnlyRender, AMutedMelodyLeavesTheDroneAsARestSoundsIt) {
    constexpr int kFlute = 3;
    std::string error;
    std::vector<std::int16_t> loaded = readDroneLoop(scale::droneFile(2, DroneTuning::Pa), error)
                                           .value_or(std::vector<std::int16_t>{});
    ASSERT_FALSE(loaded.empty()) << error;
    const auto render = [&](const std::int32_t* block, const wavexport::MixWeights& weights) {
        std::vector<std::int16_t> srBuf(TONEGEN_DRONE_BUF_BYTES / 2);
        std::string drone = scale::droneFile(2, DroneTuning::Pa);
        EXPECT_EQ(rdtbsrbn16("flm16.tbn", drone.c_str(), srBuf.data(), kFlute, 0), 0);
        wavexport::scaleDrone(loaded, weights.droneScale, srBuf);
        srlen = static_cast<std::int32_t>(loaded.size());
        srcnt = 0;
        abstick = 0;
        const std::int32_t none[TONEGEN_BEAT_SOUNDS + 1] = {};
        std::vector<std::int16_t> out(2 * kSampleRate);
        std::vector<std::int16_t> beatBuf(TONEGEN_BEAT_BUF_BYTES / 2);
        std::int32_t n =
            dwrblk16bin(block, out.data(), static_cast<std::int32_t>(2 * out.size()), srBuf.data(),
                        beatBuf.data(), kSampleRate, kFlute, weights.rendererWeight, 0, nullptr,
                        nullptr, 0, 0.0F, none, "", none, none, none, 0, 0, 0);
        out.resize(static_cast<std::size_t>(std::max(n, 0)));
        return out;
    };
    wavexport::MixWeights weights = wavexport::mixWeights(kFlute, 5, {});
    const std::int32_t note[] = {TONEGEN_CODE_REST + 1, 0, 2616, 2000, TONEGEN_CODE_BLOCK_END};
    const std::int32_t rest[] = {TONEGEN_CODE_REST, 2000, TONEGEN_CODE_BLOCK_END};
    std::vector<std::int16_t> played = render(note, weights);
    std::vector<std::int16_t> muted = render(note, wavexport::withoutMelody(weights));
    std::vector<std::int16_t> drone = render(rest, weights);
    ASSERT_EQ(muted.size(), drone.size());
    ASSERT_EQ(played.size(), drone.size());
    int mutedApart = 0;
    int playedApart = 0;
    for (std::size_t i = 0; i < drone.size(); ++i) {
        mutedApart = std::max(mutedApart, std::abs(muted[i] - drone[i]));
        playedApart = std::max(playedApart, std::abs(played[i] - drone[i]));
    }
    EXPECT_LE(mutedApart, 1);
    EXPECT_GT(playedApart, 1000) << "with the melody on, the note is heard";
}

// However the stream cuts it into buffers, the render is the same.
TEST(DroneOnlyRender, BuffersOfAnySizeGiveTheSameSound) {
    DroneOnlyRender whole(soundOf(2, DroneTuning::Pa, 5));
    std::vector<std::int16_t> expected = rendered(whole, 100000);
    DroneOnlyRender cut(soundOf(2, DroneTuning::Pa, 5));
    std::vector<std::int16_t> pieces;
    for (std::size_t size : {1U, 255U, 256U, 4096U, 44453U, 1U}) {
        std::vector<std::int16_t> part = rendered(cut, size);
        pieces.insert(pieces.end(), part.begin(), part.end());
    }
    pieces.resize(std::min(pieces.size(), expected.size()));
    std::vector<std::int16_t> rest = rendered(cut, expected.size() - pieces.size());
    pieces.insert(pieces.end(), rest.begin(), rest.end());
    EXPECT_EQ(pieces, expected);
}

// A change of sruthi, tuning, volume or instrument is in full force kFadeSamples after it is
// asked for, and the fade makes no step larger than the drones' own largest steps.
TEST(DroneOnlyRender, AChangeFadesInWithoutAStep) {
    const struct {
        const char* what;
        DroneSound from;
        DroneSound to;
    } cases[] = {
        {"sruthi 2 to 3", soundOf(2, DroneTuning::Pa, 5), soundOf(3, DroneTuning::Pa, 5)},
        {"sruthi -3 to 10", soundOf(-3, DroneTuning::Pa, 9), soundOf(10, DroneTuning::Pa, 9)},
        {"Pa to Ni", soundOf(4, DroneTuning::Pa, 5), soundOf(4, DroneTuning::Ni, 5)},
        {"volume 5 to 9", soundOf(2, DroneTuning::Ma, 5), soundOf(2, DroneTuning::Ma, 9)},
        {"volume 0 to 9", soundOf(2, DroneTuning::Pa, 0), soundOf(2, DroneTuning::Pa, 9)},
        {"veena to flute", soundOf(1, DroneTuning::Pa, 5, 0), soundOf(1, DroneTuning::Pa, 5, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DroneOnlyRender alone(c.to);
        int ownLargest = std::max(largestStep(rendered(alone, 200000)), [&] {
            DroneOnlyRender before(c.from);
            return largestStep(rendered(before, 200000));
        }());
        for (std::size_t at : {0U, 1234U, 30000U, 44000U}) {
            DroneOnlyRender render(c.from);
            std::vector<std::int16_t> out = rendered(render, at);
            render.change(c.to);
            std::vector<std::int16_t> after = rendered(render, 3 * kSampleRate);
            out.insert(out.end(), after.begin(), after.end());
            EXPECT_LE(largestStep(out), ownLargest) << "change at " << at;
            // Once faded, what sounds is the new drone, entered where the old one was in its
            // cycle.
            std::size_t done = at + DroneOnlyRender::kFadeSamples + 1;
            std::size_t enter = ((at % c.from.loop.size()) * c.to.loop.size() / c.from.loop.size() +
                                 DroneOnlyRender::kFadeSamples + 1) %
                                c.to.loop.size();
            DroneOnlyRender target(c.to);
            rendered(target, enter);
            EXPECT_EQ(std::vector<std::int16_t>(out.begin() + static_cast<long>(done),
                                                out.begin() + static_cast<long>(done) + 1000),
                      rendered(target, 1000));
        }
    }
}

// Changes that come during a fade follow one after the other; the last one asked for stays.
TEST(DroneOnlyRender, ChangesDuringAFadeFollowInTurn) {
    DroneOnlyRender render(soundOf(2, DroneTuning::Pa, 5));
    rendered(render, 5000);
    render.change(soundOf(3, DroneTuning::Pa, 5));
    rendered(render, 10);
    render.change(soundOf(4, DroneTuning::Pa, 5));
    render.change(soundOf(5, DroneTuning::Pa, 5));
    std::vector<std::int16_t> out = rendered(render, 4 * DroneOnlyRender::kFadeSamples);
    DroneOnlyRender last(soundOf(5, DroneTuning::Pa, 5));
    EXPECT_LE(largestStep(out), largestStep(rendered(last, 100000)));
    // Two fades, then the last drone alone.
    std::vector<std::int16_t> tail(out.end() - 100, out.end());
    std::vector<std::int16_t> alone = rendered(last, 200000);
    EXPECT_NE(std::search(alone.begin(), alone.end(), tail.begin(), tail.end()), alone.end());
}

TEST(DroneOnlyRender, AFileThatIsNoDroneIsRefused) {
    std::string error;
    EXPECT_FALSE(droneSound({2, DroneTuning::Pa, 5, 3, ""}, "/nonexistent/", error));
    EXPECT_EQ(error.rfind("Unable to open sr2e.wav: ", 0), 0U) << error;
    EXPECT_FALSE(readDroneLoop("/", error)) << "a folder";
    std::string shortFile = ::testing::TempDir() + "short-drone.wav";
    std::ofstream(shortFile, std::ios::binary) << std::string(1043, 'x');
    EXPECT_FALSE(readDroneLoop(shortFile, error));
    EXPECT_EQ(error, "it is too short to be a drone");
    std::ofstream(shortFile, std::ios::binary) << std::string(1044, 'x');
    EXPECT_EQ(readDroneLoop(shortFile, error).value_or(std::vector<std::int16_t>{}).size(), 500U);
    std::remove(shortFile.c_str());
}

} // namespace
} // namespace melodra::practice::test
