#include "tonegen/beats.h"
#include "tonegen/breath.h"
#include "tonegen/breathlanes.h"
#include "tonegen/convert.h"
#include "tonegen/division.h"
#include "tonegen/echo.h"
#include "tonegen/messages.h"
#include "tonegen/phaselanes.h"
#include "tonegen/stagerun.h"
#include "tonegen/tonegen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>

namespace tonegen {
namespace {

constexpr int32_t codeSkip = TONEGEN_CODE_SKIP;
constexpr int32_t codeBlockEnd = TONEGEN_CODE_BLOCK_END;
constexpr int32_t codeDataEnd = TONEGEN_CODE_DATA_END;
constexpr int32_t codeRest = TONEGEN_CODE_REST;
constexpr int32_t codeLongestPhrase = TONEGEN_CODE_REST + TONEGEN_NOTES_MAX;
constexpr int32_t ticksPerSecond = 1600;
constexpr int32_t debugStopsAtFirstCode = 5;
constexpr int32_t debugPositions = 7;
// Every phrase fades out over its last samples, so it never ends in a jump to silence.
constexpr int64_t phraseFadeSamples = 55;
// A pluck rises from 0 over this many milliseconds: the tables start at full strength, which
// would click.
constexpr int64_t pluckRiseMilliseconds = 4;
// Flute 1's breath swells over this many milliseconds from each note's start, then settles
// over the next.
constexpr int64_t breathRiseMilliseconds = 10;
constexpr int64_t breathFallMilliseconds = 150;
// A lane's step waits for the last one's add, compare and subtract, where the serial step
// mostly waits for the add alone: the lanes pay from three phrases on.
constexpr int32_t fewestLanes = 3;

// Stage times in hundredths of a second for the instruments whose notes die away.
constexpr int32_t veenaStageTimes[TONEGEN_STAGES] = {0, 12, 80, 130, 220, 400};
constexpr int32_t thirdTableStageTimes[TONEGEN_STAGES] = {0, 15, 50, 100, 180, 280};

bool notesDieAway(int32_t instru) {
    return instru >= 0 && instru <= 2;
}
bool stagesPerPhrase(int32_t instru) {
    return instru == 3 || instru == 4;
}
bool breathes(int32_t instru) {
    return instru == 3;
}

struct Arguments {
    const int32_t* blockData;
    int16_t* outBuf;
    int32_t capacity;
    const int16_t* srBuf;
    int32_t rate;
    int32_t instru;
    int32_t srstr;
    int32_t debugLevel;
};

// The wavetable oscillator of one phrase: phase, stage search and cross-fade.
class Voice {
  public:
    Voice(int32_t band, int32_t instru) : table(wtb[band]), period(tblsize[band]) {
        silent = period < 1 || period > TONEGEN_PERIOD_MAX || numtb < 2 || numtb > TONEGEN_STAGES;
        periodFloat = static_cast<float>(period);
        lastSearchIndex = numtb - 1;
        diesAt = notesDieAway(instru) ? int64_t{sampsttbl[TONEGEN_STAGES - 1]} : INT64_MAX;
        std::copy(std::begin(sampsttbl), std::end(sampsttbl), points);
        std::copy(std::begin(sampstdif), std::end(sampstdif), distances);
        fadedAt = diesAt == INT64_MAX ? INT64_MAX : faded();
        vectorOn = !silent && vectorKernel();
        pairs = stagePairs[band];
    }

    int32_t periodLength() const { return period; }

    // The stage position from which a note starting there would not be heard: the string is
    // plucked afresh for it.
    int64_t silentFrom() const { return fadedAt; }

    // Starts the stages again from the first, for a new pluck.
    void pluck() { nextPoint = INT64_MIN; }

    void step(float increment) { phase = stepPhase(phase, increment, periodFloat); }

    float currentPhase() const { return phase; }

