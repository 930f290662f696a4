#include "practiceplay.h"

#include "countin.h"
#include "durations.h"

namespace melodra::speedpractice {

int PracticePlay::begin(const PracticeSettings& settings, compiler::PlayData& data,
                        thaalam::ThaalamSettings& thaalam) {
    settings_ = settings;
    active_ = true;
    repeats_ = 0;
    speed_ = 100;
    spacing_ = thaalam.samplesPerAksharam;
    applyKalam(data, settings.kalam);
    countedIn_ = false;
    if (settings.countIn || settings.speedUp) {
        written_ = std::make_unique<compiler::PlayData>(data);
    }
    int blocks = settings.countIn ? prependCountIn(data, thaalam) : 0;
    countedIn_ = blocks > 0;
    return blocks;
}

bool PracticePlay::repeat(compiler::PlayData& data, thaalam::ThaalamSettings& thaalam) {
    if (!active_ || !written_) {
        return false;
    }
    int speed = settings_.speedUp ? speedpractice::speedPercent(settings_.steps, ++repeats_) : 100;
    if (!countedIn_ && speed == speed_) {
        return false;
    }
    countedIn_ = false;
    data = *written_;
    bool faster = speed != speed_;
    speed_ = speed;
    if (speed != 100) {
        scaleDurations(data, 100, speed);
        thaalam.samplesPerAksharam = spacing_ * 100.0F / static_cast<float>(speed);
    }
    return faster;
}

void PracticePlay::end(thaalam::ThaalamSettings& thaalam) {
    if (active_) {
        thaalam.samplesPerAksharam = spacing_;
        active_ = false;
        written_.reset();
    }
}

} // namespace melodra::speedpractice
