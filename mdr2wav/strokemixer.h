#pragma once

#include "mdr2wav/strokes/strokeplugin.h"
#include "melodra/thaalam/settings.h"
#include "melodra/wavexport/wrtwav2.h"

#include <string>

namespace melodra::mdr2wav {

// The library that holds the stroke synthesizer, file name in the program folder.
inline constexpr const char* kStrokeLibrary = "libmdr2wav_strokes.so";

// The manual thaalam strokes mixed into an export the way a play mixes them into its stream:
// each starts on the first sample of its "+" block and is released where that block ends. The
// synthesizer's library is loaded only here, so an export without strokes never maps it.
class StrokeMixer : public wavexport::BlockMixer {
  public:
    explicit StrokeMixer(const thaalam::ThaalamSettings& thaalam) : thaalam_(thaalam) {}
    ~StrokeMixer() override;
    StrokeMixer(const StrokeMixer&) = delete;
    StrokeMixer& operator=(const StrokeMixer&) = delete;

    // Loads the library from the folder and opens the synthesizer; false with the reason.
    bool open(const std::string& folder);
    const std::string& failure() const { return failure_; }

    void mixBlock(std::int16_t* samples, int count, bool strokeDue) override;

  private:
    const thaalam::ThaalamSettings& thaalam_;
    void* library_ = nullptr;
    MdrStrokes* strokes_ = nullptr;
    decltype(&mdrstrokes_message) message_ = nullptr;
    decltype(&mdrstrokes_mix) mix_ = nullptr;
    decltype(&mdrstrokes_close) close_ = nullptr;
    std::string failure_;
};

} // namespace melodra::mdr2wav
