#include "ending.h"

#include "melodra/common/samplerate.h"

#include <algorithm>
#include <array>

namespace melodra::wavexport {

namespace {

constexpr std::int32_t kRestCode = 150;
constexpr std::int32_t kBlockEndCode = 149;
constexpr std::int32_t kTicksPerSecond = 1600;
// The echo feeds back on itself; four rounds of all its taps bring it down to silence.
constexpr std::int64_t kEchoRounds = 4;

} // namespace

std::int32_t endingSamples(const playback::EchoSettings& echo,
                           const thaalam::ThaalamSettings& beats) {
    std::int64_t reach = 0;
    bool heard = false;
    for (std::int32_t t = 0; t < std::min(echo.echoCount, playback::kEchoTapsRendered); ++t) {
        reach += std::max<std::int16_t>(echo.echoDelays[static_cast<std::size_t>(t)], 0);
        heard = heard || echo.echoStrengths[static_cast<std::size_t>(t)] > 0.0F;
    }
    reach = heard ? reach : 0;
    std::int64_t samples = std::max<std::int64_t>(kEchoRounds * reach, kEndingFadeSamples);
    if (beats.activeBeatCount > 0) {
        auto sounds = static_cast<std::int32_t>(beats.beatSoundLengths.size()) - 1;
        for (std::int32_t sound = 1; sound <= std::min(beats.beatSoundCount, sounds); ++sound) {
            samples = std::max<std::int64_t>(
                samples, beats.beatSoundLengths[static_cast<std::size_t>(sound)]);
        }
    }
    return static_cast<std::int32_t>(samples);
}

std::int32_t renderEnding(SoundEngine& engine, BlockRender call) {
    std::int64_t samples = std::min(endingSamples(*call.echo, *call.thaalam), call.outBytes / 2);
    // The rest's ticks cover the samples; the beat clock runs on through them.
    auto ticks =
        static_cast<std::int32_t>((samples * kTicksPerSecond + kSampleRate - 1) / kSampleRate);
    const std::array<std::int32_t, 3> rest{kRestCode, ticks, kBlockEndCode};
    // Beats keep their grid but sound nothing new; the one sounding rings on.
    thaalam::ThaalamSettings silentBeats = *call.thaalam;
    silentBeats.beatPattern.fill(0);
    call.block = rest.data();
    call.thaalam = &silentBeats;
    call.restartBeats = false;
    std::int32_t rendered =
        std::min<std::int32_t>(engine.renderBlock(call), static_cast<std::int32_t>(samples));
    std::int32_t fade = std::min(rendered, kEndingFadeSamples);
    for (std::int32_t i = rendered - fade; i < rendered; ++i) {
        call.outBuf[i] =
            static_cast<std::int16_t>(std::int32_t{call.outBuf[i]} * (rendered - 1 - i) / fade);
    }
    return rendered;
}

} // namespace melodra::wavexport