    // The melody values at phrase positions p .. p + count - 1, the phase of each sample given;
    // true when every one lies within 32 bits.
    bool values(const float* phases, int64_t p, int32_t count, int64_t* melody) {
        int32_t done = 0;
        bool narrow = true;
        while (done < count) {
            int64_t at = p + done;
            if (silent || at > diesAt) {
                std::fill(melody + done, melody + count, int64_t{0});
                return narrow;
            }
            if (at >= nextPoint) {
                findStage(at);
            }
            int64_t end =
                std::min({p + count, nextPoint, diesAt == INT64_MAX ? INT64_MAX : diesAt + 1});
            int32_t stretch = static_cast<int32_t>(end - at);
            int32_t vectored = vectorFits(at, end) ? stretch / 8 * 8 : 0;
            if (vectored > 0) {
                stageRunAvx2(
                    {phases + done, vectored, pairs[stage], at - point, distance, melody + done});
            }
            for (int32_t i = vectored; i < stretch; ++i) {
                int64_t v = value(phases[done + i], at + i);
                melody[done + i] = v;
                narrow = narrow && v >= INT32_MIN && v <= INT32_MAX;
            }
            done += stretch;
        }
        return narrow;
    }

  private:
    // The first stage position at which the stages' peaks, joined linearly between their
    // points, lie below 1/100 (-40 dB) of the loudest stage after that stage; past the last
    // point the note is silent.
    int64_t faded() const {
        int64_t peaks[TONEGEN_STAGES] = {};
        int32_t loudest = 0;
        for (int32_t s = 0; s < numtb && !silent; ++s) {
            for (int32_t l = 0; l < period; ++l) {
                peaks[s] = std::max<int64_t>(peaks[s], std::abs(int32_t{table[s][l]}));
            }
            loudest = peaks[s] > peaks[loudest] ? s : loudest;
        }
        int64_t top = peaks[loudest];
        for (int32_t s = loudest; s < numtb - 1 && !silent; ++s) {
            if (100 * peaks[s + 1] < top) {
                int64_t above = int64_t{distances[s]} * (100 * peaks[s] - top);
                return points[s] + above / (100 * (peaks[s] - peaks[s + 1])) + 1;
            }
        }
        return diesAt + 1;
    }

    int64_t value(float at, int64_t p) const {
        int32_t k = static_cast<int32_t>(at);
        int32_t c0 = k;
        int32_t c1 = c0 + 1 == period ? 0 : c0 + 1;
        float fraction = at - static_cast<float>(k);
        int32_t a = interpolate(table[stage], c0, c1, fraction);
        int32_t b = interpolate(table[stage + 1], c0, c1, fraction);
        int64_t blend = distance == 0 ? 0 : byDistance.divide(int64_t{b - a} * (p - point));
        return a + blend;
    }

    // The vector kernel takes a stretch whose cross-fade it works out exactly in 32 bits.
    bool vectorFits(int64_t from, int64_t to) const {
        if (!vectorOn || distance == 0 || to - from < 8) {
            return false;
        }
        int64_t length = distance < 0 ? -distance : distance;
        int64_t first = from - point;
        int64_t last = to - 1 - point;
        int64_t reach = std::max(first < 0 ? -first : first, last < 0 ? -last : last);
        return reach < (int64_t{1} << 31) && reach / length < vectorReachInStages;
    }

    static int32_t interpolate(const int16_t* row, int32_t c0, int32_t c1, float fraction) {
        return static_cast<int32_t>(static_cast<float>(row[c0]) +
                                    static_cast<float>(row[c1] - row[c0]) * fraction);
    }

    // The last stage point at or before p, never above the last but one stage; it stays the
    // same until p reaches the point that stopped the search.
    void findStage(int64_t p) {
        int32_t j = 0;
        while (j < lastSearchIndex && points[j] <= p) {
            ++j;
        }
        stage = std::max(j - 1, 0);
        point = points[stage];
        distance = distances[stage];
        if (distance != 0) {
            byDistance = Division(distance);
        }
        nextPoint = j < lastSearchIndex ? int64_t{points[j]} : INT64_MAX;
    }

