/* tonegen: the block synthesizer. Loads one instrument's wave tables and one drone recording,
 * then renders blocks of play data into signed 16-bit mono samples with drone, echo and
 * thaalam beats. The library keeps its state in the exported globals below; one caller at a
 * time, never re-entrant. */
#ifndef TONEGEN_TONEGEN_H
#define TONEGEN_TONEGEN_H

#include <stdint.h>

#if defined(TONEGEN_BUILDING)
#define TONEGEN_API __attribute__((visibility("default")))
#else
#define TONEGEN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Capacity of the caller's drone buffer: the loader never stores more than this many bytes. */
#define TONEGEN_DRONE_BUF_BYTES 90000
/* Capacity of the caller's beat-sound buffer: the beat sounds are copied up to its end. */
#define TONEGEN_BEAT_BUF_BYTES 10000
/* The beat-sound tables (offsets, lengths, volumes) hold sounds 1..3; index 0 carries nothing.
 * Pattern elements outside 1..3 sound nothing, and a sound count above 3 loads three. */
#define TONEGEN_BEAT_SOUNDS 3
/* Echo tail: four taps of the longest echo delay (400 ms at 11025 samples per second). */
#define TONEGEN_TAIL_SAMPLES 17640

#define TONEGEN_WAVEFORMS 11
#define TONEGEN_STAGES 6
#define TONEGEN_PERIOD_MAX 80
#define TONEGEN_INSTRUMENTS 5
#define TONEGEN_NOTES_MAX 20
/* Codes of the play data. TONEGEN_CODE_REST + n heads a phrase of n notes (n = 0: a rest). The
 * markers stand in front of a block's first record for the host; they never reach the renderer. */
#define TONEGEN_CODE_REST 150
#define TONEGEN_CODE_BLOCK_END 149
#define TONEGEN_CODE_SKIP 148
#define TONEGEN_CODE_DATA_END 139
#define TONEGEN_MARK_PLUS 147
#define TONEGEN_MARK_DOLLAR 146

/* The RIFF header in front of the samples of the drone and beat files and of an exported file. */
#define TONEGEN_WAV_HEADER_BYTES 44

/* Highest drone weight (srstr) the renderer takes: far above the 0..20 in use, low enough
 * that the mixing arithmetic holds every weight up to it. */
#define TONEGEN_DRONE_WEIGHT_MAX 1000000

/* Highest sample rate the renderer takes: far above the 11025 in use, low enough that no
 * sample count it works out can overflow. */
#define TONEGEN_RATE_MAX 1000000

/* Results of rdtbsrbn16. */
#define TONEGEN_OK 0
#define TONEGEN_ERR_TABLE_OPEN (-20)  /* table file cannot be opened */
#define TONEGEN_ERR_DRONE_OPEN (-30)  /* drone file cannot be opened */
#define TONEGEN_ERR_DRONE_SHORT (-40) /* drone data shorter than 1000 bytes: "SrFile Err," */
/* the drone file is no regular file (a directory, a FIFO) or its data cannot be read whole */
#define TONEGEN_ERR_DRONE_READ (-45)
#define TONEGEN_ERR_STAGES_LOW (-50)  /* stage count below 2: "numtb %d" */
#define TONEGEN_ERR_STAGES_HIGH (-55) /* stage count above 6 (the store's size): "numtb %d" */
#define TONEGEN_ERR_PERIOD (-57)      /* a period length above 80 */
#define TONEGEN_ERR_TABLE_SHORT (-58) /* the table file ends before all declared values */
/* Either entry point: an argument outside what the library can work with (instrument code
 * outside 0..4 or no drone buffer, for the loader; a rate outside 1..TONEGEN_RATE_MAX, a drone
 * weight outside 0..TONEGEN_DRONE_WEIGHT_MAX, or a missing array that echo or beats need, for the
 * renderer). */
#define TONEGEN_ERR_ARGUMENT (-60)

/* Results of dwrblk16bin besides the sample count: -1 at the end of the play data (code 139),
 * -10 x |band| for a tone word whose band lies outside 0..10, -30 with debugLevel 5. */
