#pragma once

namespace melodra::compiler {

// Length of the slide into a note whose steady part is `steady` ticks (0: no slide).
int SlideLen(int steady);

// The instrument waveform band (0..4) of a phrase from its first and last pitch (0.1 Hz).
int ToneBand(int instru, int veenaTone, int firstPitch, int lastPitch);

// The band a phrase plays on: ToneBand's choice, raised to the band of the highest pitch the
// phrase reaches, since a band's waveform keeps only the harmonics that stay below half the
// sample rate up to its top edge; a pitch above the top edge takes band 0, the one that holds
// those pitches. A veena phrase on band 4 plays on waveform 4..10, by its highest pitch.
int PhraseToneBand(int instru, int veenaTone, int firstPitch, int lastPitch, int highestPitch);

} // namespace melodra::compiler
