#include "aubiolibrary.h"

#include <dlfcn.h>

namespace melodra::singalong {

namespace {

template <typename Function> bool lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

LoadedAubio loadAubio(const std::string& name) {
    LoadedAubio loaded;
    // Never unloaded: the trackers made from it may live to the end.
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (library == nullptr) {
        const char* why = dlerror();
        loaded.failure = "pitch tracking needs the aubio library, which could not be loaded (" +
                         std::string(why ? why : name) + ")";
        return loaded;
    }
    AubioLibrary& f = loaded.functions;
    loaded.ready = lookUp(library, "new_fvec", f.newFvec) &&
                   lookUp(library, "del_fvec", f.delFvec) &&
                   lookUp(library, "fvec_zeros", f.fvecZeros) &&
                   lookUp(library, "new_aubio_pitchyinfft", f.newYinFft) &&
                   lookUp(library, "del_aubio_pitchyinfft", f.delYinFft) &&
                   lookUp(library, "aubio_pitchyinfft_set_tolerance", f.setYinFftTolerance) &&
                   lookUp(library, "aubio_pitchyinfft_do", f.yinFft) &&
                   lookUp(library, "new_aubio_pitchyinfast", f.newYinFast) &&
                   lookUp(library, "del_aubio_pitchyinfast", f.delYinFast) &&
                   lookUp(library, "aubio_pitchyinfast_do", f.yinFast) &&
                   lookUp(library, "aubio_pitchyinfast_get_confidence", f.yinFastConfidence) &&
                   lookUp(library, "new_aubio_pitchfcomb", f.newComb) &&
                   lookUp(library, "del_aubio_pitchfcomb", f.delComb) &&
                   lookUp(library, "aubio_pitchfcomb_do", f.comb) &&
                   lookUp(library, "new_aubio_resampler", f.newResampler) &&
                   lookUp(library, "del_aubio_resampler", f.delResampler) &&
                   lookUp(library, "aubio_resampler_do", f.resample) &&
                   lookUp(library, "aubio_bintofreq", f.binToFreq) &&
                   lookUp(library, "aubio_silence_detection", f.silenceDetection);
    if (!loaded.ready) {
        loaded.failure = name + " lacks aubio's pitch detectors";
    }
    return loaded;
}

const AubioLibrary* aubioLibrary(std::string& failure) {
    static const LoadedAubio loaded = loadAubio(MELODRA_AUBIO_LIBRARY);
    failure = loaded.failure;
    return loaded.ready ? &loaded.functions : nullptr;
}

} // namespace melodra::singalong