    const int16_t (*table)[TONEGEN_PERIOD_MAX];
    int32_t period;
    float periodFloat;
    bool silent;
    int32_t lastSearchIndex;
    int64_t diesAt;
    int64_t fadedAt;
    int32_t points[TONEGEN_STAGES];
    int32_t distances[TONEGEN_STAGES];
    bool vectorOn;
    const int32_t (*pairs)[TONEGEN_PERIOD_MAX][4] = nullptr;
    float phase = 0.0f;
    int32_t stage = 0;
    int64_t point = 0;
    int64_t distance = 0;
    Division byDistance;
    int64_t nextPoint = INT64_MIN;
};

// The lanes' phases of the phrases of the block being rendered: kept for the library's life, so
// that its pages are mapped once.
LanePhases laneStore;
// The breath's swell, kept while the rate stays the same.
Swell swell;

class Renderer {
  public:
    Renderer(const Arguments& arguments, const Echo& echo, Beats& beats)
        : args(arguments), echo(echo), beats(beats),
          droneLength(std::min(srlen, TONEGEN_DRONE_BUF_BYTES / 2)) {
        if (args.srBuf == nullptr) {
            droneLength = 0;
        }
        dronePosition = srcnt >= 0 && srcnt < droneLength ? srcnt : 0;
        if (args.debugLevel == 0) {
            batchSize = echo.on() ? echo.runLength() : Echo::longestRun;
        }
        mixInRuns = args.debugLevel == 0 && vectorKernel() && args.srstr <= maxVectorWeight;
        if (notesDieAway(args.instru)) {
            riseLength = std::max<int64_t>(int64_t{args.rate} * pluckRiseMilliseconds / 1000, 1);
        }
        if (breathes(args.instru)) {
            breathRise = std::max<int64_t>(int64_t{args.rate} * breathRiseMilliseconds / 1000, 1);
            breathFall = std::max<int64_t>(int64_t{args.rate} * breathFallMilliseconds / 1000, 1);
            swell.prepare(breathRise, breathFall);
        }
    }

    int32_t run() {
        int32_t result = readCodes();
        finish();
        srcnt = dronePosition;
        return result;
    }

  private:
    int32_t readCodes() {
        for (;;) {
            if (args.debugLevel != 0 && datapos <= debugPositions) {
                showMessage("", "code %d,datapos %d", args.blockData[datapos], datapos);
            }
            int32_t code = args.blockData[datapos];
            if (code == codeSkip) {
                ++datapos;
                continue;
            }
            if (code == codeBlockEnd) {
                finish();
                echo.takeTail(args.outBuf, samppos);
                ++datapos;
                return samppos;
            }
            if (code == codeDataEnd) {
                return TONEGEN_END_OF_DATA;
            }
            if (args.debugLevel == debugStopsAtFirstCode) {
                return -30;
            }
            ++datapos;
            if (code == codeRest) {
                if (rest()) {
                    return samppos;
                }
            } else if (code > codeRest && code <= codeLongestPhrase) {
                if (std::optional<int32_t> result = phrase(code - codeRest)) {
                    return *result;
                }
            } else {
                ++datapos;
            }
        }
    }

    int32_t droneSample() const { return droneLength > 0 ? args.srBuf[dronePosition] : 0; }

    // Samples from the grid's restart to the tick clock's value c. The product is taken wide
    // so that no clock a block can reach overflows it.
    int64_t samplesAt(int64_t c) const {
        return static_cast<int64_t>(static_cast<__int128>(args.rate) * c / ticksPerSecond);
    }

    // Advances the tick clock by the ticks of a segment.
    static int64_t later(int64_t c, int32_t ticks) {
        return static_cast<int64_t>(static_cast<uint64_t>(c) +
                                    static_cast<uint64_t>(int64_t{ticks}));
    }

    // Queues a sample for the echo, beats and store, and advances the drone; true when the
    // buffer is full.
    bool emit(int32_t y) {
        if (samppos >= args.capacity) {
            return true;
        }
        queued[queuedCount++] = y;
        ++dronePosition;
        if (dronePosition >= droneLength) {
            dronePosition = 0;
        }
        ++samppos;
        if (queuedCount == batchSize || samppos >= args.capacity) {
            finish();
        }
        return samppos >= args.capacity;
    }

    // Echo, beats and store for the queued samples, advancing the beat clock with each.
    void finish() {
        int32_t start = samppos - queuedCount;
        if (echo.on()) {
            echo.apply(queued.data(), queuedCount, args.outBuf, start);
        }
        if (beats.on()) {
            beats.applyRun(queued.data(), queuedCount);
        } else {
            absampos = static_cast<int32_t>(static_cast<uint32_t>(absampos) +
                                            static_cast<uint32_t>(queuedCount));
        }
        std::copy(queued.data(), queued.data() + queuedCount, args.outBuf + start);
        queuedCount = 0;
    }

