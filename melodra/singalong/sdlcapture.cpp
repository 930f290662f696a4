#include "sdlcapture.h"

#include <SDL.h>
#include <array>

namespace melodra::singalong {

namespace {

constexpr int kRequestedRate = 44100;
constexpr Uint16 kDeviceBufferSamples = 256;
constexpr int kIsCapture = 1;

} // namespace

SdlCapture::~SdlCapture() {
    close();
    if (initialised_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlCapture::initialised() {
    if (!initialised_) {
        // As for the output: SDL's signal handlers would keep the program from ending.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return initialised_;
}

std::vector<std::string> SdlCapture::devices() {
    std::vector<std::string> names;
    int count = initialised() ? SDL_GetNumAudioDevices(kIsCapture) : 0;
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, kIsCapture);
        if (name != nullptr) {
            names.emplace_back(name);
        }
    }
    return names;
}

bool SdlCapture::open(const std::string& device, std::string& error) {
    close();
    if (!initialised()) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRequestedRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kDeviceBufferSamples;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), kIsCapture, &want,
                                  &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        error = SDL_GetError();
        return false;
    }
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlCapture::take(std::vector<float>& samples) {
    if (device_ == 0) {
        return;
    }
    std::array<Sint16, 4096> buffer{};
    while (true) {
        Uint32 bytes = SDL_DequeueAudio(device_, buffer.data(), sizeof buffer);
        if (bytes == 0) {
            return;
        }
        for (Uint32 i = 0; i < bytes / sizeof(Sint16); ++i) {
            samples.push_back(static_cast<float>(buffer[i]) / 32768.0F);
        }
    }
}

void SdlCapture::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

} // namespace melodra::singalong
