#pragma once

// The stroke synthesizer as a library of its own, so that mdr2wav loads FluidSynth and its
// soundfont only when an export asks for the strokes.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct MdrStrokes MdrStrokes;

// NULL when no synthesizer can sound, with the reason in failure (failureSize bytes at most).
MdrStrokes* mdrstrokes_open(char* failure, int failureSize);
void mdrstrokes_message(MdrStrokes* strokes, uint32_t message);
void mdrstrokes_mix(MdrStrokes* strokes, int16_t* samples, int count);
void mdrstrokes_close(MdrStrokes* strokes);

#ifdef __cplusplus
}
#endif
