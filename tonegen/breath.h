#pragma once

#include <cstdint>

namespace tonegen {

// Flute 1's breath: noise from a generator seeded by the phrase's start tick, so that a phrase
// sounds the same however it is rendered, kept between about 200 Hz and 2 kHz, which swells at
// each note's start and settles to a soft hiss under the held tone.
class Breath {
  public:
    explicit Breath(int64_t startTick) {
        state = static_cast<uint32_t>(static_cast<uint64_t>(startTick)) * 2654435761u ^ 0x9E3779B9u;
        if (state == 0) {
            state = 1;
        }
    }

    // Adds the breath to count melody values, the first q samples after the note's start;
    // called for each run of the phrase, in order. The noise is serial, the swell is not: the
    // noise of the run comes first, then the swell in its three parts, the slopes stepped by an
    // exact quotient and remainder so that no sample needs a division.
    void addTo(int64_t* values, int32_t count, int64_t q, int64_t rise, int64_t fall) {
        int32_t noise[maxRun];
        for (int32_t done = 0; done < count; done += maxRun) {
            int32_t length = count - done < maxRun ? count - done : maxRun;
            fillNoise(noise, length);
            addSwell(values + done, noise, length, q + done, rise, fall);
        }
    }

    // The swell: up from 0 over rise samples, down to the hiss over fall more.
    static int64_t level(int64_t q, int64_t rise, int64_t fall) {
        if (q < rise) {
            return onset * q / rise;
        }
        if (q < rise + fall) {
            return onset - (onset - hiss) * (q - rise) / fall;
        }
        return hiss;
    }

    // In 1/32768 of the band-passed noise: -20 dB and -35 dB under Flute 1's steady tone.
    static constexpr int64_t onset = 3660;
    static constexpr int64_t hiss = 586;

  private:
    static constexpr int32_t maxRun = 256;

    void fillNoise(int32_t* noise, int32_t count) {
        uint32_t x = state;
        int32_t b = bright;
        int32_t c = brighter;
        int32_t k = dark;
        for (int32_t j = 0; j < count; ++j) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            int32_t white = static_cast<int32_t>(x >> 16) - 32768;
            b += (white - b) >> 1;
            c += (b - c) >> 1;
            k += (white - k) >> 4;
            noise[j] = c - k;
        }
        state = x;
        bright = b;
        brighter = c;
        dark = k;
    }

    static void addSwell(int64_t* values, const int32_t* noise, int32_t count, int64_t q,
                         int64_t rise, int64_t fall) {
        int32_t j = 0;
        // Before the note's start the slope's quotient would round the other way.
        for (; j < count && q + j < 0; ++j) {
            values[j] += int64_t{noise[j]} * level(q + j, rise, fall) >> 15;
        }
        int32_t rising = segmentEnd(j, count, q, rise);
        if (j < rising) {
            // onset * q / rise, as a quotient and a remainder that grow by onset each sample.
            Slope slope(onset, q + j, rise);
            for (; j < rising; ++j) {
                values[j] += int64_t{noise[j]} * slope.quotient >> 15;
                slope.step();
            }
        }
        int32_t falling = segmentEnd(j, count, q, rise + fall);
        if (j < falling) {
            // (onset - hiss) * (q - rise) / fall, likewise.
            Slope slope(onset - hiss, q + j - rise, fall);
            for (; j < falling; ++j) {
                values[j] += int64_t{noise[j]} * (onset - slope.quotient) >> 15;
                slope.step();
            }
        }
        for (; j < count; ++j) {
            values[j] += int64_t{noise[j]} * hiss >> 15;
        }
    }

    // The first run index from j on whose q reaches end.
    static int32_t segmentEnd(int32_t j, int32_t count, int64_t q, int64_t end) {
        int64_t left = end - q;
        return left <= j ? j : left >= count ? count : static_cast<int32_t>(left);
    }

    // gain * n / divisor for n = n0, n0 + 1, ... (n0 >= 0), stepped without dividing.
    struct Slope {
        Slope(int64_t gain, int64_t n0, int64_t divisor)
            : quotient(gain * n0 / divisor), remainder(gain * n0 % divisor),
              wholeStep(gain / divisor), partStep(gain % divisor), divisor(divisor) {}

        void step() {
            quotient += wholeStep;
            remainder += partStep;
            if (remainder >= divisor) {
                remainder -= divisor;
                ++quotient;
            }
        }

        int64_t quotient;
        int64_t remainder;
        int64_t wholeStep;
        int64_t partStep;
        int64_t divisor;
    };

    uint32_t state;
    int32_t bright = 0;
    int32_t brighter = 0;
    int32_t dark = 0;
};

} // namespace tonegen
