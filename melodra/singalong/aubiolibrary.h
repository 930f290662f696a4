#pragma once

#include <aubio/aubio.h>
#include <aubio/pitch/pitchfcomb.h>
#include <aubio/pitch/pitchyinfast.h>
#include <aubio/pitch/pitchyinfft.h>
#include <aubio/temporal/resampler.h>
#include <string>

namespace melodra::singalong {

// The aubio functions the pitch tracker uses. aubio is loaded at the first pitch tracking and
// kept to the end: linked into the programs, its many libraries would be bound at every
// start-up, also where nothing is sung.
struct AubioLibrary {
    decltype(&new_fvec) newFvec;
    decltype(&del_fvec) delFvec;
    decltype(&fvec_zeros) fvecZeros;
    decltype(&new_aubio_pitchyinfft) newYinFft;
    decltype(&del_aubio_pitchyinfft) delYinFft;
    decltype(&aubio_pitchyinfft_set_tolerance) setYinFftTolerance;
    decltype(&aubio_pitchyinfft_do) yinFft;
    decltype(&new_aubio_pitchyinfast) newYinFast;
    decltype(&del_aubio_pitchyinfast) delYinFast;
    decltype(&aubio_pitchyinfast_do) yinFast;
    decltype(&aubio_pitchyinfast_get_confidence) yinFastConfidence;
    decltype(&new_aubio_pitchfcomb) newComb;
    decltype(&del_aubio_pitchfcomb) delComb;
    decltype(&aubio_pitchfcomb_do) comb;
    decltype(&new_aubio_resampler) newResampler;
    decltype(&del_aubio_resampler) delResampler;
    decltype(&aubio_resampler_do) resample;
    decltype(&aubio_bintofreq) binToFreq;
    decltype(&aubio_silence_detection) silenceDetection;
};

struct LoadedAubio {
    AubioLibrary functions{};
    std::string failure; // why it cannot be used
    bool ready = false;
};

// The library of that file or shared-object name.
LoadedAubio loadAubio(const std::string& name);

// The installed library, loaded at the first call; or null with the reason it cannot be.
const AubioLibrary* aubioLibrary(std::string& failure);

} // namespace melodra::singalong
