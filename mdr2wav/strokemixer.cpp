#include "strokemixer.h"

#include "melodra/thaalam/manualbeat.h"

namespace melodra::mdr2wav {

void StrokeMixer::mixBlock(std::int16_t* samples, int count, bool strokeDue) {
    thaalam::StrokeMessages stroke = thaalam::strokeMessages(thaalam_);
    if (strokeDue) {
        synth_.shortMessage(stroke.programChange);
        synth_.shortMessage(stroke.noteOn);
    }
    synth_.mix(samples, count);
    if (strokeDue) {
        synth_.shortMessage(stroke.noteOff);
    }
}

} // namespace melodra::mdr2wav
