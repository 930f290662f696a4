#include "sdlaudioout.h"

#include "melodra/common/samplerate.h"

#include <SDL.h>
#include <algorithm>
#include <array>

namespace melodra::playback {

namespace {
constexpr std::uint16_t kDeviceBufferSamples = 256;
constexpr int kLeadInSamples = 256;
constexpr int kNoBuffer = 0;
const std::array<std::int16_t, kLeadInSamples> kLeadIn{};
constexpr std::uint32_t kFullLevel = 65535;
} // namespace

SdlAudioOut::~SdlAudioOut() {
    close();
    if (initialised_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioOut::initialised() {
    if (!initialised_) {
        // SDL's own SIGINT and SIGTERM handlers would only post quit events nobody reads, so
        // the program would no longer end when the session asks it to.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return initialised_;
}

int SdlAudioOut::deviceCount() {
    return initialised() ? std::max(0, SDL_GetNumAudioDevices(0)) : 0;
}

// SDL converts any format it is given, so a device that exists takes the program's format.
bool SdlAudioOut::acceptsFormat(int device, int) {
    return initialised() && device >= -1 && device < deviceCount();
}

bool SdlAudioOut::readVolume(int, std::uint32_t& volume) {
    volume = level_ | (level_ << 16);
    return true;
}

void SdlAudioOut::setVolume(int, std::uint32_t volume) {
    std::uint32_t level = volume & 0xFFFFU;
    if (level == level_) {
        return;
    }
    level_ = level;
    if (device_ == 0 || queued_.empty()) {
        return;
    }
    // What the device has not taken yet is queued again at the new gain, under the device's
    // lock so that nothing is taken between the count and the requeue.
    SDL_LockAudioDevice(device_);
    std::int64_t played = playedBytes();
    SDL_ClearQueuedAudio(device_);
    queuedBytes_ = played;
    for (const Queued& q : queued_) {
        std::int64_t from = std::max(played, q.startByte);
        if (from < q.endByte) {
            push(q.samples + (from - q.startByte) / 2, static_cast<int>(q.endByte - from));
        }
    }
    SDL_UnlockAudioDevice(device_);
}

int SdlAudioOut::open() {
    if (!initialised()) {
        return kDeviceError;
    }
    close();
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 1;
    wanted.samples = kDeviceBufferSamples;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        return kDeviceError;
    }
    queuedBytes_ = 0;
    queued_.clear();
    started_ = false;
    userPaused_ = false;
    return 0;
}

std::int64_t SdlAudioOut::playedBytes() const {
    return queuedBytes_ - SDL_GetQueuedAudioSize(device_);
}

int SdlAudioOut::push(const std::int16_t* samples, int bytes) {
    const void* data = samples;
    if (level_ != kFullLevel) {
        scaled_.assign(samples, samples + bytes / 2);
        for (std::int16_t& s : scaled_) {
            s = withGain(s, level_);
        }
        data = scaled_.data();
    }
    if (SDL_QueueAudio(device_, data, static_cast<std::uint32_t>(bytes)) != 0) {
        return kDeviceError;
    }
    queuedBytes_ += bytes;
    return 0;
}

int SdlAudioOut::queue(int buffer, const std::int16_t* samples, int bytes) {
    if (device_ == 0) {
        return kDeviceError;
    }
    if (!started_ && bytes > 0) {
        // A sound server drops the first few milliseconds a new stream is given: they are
        // silence, not music. Kept as a buffer of no name, so that a volume change queues
        // what is left of it again too.
        std::int64_t from = queuedBytes_;
        if (push(kLeadIn.data(), kLeadInSamples * 2) != 0) {
            return kDeviceError;
        }
        queued_.push_back({kNoBuffer, kLeadIn.data(), from, queuedBytes_});
    }
    std::int64_t start = queuedBytes_;
    if (bytes > 0 && push(samples, bytes) != 0) {
        return kDeviceError;
    }
    queued_.push_back({buffer, samples, start, start + std::max(bytes, 0)});
    if (!started_ && bytes > 0) {
        started_ = true;
        if (!userPaused_) {
            SDL_PauseAudioDevice(device_, 0);
        }
    }
    return 0;
}

bool SdlAudioOut::done(int buffer) {
    if (device_ == 0) {
        return true;
    }
    std::int64_t played = playedBytes();
    while (!queued_.empty() && queued_.front().endByte <= played) {
        queued_.pop_front();
    }
    return std::none_of(queued_.begin(), queued_.end(),
                        [buffer](const Queued& q) { return q.buffer == buffer; });
}

bool SdlAudioOut::lost() {
    return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
}

void SdlAudioOut::pause() {
    userPaused_ = true;
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, 1);
    }
}

void SdlAudioOut::resume() {
    userPaused_ = false;
    if (device_ != 0 && started_) {
        SDL_PauseAudioDevice(device_, 0);
    }
}

void SdlAudioOut::reset() {
    if (device_ != 0) {
        SDL_ClearQueuedAudio(device_);
    }
    queuedBytes_ = 0;
    queued_.clear();
}

void SdlAudioOut::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    queuedBytes_ = 0;
    queued_.clear();
}

} // namespace melodra::playback
