#include "blockbeats.h"

namespace melodra::thaalam {

BeatSwitch startBeats(ThaalamSettings& settings) {
    restoreBeats(settings);
    return BeatSwitch{};
}

BlockHandOver handOverBlock(ThaalamSettings& settings, BeatSwitch& beatSwitch,
                            std::span<const std::int32_t> block) {
    BlockHandOver handOver;
    handOver.restartBeats = beatSwitch.restartPending;
    beatSwitch.restartPending = false;
    if (beatSwitch.countIn > 0) {
        settings.activeBeatCount = settings.patternLength;
        beatSwitch.musicNext = --beatSwitch.countIn == 0;
        beatSwitch.restartPending = beatSwitch.musicNext;
        return handOver;
    }
    if (beatSwitch.musicNext) {
        beatSwitch.musicNext = false;
        restoreBeats(settings);
    }
    if (block.empty()) {
        return handOver;
    }
    std::int32_t marker = block.front();
    if (marker != kBeatSwitchMarker && marker != kManualBeatMarker) {
        return handOver;
    }
    handOver.firstElement = 1;
    if (marker == kBeatSwitchMarker && settings.thaalamType == ThaalamType::Auto) {
        beatSwitch.on = !beatSwitch.on;
        settings.activeBeatCount = beatSwitch.on ? settings.patternLength : 0;
        handOver.restartBeats = handOver.restartBeats || beatSwitch.on;
    } else if (marker == kManualBeatMarker && settings.thaalamType == ThaalamType::Manual) {
        settings.activeBeatCount = 0;
        handOver.strokeDue = true;
    }
    return handOver;
}

void restoreBeats(ThaalamSettings& settings) {
    settings.activeBeatCount =
        (settings.thaalamType == ThaalamType::Auto) ? settings.patternLength : 0;
}

} // namespace melodra::thaalam
