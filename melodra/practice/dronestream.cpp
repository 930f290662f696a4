#include "dronestream.h"

namespace melodra::practice {

namespace {
// Buffer names of their own, apart from a play's two.
constexpr int kFirstBuffer = 11;
} // namespace

int DroneOnlyStream::start(DroneSound sound) {
    stop();
    if (int error = audio_.open(); error != 0) {
        return error;
    }
    render_.emplace(std::move(sound));
    next_ = 0;
    for (int k = 0; k < kChunks; ++k) {
        chunks_[static_cast<std::size_t>(k)].assign(kChunkSamples, 0);
        if (!refill(k)) {
            int error = playback::kDeviceError;
            stop();
            return error;
        }
    }
    return 0;
}

void DroneOnlyStream::change(DroneSound sound) {
    if (render_) {
        render_->change(std::move(sound));
    }
}

bool DroneOnlyStream::refill(int chunk) {
    std::vector<std::int16_t>& samples = chunks_[static_cast<std::size_t>(chunk)];
    render_->render(samples);
    return audio_.queue(kFirstBuffer + chunk, samples.data(),
                        static_cast<int>(2 * samples.size())) == 0;
}

bool DroneOnlyStream::tick() {
    if (!render_) {
        return false;
    }
    if (audio_.lost()) {
        stop();
        return false;
    }
    for (int k = 0; k < kChunks && audio_.done(kFirstBuffer + next_); ++k) {
        if (!refill(next_)) {
            stop();
            return false;
        }
        next_ = (next_ + 1) % kChunks;
    }
    return true;
}

void DroneOnlyStream::stop() {
    if (!render_) {
        return;
    }
    render_.reset();
    audio_.reset();
    audio_.close();
}

} // namespace melodra::practice