    // True when the buffer filled.
    bool rest() {
        int64_t start = abstick;
        abstick = later(abstick, args.blockData[datapos]);
        int64_t samples = samplesAt(abstick) - samplesAt(start);
        ++datapos;
        int64_t weight = args.srstr;
        Division byWeights(weight + 10);
        if (args.debugLevel != 0) {
            for (int64_t i = 0; i < samples; ++i) {
                if (emit(static_cast<int32_t>(byWeights.divide(droneSample() * weight)))) {
                    return true;
                }
            }
            return false;
        }
        for (int64_t done = 0; done < samples;) {
            int32_t count = static_cast<int32_t>(std::min<int64_t>(samples - done, runSamples));
            takeDrone(count);
            for (int32_t j = 0; j < count; ++j) {
                mixes[j] = static_cast<int32_t>(byWeights.divide(drones[j] * weight));
            }
            if (emitRun(count)) {
                return true;
            }
            done += count;
        }
        return false;
    }

    // The call's result when the phrase ends it (a bad band, or the buffer full).
    std::optional<int32_t> phrase(int32_t notes) {
        takeLane(datapos - 1);
        int32_t toneWord = args.blockData[datapos];
        ++datapos;
        int32_t level = toneWord / 100;
        int32_t band = toneWord % 100;
        if (level == 0 || level > 9) {
            level = 9;
        }
        if (band > TONEGEN_WAVEFORMS - 1 || band < 0) {
            return -10 * std::abs(band);
        }
        gain = static_cast<float>(level) / 9.0f;
        breath = Breath(abstick);
        readNotes(notes);
        noiseAhead = breathRise > 0 && vectorKernel() && phraseLength >= fewestBreathLaneSamples &&
                     phraseLength <= breathLaneSamples;
        if (noiseAhead) {
            phraseNoise = breathNoiseAvx2(breath.state(), phraseLength);
        }
        Voice voice(band, args.instru);
        if (playNotes(notes, voice)) {
            return samppos;
        }
        return std::nullopt;
    }

    void readNotes(int32_t notes) {
        int64_t totalTicks = 0;
        for (int32_t i = 0; i < notes; ++i) {
            freq[i] = args.blockData[datapos++];
            dur[i] = args.blockData[datapos++];
            totalTicks += dur[i];
            if (i < notes - 1) {
                trans[i] = args.blockData[datapos++];
                totalTicks += trans[i];
            }
        }
        abstick = segmentEnds(dur, trans, notes, abstick, steadyStart, glideStart);
        for (int32_t i = 0; i < notes; ++i) {
            sampstdur[i] = static_cast<int32_t>(steadyStart[i]);
            sampsttr[i] = static_cast<int32_t>(glideStart[i]);
        }
        pluckOrigin = 0;
        phraseLength = glideStart[notes - 1];
        fadeLength = std::min(phraseFadeSamples, phraseLength);
        fadeStart = fadeLength > 0 ? phraseLength - fadeLength : INT64_MAX;
        if (args.debugLevel != 0 && datapos <= debugPositions) {
            showMessage("", "freq[0] %d,totdur %d", freq[0], static_cast<int32_t>(totalTicks));
            showMessage("", "totsamp %ld", static_cast<long>(phraseLength));
        }
        if (stagesPerPhrase(args.instru)) {
            setFluteStagePoints();
        }
        for (int32_t i = 0; i < std::min(numtb, TONEGEN_STAGES) - 1; ++i) {
            sampstdif[i] = static_cast<int32_t>(int64_t{sampsttbl[i + 1]} - sampsttbl[i]);
        }
    }

    // The phrase positions at which each note's steady part (steady) and its glide (glide)
    // start, for a phrase whose tick clock starts at c; returns the clock at its end. Each
    // segment ends where the tick clock stands after it, so the phrase keeps to the beat grid
    // however its ticks fall on samples.
    int64_t segmentEnds(const int32_t* durs, const int32_t* transs, int32_t notes, int64_t c,
                        int64_t* steady, int64_t* glide) const {
        int64_t start = samplesAt(c);
        for (int32_t i = 0; i < notes; ++i) {
            steady[i] = i == 0 ? 0 : samplesAt(c) - start;
            c = later(c, durs[i]);
            glide[i] = samplesAt(c) - start;
            if (i < notes - 1) {
                c = later(c, transs[i]);
            }
        }
        return c;
    }

