#include "tonegen/phaselanes.h"

#include <bit>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace tonegen {
namespace {

constexpr float rate = 11025.0f;

// The phrase's own serial chain, sample after sample, as the renderer's scalar path steps it.
std::vector<float> serialPhases(const PhaseChain& chain) {
    std::vector<float> phases;
    float phase = 0.0f;
    for (int32_t s = 0; s < chain.segmentCount; ++s) {
        const PhaseSegment& segment = chain.segments[s];
        float pitch = segment.pitch;
        for (int64_t n = 0; n < segment.count; ++n) {
            pitch = pitch + segment.slope;
            phase = stepPhase(phase, phaseIncrement(pitch, chain.period, rate), chain.period);
            phases.push_back(phase);
        }
    }
    return phases;
}

PhaseChain chainOf(float period, const std::vector<PhaseSegment>& segments) {
    PhaseChain chain{period, 0, 0, {}};
    for (const PhaseSegment& segment : segments) {
        chain.segments[chain.segmentCount++] = segment;
        chain.length += segment.count;
    }
    return chain;
}

// Notes and glides of random lengths, most of them ending inside a lane's group of eight
// samples, at pitches from a low drone to far above the rate and below 0, where one
// subtraction of the period does not bring the phase back.
PhaseChain randomChain(std::mt19937& random) {
    const float periods[] = {80.0f, 76.0f, 41.0f, 17.0f, 5.0f, 1.0f};
    std::vector<PhaseSegment> segments;
    int32_t count = 1 + static_cast<int32_t>(random() % (2 * TONEGEN_NOTES_MAX - 1));
    for (int32_t s = 0; s < count; ++s) {
        float pitch = static_cast<float>(static_cast<int32_t>(random() % 40000) - 2000);
        if (random() % 8 == 0) {
            pitch = static_cast<float>(random() % 3000000);
        }
        bool glides = s % 2 == 1;
        float slope = glides ? static_cast<float>(static_cast<int32_t>(random() % 4001) - 2000) /
                                   static_cast<float>(1 + random() % 700)
                             : 0.0f;
        segments.push_back({static_cast<int64_t>(random() % 700), pitch, slope});
    }
    return chainOf(periods[random() % std::size(periods)], segments);
}

bool avx2() {
    return __builtin_cpu_supports("avx2");
}

// Each lane must give exactly its chain's serial phases, whatever the other lanes do.
void expectLanesMatchSerialChains(const std::vector<PhaseChain>& chains) {
    static LanePhases lanes;
    stepPhaseLanesAvx2(chains.data(), static_cast<int32_t>(chains.size()), rate, lanes);
    for (size_t l = 0; l < chains.size(); ++l) {
        std::vector<float> expected = serialPhases(chains[l]);
        for (size_t t = 0; t < expected.size(); ++t) {
            ASSERT_EQ(std::bit_cast<uint32_t>(lanes[l][t]), std::bit_cast<uint32_t>(expected[t]))
                << "lane " << l << " of " << chains.size() << ", sample " << t;
        }
    }
}

TEST(PhaseLanes, EachLaneStepsAsItsPhrasesSerialChain) {
    if (!avx2()) {
        GTEST_SKIP() << "the processor has no AVX2";
    }
    std::mt19937 random(29);
    for (int32_t round = 0; round < 60; ++round) {
        std::vector<PhaseChain> chains(1 + round % phaseLanes);
        for (PhaseChain& chain : chains) {
            chain = randomChain(random);
        }
        expectLanesMatchSerialChains(chains);
    }
}

TEST(PhaseLanes, ChainsOfEveryLengthUpToALanesEnd) {
    if (!avx2()) {
        GTEST_SKIP() << "the processor has no AVX2";
    }
    std::vector<PhaseChain> chains = {
        chainOf(80.0f, {{laneSamples, 2616.0f, 0.0f}}),
        chainOf(76.0f, {{laneSamples - 1000, 2616.0f, 0.0f}, {1000, 2616.0f, 0.25f}}),
        chainOf(40.0f, {}),
        chainOf(17.0f, {{0, 5000.0f, 0.0f}, {1, 5000.0f, 3.0f}, {0, 1.0f, 0.0f}}),
        chainOf(5.0f, {{7, -300.0f, 0.0f}, {9, -300.0f, 100.0f}, {13, 600.0f, 0.0f}}),
    };
    expectLanesMatchSerialChains(chains);
}

} // namespace
} // namespace tonegen
