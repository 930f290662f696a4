#pragma once

#include "melodra/scale/dronetuning.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace melodra::practice {

// What the drone alone sounds: the sruthi's drone in a tuning, at the weight a play of the
// instrument gives the drone volume.
struct DroneChoice {
    int srIdx = 2;
    scale::DroneTuning tuning = scale::DroneTuning::Pa;
    int srstr = 5; // the drone volume 0..9
    int instru = 3;
    std::string file; // a drone of its own (the fine-adjusted one); empty: the sruthi's
    bool operator==(const DroneChoice&) const = default;
};

struct DroneSound {
    std::vector<std::int16_t> loop; // the drone file's samples scaled for the mix; empty: silence
    int weight = 0;                 // the drone's weight in a play's mix
};

// The samples of a drone file as the synthesizer loads them: what follows the 44-byte header,
// at most the players' drone buffer. Empty, with the reason in error, for a file that cannot be
// read or is too short to be a drone.
std::optional<std::vector<std::int16_t>> readDroneLoop(const std::string& path, std::string& error);

// The sound of a choice, the sruthi's drone file read from folder (which ends in a separator).
std::optional<DroneSound> droneSound(const DroneChoice& choice, const std::string& folder,
                                     std::string& error);

// Renders the drone alone, looped, each sample as a play's rests mix it (the drone times its
// weight over the weight plus 10). A change fades from the drone sounding to the new one over
// kFadeSamples, the new loop entering at the same point of its cycle, so that neither a gap
// nor a step is heard; a change that comes during a fade follows once the fade is over.
class DroneOnlyRender {
  public:
    static constexpr int kFadeSamples = 110; // 10 ms

    explicit DroneOnlyRender(DroneSound sound) : current_(std::move(sound)) {}

    void change(DroneSound sound);
    void render(std::span<std::int16_t> out);

  private:
    static std::int32_t level(const DroneSound& sound, std::size_t at);
    void beginFade();

    DroneSound current_;
    std::size_t position_ = 0;
    std::optional<DroneSound> next_; // the one faded in
    std::size_t nextPosition_ = 0;
    int faded_ = 0;                     // samples of the fade done
    std::optional<DroneSound> pending_; // the one after it
};

} // namespace melodra::practice