    // The phrase's phases come from a lane when the phrase at code position `position` is the
    // next one of the lanes stepped, or after stepping the lanes of the phrases from it on.
    void takeLane(int32_t position) {
        lanePhases = nullptr;
        if (!vectorKernel()) {
            return;
        }
        if (laneGroup.next >= laneGroup.count || laneGroup.positions[laneGroup.next] != position) {
            stepLanes(position);
        }
        if (laneGroup.count < fewestLanes) {
            laneGroup = {};
            return;
        }
        if (laneGroup.next < laneGroup.count && laneGroup.positions[laneGroup.next] == position) {
            lanePhases = laneStore[laneGroup.next++];
        }
    }

    // Reads ahead from code position `position`, as readCodes will, the phase chains of up to
    // phaseLanes phrases, and steps them in lanes. It stops at the block's end, at a phrase
    // that ends the call (a bad band) and at one a lane cannot take (a silent band, or longer
    // than a lane).
    void stepLanes(int32_t position) {
        laneGroup = {};
        int64_t clock = abstick;
        while (laneGroup.count < phaseLanes) {
            int32_t code = args.blockData[position];
            if (code == codeSkip) {
                ++position;
                continue;
            }
            if (code == codeBlockEnd || code == codeDataEnd) {
                break;
            }
            if (code == codeRest) {
                clock = later(clock, args.blockData[position + 1]);
                position += 2;
                continue;
            }
            if (code <= codeRest || code > codeLongestPhrase) {
                position += 2;
                continue;
            }
            int32_t notes = code - codeRest;
            int32_t band = args.blockData[position + 1] % 100;
            if (band < 0 || band > TONEGEN_WAVEFORMS - 1 || tblsize[band] < 1 ||
                tblsize[band] > TONEGEN_PERIOD_MAX) {
                break;
            }
            int32_t at = position + 2;
            int32_t freqs[TONEGEN_NOTES_MAX];
            int32_t durs[TONEGEN_NOTES_MAX];
            int32_t transs[TONEGEN_NOTES_MAX];
            for (int32_t i = 0; i < notes; ++i) {
                freqs[i] = args.blockData[at++];
                durs[i] = args.blockData[at++];
                if (i < notes - 1) {
                    transs[i] = args.blockData[at++];
                }
            }
            int64_t steady[TONEGEN_NOTES_MAX];
            int64_t glide[TONEGEN_NOTES_MAX];
            clock = segmentEnds(durs, transs, notes, clock, steady, glide);
            PhaseChain& chain = laneChains[laneGroup.count];
            chainOf(freqs, notes, steady, glide, static_cast<float>(tblsize[band]), chain);
            if (chain.length > laneSamples) {
                break;
            }
            laneGroup.positions[laneGroup.count++] = position;
            position = at;
        }
        if (laneGroup.count >= fewestLanes) {
            stepPhaseLanesAvx2(laneChains, laneGroup.count, static_cast<float>(args.rate),
                               laneStore);
        }
    }

    // The phase segments playNotes steps through for these notes, in its order.
    static void chainOf(const int32_t* freqs, int32_t notes, const int64_t* steady,
                        const int64_t* glide, float period, PhaseChain& chain) {
        chain.period = period;
        chain.length = 0;
        chain.segmentCount = 0;
        auto add = [&](int64_t end, float pitch, float slope) {
            if (end > chain.length) {
                chain.segments[chain.segmentCount++] = {end - chain.length, pitch, slope};
                chain.length = end;
            }
        };
        for (int32_t i = 0; i < notes; ++i) {
            add(glide[i], static_cast<float>(freqs[i]), 0.0f);
            int64_t steps = i < notes - 1 ? steady[i + 1] - glide[i] : 0;
            if (steps > 0) {
                add(steady[i + 1], static_cast<float>(freqs[i]),
                    glideSlope(freqs[i], freqs[i + 1], steps));
            }
        }
    }

    // The pitch step of each sample of a glide of `steps` samples between two notes.
    static float glideSlope(int32_t from, int32_t to, int64_t steps) {
        return static_cast<float>(int64_t{to} - from) / static_cast<float>(steps);
    }

