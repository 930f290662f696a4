/*
 * Loads the stroke synthesizer at run time and feeds it block by block during an export. A
 * successful open must come before mixBlock can have any effect; until then, samples pass through
 * unchanged.
 */
#include "strokemixer.h"

#include "melodra/thaalam/manualbeat.h"

#include <array>
#include <dlfcn.h>

namespace melodra::mdr2wav {

namespace {

template <typename Function> Function lookUp(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

} // namespace

// A non-null strokes_ implies that close_ was found, because open creates the synthesizer only
// after checking all four entry points.
StrokeMixer::~StrokeMixer() {
    if (strokes_ != nullptr) {
        close_(strokes_);
    }
}

bool StrokeMixer::open(const std::string& folder) {
    std::string path = folder + "/" + kStrokeLibrary;
    // Never unloaded: the synthesizer's libraries may leave threads running to the end.
    library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (library_ == nullptr) {
        const char* why = dlerror();
        failure_ = "the stroke library could not be loaded (" + std::string(why ? why : path) + ")";
        return false;
    }
    auto openStrokes = lookUp<decltype(&mdrstrokes_open)>(library_, "mdrstrokes_open");
    message_ = lookUp<decltype(&mdrstrokes_message)>(library_, "mdrstrokes_message");
    mix_ = lookUp<decltype(&mdrstrokes_mix)>(library_, "mdrstrokes_mix");
    close_ = lookUp<decltype(&mdrstrokes_close)>(library_, "mdrstrokes_close");
    if (openStrokes == nullptr || message_ == nullptr || mix_ == nullptr || close_ == nullptr) {
        failure_ = path + " lacks the stroke synthesizer's entry points";
        return false;
    }
    // Zero-filled, so failure_ gets a terminated text even if the library writes no reason.
    std::array<char, 256> why{};
    strokes_ = openStrokes(why.data(), static_cast<int>(why.size()));
    if (strokes_ == nullptr) {
        failure_ = why.data();
        return false;
    }
    return true;
}

// The order matters: the program change precedes the note it applies to, and both precede the mix
// so the stroke starts on the block's first sample. The note-off follows the mix, so its effect is
// heard from the next block on.
void StrokeMixer::mixBlock(std::int16_t* samples, int count, bool strokeDue) {
    if (strokes_ == nullptr) {
        return;
    }
    thaalam::StrokeMessages stroke = thaalam::strokeMessages(thaalam_);
    if (strokeDue) {
        message_(strokes_, stroke.programChange);
        message_(strokes_, stroke.noteOn);
    }
    mix_(strokes_, samples, count);
    if (strokeDue) {
        message_(strokes_, stroke.noteOff);
    }
}

} // namespace melodra::mdr2wav
