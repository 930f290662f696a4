/*
 * Wraps the C++ synthesizer in plain C functions around an opaque handle, so its entry points can
 * be found by unmangled name.
 */
#include "strokeplugin.h"

#include "melodra/thaalam/strokes/strokesynth.h"

#include <cstdio>

struct MdrStrokes {
    melodra::thaalam::StrokeSynth synth;
};

extern "C" {

// The caller owns the returned handle and gives it back through mdrstrokes_close.
MdrStrokes* mdrstrokes_open(char* failure, int failureSize) {
    auto* strokes = new MdrStrokes;
    if (strokes->synth.open()) {
        return strokes;
    }
    // The reason is copied before the delete that destroys its source, and is cut to fit the
    // buffer.
    if (failure != nullptr && failureSize > 0) {
        std::snprintf(failure, static_cast<std::size_t>(failureSize), "%s",
                      strokes->synth.failure().c_str());
    }
    delete strokes;
    return nullptr;
}

void mdrstrokes_message(MdrStrokes* strokes, uint32_t message) {
    strokes->synth.shortMessage(message);
}

void mdrstrokes_mix(MdrStrokes* strokes, int16_t* samples, int count) {
    strokes->synth.mix(samples, count);
}

void mdrstrokes_close(MdrStrokes* strokes) {
    delete strokes;
}

} // extern "C"