    // The usual points would fall out of order in a phrase shorter than 0.3 s; there they are
    // scaled with the phrase, as the continuation of the usual points at 0.3 s.
    void setFluteStagePoints() const {
        int64_t n = phraseLength;
        bool isShort = n < int64_t{args.rate} * 3 / 10;
        int64_t points[] = {0, isShort ? n / 6 : args.rate / 20,
                            isShort ? n / 6 : n - args.rate / 4,
                            isShort ? 2 * n / 3 : n - args.rate / 10, n};
        for (int32_t i = 0; i < 5; ++i) {
            sampsttbl[i] = static_cast<int32_t>(points[i]);
        }
    }

    // Plays the phrase's notes; true when the buffer filled.
    bool playNotes(int32_t notes, Voice& voice) {
        float periodFloat = static_cast<float>(voice.periodLength());
        float rateFloat = static_cast<float>(args.rate);
        int64_t p = 0;
        for (int32_t i = 0; i < notes; ++i) {
            float increment = phaseIncrement(static_cast<float>(freq[i]), periodFloat, rateFloat);
            noteStart = steadyStart[i];
            if (playRun(voice, p, glideStart[i], [&] { voice.step(increment); })) {
                return true;
            }
            if (i == notes - 1) {
                break;
            }
            // A note written after the string has died away is plucked again, from the start
            // of its glide, so that it is heard.
            if (riseLength > 0 && glideStart[i] - pluckOrigin >= voice.silentFrom()) {
                pluckOrigin = glideStart[i];
                voice.pluck();
            }
            int64_t steps = steadyStart[i + 1] - glideStart[i];
            if (steps <= 0) {
                continue;
            }
            float slope = glideSlope(freq[i], freq[i + 1], steps);
            float pitch = static_cast<float>(freq[i]);
            auto glideStep = [&] {
                pitch = pitch + slope;
                voice.step(phaseIncrement(pitch, periodFloat, rateFloat));
            };
            if (playRun(voice, p, steadyStart[i + 1], glideStep)) {
                return true;
            }
        }
        return false;
    }

    // Plays phrase positions p .. end - 1 in runs: first the phases of a run (from the
    // phrase's lane, or by its serial phase steps), then its melody values, then each sample's
    // mix. True when the buffer filled.
    template <class Step> bool playRun(Voice& voice, int64_t& p, int64_t end, Step step) {
        while (p < end) {
            int32_t count = static_cast<int32_t>(std::min<int64_t>(end - p, runSamples));
            const float* runPhases = lanePhases != nullptr ? lanePhases + p : phases;
            stepRun(voice, count, step);
            bool narrow = voice.values(runPhases, p - pluckOrigin, count, melodies);
            addBreath(p, count);
            if (mixInRuns) {
                mixRun(p, count, narrow);
                if (emitRun(count)) {
                    return true;
                }
            } else {
                for (int32_t j = 0; j < count; ++j) {
                    if (noteSample(melodies[j], p + j)) {
                        return true;
                    }
                }
            }
            p += count;
        }
        return false;
    }

    // The serial phase steps of a run, unless its phrase's phases come from a lane, and the
    // breath's noise, unless the lanes worked it out ahead.
    template <class Step> void stepRun(Voice& voice, int32_t count, Step step) {
        bool stepNoise = breathRise > 0 && !noiseAhead;
        // The generator stepped in a local copy, which stays in registers.
        Breath noise = breath;
        if (lanePhases == nullptr && stepNoise) {
            // Two chains with nothing in common: stepped in one loop, each waits for its own
            // last step while the other's runs.
            for (int32_t j = 0; j < count; ++j) {
                step();
                phases[j] = voice.currentPhase();
                noises[j] = noise.noise();
            }
        } else if (lanePhases == nullptr) {
            for (int32_t j = 0; j < count; ++j) {
                step();
                phases[j] = voice.currentPhase();
            }
        } else if (stepNoise) {
            for (int32_t j = 0; j < count; ++j) {
                noises[j] = noise.noise();
            }
        }
        breath = noise;
    }

    // Flute 1's breath added to the run's melody values. The tables are 16-bit and the breath
    // far softer, so narrow values stay narrow.
    void addBreath(int64_t p, int32_t count) {
        if (breathRise == 0) {
            return;
        }
        const int32_t* runNoise = noiseAhead ? phraseNoise + p : noises;
        if (vectorKernel() && p >= noteStart) {
            swell.levelsFrom(p - noteStart, count, levels);
            addBreathAvx2(melodies, runNoise, levels, count);
            return;
        }
        for (int32_t j = 0; j < count; ++j) {
            melodies[j] += Breath::scaled(runNoise[j], swell.level(p + j - noteStart));
        }
    }

