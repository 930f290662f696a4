#include "tonegen/echo.h"
#include "tonegen/tonegen.h"

// The library's state, exported under the names its callers and tests use.
extern "C" {
int16_t wtb[TONEGEN_WAVEFORMS][TONEGEN_STAGES][TONEGEN_PERIOD_MAX];
int32_t numtb;
int32_t tblsize[TONEGEN_WAVEFORMS];
const int32_t freqdim[TONEGEN_INSTRUMENTS] = {11, 11, 1, 11, 11};
int32_t srlen;
int16_t tailbuf[TONEGEN_TAIL_SAMPLES];
int32_t datapos;
int32_t freq[TONEGEN_NOTES_MAX];
int32_t dur[TONEGEN_NOTES_MAX];
int32_t trans[TONEGEN_NOTES_MAX];
int32_t sampstdur[TONEGEN_NOTES_MAX];
int32_t sampsttr[TONEGEN_NOTES_MAX];
int32_t sampsttbl[TONEGEN_STAGES];
int32_t sampstdif[TONEGEN_STAGES];
int32_t srcnt;
int32_t absampos;
double ltalpt;
int32_t curaksh;
int32_t curTalSound;
int32_t talendpt;
int32_t talPos;
int64_t abstick;
}

namespace tonegen {
// Has C++ linkage, and tonegen.h does not declare it.
int32_t tailLength;
}
