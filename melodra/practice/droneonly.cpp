#include "droneonly.h"

#include "melodra/common/regularfile.h"
#include "melodra/wavexport/mixplan.h"
#include "tonegen/tonegen.h"

#include <algorithm>

namespace melodra::practice {

namespace {
// What the synthesizer's loader takes as a drone at the least.
constexpr std::size_t kMinimumDroneBytes = 1000;
} // namespace

std::optional<std::vector<std::int16_t>> readDroneLoop(const std::string& path,
                                                       std::string& error) {
    FileContent file = readRegularFile(path);
    if (file.error) {
        error = file.error->description;
        return std::nullopt;
    }
    const std::string& bytes = file.bytes;
    if (bytes.size() < TONEGEN_WAV_HEADER_BYTES + kMinimumDroneBytes) {
        error = "it is too short to be a drone";
        return std::nullopt;
    }
    std::size_t data =
        std::min<std::size_t>(bytes.size() - TONEGEN_WAV_HEADER_BYTES, TONEGEN_DRONE_BUF_BYTES);
    std::vector<std::int16_t> loop(data / 2);
    for (std::size_t k = 0; k < loop.size(); ++k) {
        auto low = static_cast<std::uint8_t>(bytes[TONEGEN_WAV_HEADER_BYTES + 2 * k]);
        auto high = static_cast<std::uint8_t>(bytes[TONEGEN_WAV_HEADER_BYTES + 2 * k + 1]);
        loop[k] = static_cast<std::int16_t>(low | (high << 8));
    }
    return loop;
}

std::optional<DroneSound> droneSound(const DroneChoice& choice, const std::string& folder,
                                     std::string& error) {
    std::string name = scale::droneFile(choice.srIdx, choice.tuning);
    std::string path = choice.file.empty() ? folder + name : choice.file;
    std::optional<std::vector<std::int16_t>> loop = readDroneLoop(path, error);
    if (!loop) {
        error = "Unable to open " + (choice.file.empty() ? name : choice.file) + ": " + error;
        return std::nullopt;
    }
    // As the engine gives a play's drone to the renderer, with the usual echo.
    wavexport::MixWeights weights =
        wavexport::mixWeights(choice.instru, choice.srstr, playback::EchoSettings{});
    std::vector<std::int16_t> scaled(loop->size());
    wavexport::scaleDrone(*loop, weights.droneScale, scaled);
    return DroneSound{std::move(scaled), std::max(weights.rendererWeight, 0)};
}

std::int32_t DroneOnlyRender::level(const DroneSound& sound, std::size_t at) {
    if (sound.loop.empty()) {
        return 0;
    }
    return static_cast<std::int32_t>(std::int64_t{sound.loop[at]} * sound.weight /
                                     (sound.weight + 10));
}

void DroneOnlyRender::change(DroneSound sound) {
    if (next_) {
        pending_ = std::move(sound);
        return;
    }
    next_ = std::move(sound);
    beginFade();
}

// The new loop enters where the old one is in its cycle, so the plucks keep their pace.
void DroneOnlyRender::beginFade() {
    std::size_t from = current_.loop.size();
    std::size_t to = next_->loop.size();
    nextPosition_ = from == 0 || to == 0 ? 0 : position_ * to / from;
    faded_ = 0;
}

void DroneOnlyRender::render(std::span<std::int16_t> out) {
    for (std::int16_t& sample : out) {
        std::int64_t value = level(current_, position_);
        if (next_) {
            std::int64_t incoming = level(*next_, nextPosition_);
            value = (value * (kFadeSamples - faded_) + incoming * faded_) / kFadeSamples;
            if (!next_->loop.empty() && ++nextPosition_ >= next_->loop.size()) {
                nextPosition_ = 0;
            }
        }
        sample = static_cast<std::int16_t>(value);
        if (!current_.loop.empty() && ++position_ >= current_.loop.size()) {
            position_ = 0;
        }
        if (next_ && ++faded_ > kFadeSamples) {
            current_ = std::move(*next_);
            position_ = nextPosition_;
            next_.reset();
            if (pending_) {
                next_ = std::move(pending_);
                pending_.reset();
                beginFade();
            }
        }
    }
}

} // namespace melodra::practice