    // The mix of a run's melody values with the drone into mixes, as noteSample does it.
    // The fade only makes values smaller, so narrow ones stay narrow.
    void mixRun(int64_t p, int32_t count, bool narrow) {
        int64_t rising = std::min<int64_t>(pluckOrigin + riseLength - p, count);
        for (int64_t j = 0; j < rising; ++j) {
            melodies[j] = rise(melodies[j], p + j);
        }
        for (int64_t j = std::max<int64_t>(fadeStart - p, 0); j < count; ++j) {
            melodies[j] = melodies[j] * (phraseLength - 1 - (p + j)) / fadeLength;
        }
        takeDrone(count);
        int32_t vectored = narrow ? count / 8 * 8 : 0;
        if (vectored > 0) {
            mixRunAvx2({melodies, drones, vectored, args.srstr, gain, mixes});
        }
        for (int32_t j = vectored; j < count; ++j) {
            mixes[j] = mix(drones[j], melodies[j]);
        }
    }

    // The drone samples of the next count samples, into drones. At weight 0 the drone is not
    // heard and not read: drones keeps the zeros it started with, which mix as the drone would.
    void takeDrone(int32_t count) {
        if (args.srstr == 0) {
            return;
        }
        if (droneLength == 0) {
            std::fill(drones, drones + count, 0);
            return;
        }
        int32_t at = dronePosition;
        for (int32_t j = 0; j < count;) {
            int32_t take = std::min(count - j, droneLength - at);
            std::copy(args.srBuf + at, args.srBuf + at + take, drones + j);
            j += take;
            at = at + take >= droneLength ? 0 : at + take;
        }
    }

    int32_t mix(int32_t droneValue, int64_t melody) const {
        int64_t drone = int64_t{droneValue} * args.srstr;
        return truncate((static_cast<float>(drone) + static_cast<float>(10 * melody) * gain) /
                        static_cast<float>(args.srstr + 10));
    }

    // Queues a run of mixes as emit() queues each; true when the buffer is full.
    bool emitRun(int32_t count) {
        int32_t done = 0;
        while (done < count) {
            if (samppos >= args.capacity) {
                return true;
            }
            int32_t take =
                std::min({count - done, batchSize - queuedCount, args.capacity - samppos});
            std::copy(mixes + done, mixes + done + take, queued.data() + queuedCount);
            queuedCount += take;
            done += take;
            samppos += take;
            if (droneLength > 0) {
                dronePosition = static_cast<int32_t>((int64_t{dronePosition} + take) % droneLength);
            }
            if (queuedCount == batchSize || samppos >= args.capacity) {
                finish();
            }
        }
        return samppos >= args.capacity;
    }

    // The pluck's rise: a smoothstep from 0, p²(3R − 2p) / R³ of the value R samples long.
    int64_t rise(int64_t melody, int64_t p) const {
        int64_t q = p - pluckOrigin;
        return melody * (q * q * (3 * riseLength - 2 * q)) / (riseLength * riseLength * riseLength);
    }

    bool noteSample(int64_t melody, int64_t p) {
        if (p < pluckOrigin + riseLength) {
            melody = rise(melody, p);
        }
        if (p >= fadeStart) {
            melody = melody * (phraseLength - 1 - p) / fadeLength;
        }
        int32_t y = mix(droneSample(), melody);
        if (args.debugLevel != 0 && samppos <= debugPositions) {
            showMessage("", "samppos %ld,val %d,srcnt %ld", static_cast<long>(samppos), y,
                        static_cast<long>(dronePosition));
        }
        return emit(y);
    }