#define TONEGEN_END_OF_DATA (-1)

/* State, exported under these names. */
TONEGEN_API extern int16_t wtb[TONEGEN_WAVEFORMS][TONEGEN_STAGES][TONEGEN_PERIOD_MAX];
TONEGEN_API extern int32_t numtb;
TONEGEN_API extern int32_t tblsize[TONEGEN_WAVEFORMS];
TONEGEN_API extern const int32_t freqdim[TONEGEN_INSTRUMENTS];
TONEGEN_API extern int32_t srlen;
TONEGEN_API extern int16_t tailbuf[TONEGEN_TAIL_SAMPLES];
TONEGEN_API extern int32_t datapos;
TONEGEN_API extern int32_t freq[TONEGEN_NOTES_MAX];
TONEGEN_API extern int32_t dur[TONEGEN_NOTES_MAX];
TONEGEN_API extern int32_t trans[TONEGEN_NOTES_MAX];
TONEGEN_API extern int32_t sampstdur[TONEGEN_NOTES_MAX];
TONEGEN_API extern int32_t sampsttr[TONEGEN_NOTES_MAX];
TONEGEN_API extern int32_t sampsttbl[TONEGEN_STAGES];
TONEGEN_API extern int32_t sampstdif[TONEGEN_STAGES];
TONEGEN_API extern int32_t srcnt;
TONEGEN_API extern int32_t absampos;
/* The grid position of the next beat, in absampos units: kept in double precision, so that beats
 * stay on their samples however long a play runs. */
TONEGEN_API extern double ltalpt;
TONEGEN_API extern int32_t curaksh;
TONEGEN_API extern int32_t curTalSound;
/* The sounding beat sound, carried from call to call: the absampos at which it ends and the
 * index of its next sample. */
TONEGEN_API extern int32_t talendpt;
TONEGEN_API extern int32_t talPos;
/* Ticks of every rest and phrase since the beat grid's last restart: segment lengths come from
 * this clock, so the music keeps to the beat grid however the ticks fall on samples. */
TONEGEN_API extern int64_t abstick;

/* Loads the wave tables of instrument instru from tableFile and the drone recording srfile
 * (its data after the TONEGEN_WAV_HEADER_BYTES-byte header, at most TONEGEN_DRONE_BUF_BYTES bytes)
 * into srBuf. Returns 0 or one of the TONEGEN_ERR_ codes. */
TONEGEN_API int32_t rdtbsrbn16(const char* tableFile, const char* srfile, void* srBuf,
                               int32_t instru, int32_t debugLevel);

/* Renders one block of play data into outBuf (outBytes bytes). Returns the number of samples
 * written, or a negative code (see above). The beat file is looked at in a call that restarts
 * the beats (restartBeats != 0), in the first call after rdtbsrbn16, and when another file or
 * other sounds are asked for; the calls between take the sounds that look found. */
TONEGEN_API int32_t dwrblk16bin(const int32_t* blockData, int16_t* outBuf, int32_t outBytes,
                                const int16_t* srBuf, int16_t* beatBuf, int32_t rate,
                                int32_t instru, int32_t srstr, int32_t echoCount,
                                const int16_t* echoDelays, const float* echoStrengths,
                                int32_t activeBeatCount, float samplesPerAksharam,
                                const int32_t* beatPattern, const char* beatSoundFile,
                                const int32_t* beatSoundOffsets, const int32_t* beatSoundLengths,
                                const int32_t* beatSoundVolumes, int32_t beatSoundCount,
                                int32_t restartBeats, int32_t debugLevel);

/* The library's messages ("SrFile Err,", "numtb %d" and the debug messages) go to this
 * handler with their text and title (both never null; the title may be "" or " "), and the
 * context given here. Without a handler (or after installing a null one) they are written to
 * standard error. */
typedef void (*tonegen_message_handler)(const char* text, const char* title, void* context);
TONEGEN_API void tonegen_set_message_handler(tonegen_message_handler handler, void* context);

#ifdef __cplusplus
}
#endif

#endif
