#pragma once

namespace melodra::compiler {

// Length of the slide into a note whose steady part is `steady` ticks (0: no slide).
int SlideLen(int steady);

// The instrument waveform band (0..4) of a phrase from its first and last pitch (0.1 Hz).
int ToneBand(int instru, int veenaTone, int firstPitch, int lastPitch);

} // namespace melodra::compiler