    Arguments args;
    const Echo& echo;
    Beats& beats;
    int32_t droneLength;
    // srcnt during the call, written back at its end.
    int32_t dronePosition;
    int32_t samppos = 0;
    // Batches only when no tap can reach into its own batch and no debug message must come
    // between the samples.
    int32_t batchSize = 1;
    // Written before it is read, so not cleared: a renderer is made for every block.
    std::array<int32_t, Echo::longestRun> queued;
    // The phases and melody values of one run of a phrase.
    static constexpr int32_t runSamples = 256;
    float phases[runSamples] = {};
    int64_t melodies[runSamples] = {};
    int32_t noises[runSamples] = {};
    int32_t levels[runSamples] = {};
    int32_t drones[runSamples] = {};
    int32_t mixes[runSamples] = {};
    // Whole runs are mixed at once with the vector kernel, when no debug message must come
    // between the samples.
    bool mixInRuns = false;
    int32_t queuedCount = 0;
    float gain = 1.0f;
    // Samples of the phrase being played, and its fade over the last fadeLength of them.
    int64_t phraseLength = 0;
    int64_t fadeLength = 1;
    int64_t fadeStart = 0;
    // Plucked instruments rise over riseLength samples from the phrase position where the
    // string was last plucked; the others sound at once (riseLength 0).
    int64_t riseLength = 0;
    int64_t pluckOrigin = 0;
    // Flute 1 breathes (breathRise > 0) from the start of the note being played.
    int64_t breathRise = 0;
    int64_t breathFall = 0;
    int64_t noteStart = 0;
    Breath breath{0};
    // The phrase's noise, when the lanes worked it out ahead.
    bool noiseAhead = false;
    const int32_t* phraseNoise = nullptr;
    int64_t steadyStart[TONEGEN_NOTES_MAX] = {};
    int64_t glideStart[TONEGEN_NOTES_MAX] = {};
    // The phrases whose phases were stepped together, by code position, and the next of them
    // to be played; the phases of the phrase being played, or null when it steps its own.
    struct LaneGroup {
        int32_t count = 0;
        int32_t next = 0;
        int32_t positions[phaseLanes] = {};
    };
    LaneGroup laneGroup;
    PhaseChain laneChains[phaseLanes];
    const float* lanePhases = nullptr;
};

void setStagePoints(int32_t instru, int32_t rate) {
    const int32_t* times = instru == 2 ? thirdTableStageTimes : veenaStageTimes;
    for (int32_t i = 0; i < TONEGEN_STAGES; ++i) {
        sampsttbl[i] = static_cast<int32_t>(int64_t{rate} * times[i] / 100);
    }
}

} // namespace
} // namespace tonegen

extern "C" int32_t dwrblk16bin(const int32_t* blockData, int16_t* outBuf, int32_t outBytes,
                               const int16_t* srBuf, int16_t* beatBuf, int32_t rate, int32_t instru,
                               int32_t srstr, int32_t echoCount, const int16_t* echoDelays,
                               const float* echoStrengths, int32_t activeBeatCount,
                               float samplesPerAksharam, const int32_t* beatPattern,
                               const char* beatSoundFile, const int32_t* beatSoundOffsets,
                               const int32_t* beatSoundLengths, const int32_t* beatSoundVolumes,
                               int32_t beatSoundCount, int32_t restartBeats, int32_t debugLevel) {
    using namespace tonegen;
    bool echoUsable = echoCount <= 0 || (echoDelays != nullptr && echoStrengths != nullptr);
    bool beatsUsable =
        activeBeatCount <= 0 || (beatBuf != nullptr && beatPattern != nullptr && beatSoundOffsets &&
                                 beatSoundLengths != nullptr && beatSoundVolumes != nullptr);
    if (blockData == nullptr || outBuf == nullptr || rate <= 0 || rate > TONEGEN_RATE_MAX ||
        srstr < 0 || srstr > TONEGEN_DRONE_WEIGHT_MAX || !echoUsable || !beatsUsable) {
        return TONEGEN_ERR_ARGUMENT;
    }
    int32_t capacity = std::max(outBytes / 2, 0);
    Echo echo(echoCount, echoDelays, echoStrengths);
    Beats beats({beatBuf, activeBeatCount, samplesPerAksharam, beatPattern, beatSoundFile,
                 beatSoundOffsets, beatSoundLengths, beatSoundVolumes, beatSoundCount, restartBeats,
                 debugLevel});
    datapos = 0;
    if (notesDieAway(instru)) {
        setStagePoints(instru, rate);
    }
    Renderer renderer({blockData, outBuf, capacity, srBuf, rate, instru, srstr, debugLevel}, echo,
                      beats);
    int32_t result = renderer.run();
    // Every sample up to a count is written before anything reads it, so only a call that gives
    // no samples clears the buffer: none of it is to be played.
    if (result < 0) {
        std::memset(outBuf, 0, sizeof(int16_t) * static_cast<size_t>(capacity));
    }
    return result;
}
