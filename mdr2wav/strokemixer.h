#pragma once

#include "melodra/thaalam/settings.h"
#include "melodra/thaalam/strokes/strokesynth.h"
#include "melodra/wavexport/wrtwav2.h"

namespace melodra::mdr2wav {

// The manual thaalam strokes mixed into an export the way a play mixes them into its stream:
// each starts on the first sample of its "+" block and is released where that block ends.
class StrokeMixer : public wavexport::BlockMixer {
  public:
    StrokeMixer(thaalam::StrokeSynth& synth, const thaalam::ThaalamSettings& thaalam)
        : synth_(synth), thaalam_(thaalam) {}
    void mixBlock(std::int16_t* samples, int count, bool strokeDue) override;

  private:
    thaalam::StrokeSynth& synth_;
    const thaalam::ThaalamSettings& thaalam_;
};

} // namespace melodra::mdr2wav
