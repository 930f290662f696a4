#include "pitchtracker.h"

#include "aubiolibrary.h"

#include <algorithm>
#include <cmath>

namespace melodra::singalong {

namespace {

constexpr int kFramesPerSecond = 100;
// Below this rate a period of a high note spans too few samples for its pitch to come out
// within a few cents, so the signal is first upsampled by a whole factor.
constexpr int kLowestAnalysisRate = 40000;
// About 23 ms of window for YIN: short enough that a drone under the voice does not pull the
// pitch to a period the two share, long enough for periods down to 86 Hz.
constexpr double kWindowSeconds = 0.02;
// The comb's spectrum over twice that tells a voice from a drone partial a semitone away (ni
// under the drone's Sa), which a shorter one blends into a pitch between the two.
constexpr int kCombWindows = 2;
// Below this confidence the frame is noise, a breath or the drone alone. A note fading under
// the drone still reads about 0.65, and both detectors agree on its pitch.
constexpr double kMinConfidence = 0.6;
constexpr double kSilenceDb = -60.0;
constexpr double kLowestHz = 50.0;
constexpr double kHighestHz = 2500.0;
// Two estimates within a semitone (in octaves) find the same pitch.
constexpr double kSamePitch = 1.0 / 12;
constexpr double kFurthestOctaves = 2.5;
// The resampler takes the input in blocks of this many samples.
constexpr uint_t kResampleBlock = 64;
constexpr uint_t kSincFastest = 2; // the resampler's converter

// Whether the comb's pitch is YIN-FFT's, or one or two octaves from it: YIN-FFT takes the
// period that the voice and a drone under it share for the voice's now and then.
bool samePitch(double yinHz, double combHz) {
    if (yinHz <= 0 || combHz <= 0) {
        return false;
    }
    double octaves = std::log2(combHz / yinHz);
    return std::fabs(octaves) < kFurthestOctaves &&
           std::fabs(octaves - std::round(octaves)) < kSamePitch;
}

int windowFor(int rate) {
    int size = 64;
    while (size < kWindowSeconds * rate) {
        size *= 2;
    }
    return size;
}

} // namespace

// Two of aubio's detectors must agree on a frame's pitch. YIN-FFT tells the voice from the
// drone under it (but now and then takes the period they share, an octave or two too low);
// aubio's spectral comb gives the exact pitch, also while an echo of the previous note sounds
// under the voice, which pulls the YIN-FFT period off by up to 50 cents; over a window twice
// as long it also keeps the voice apart from a drone partial close to it. Where no comb agrees
// with YIN-FFT the frame holds no pitch that can be trusted. The confidence is YIN's own over the
// same window, from aubio's fast YIN: aubio 0.4.9's YIN-FFT always reports a confidence of 0.
struct PitchTracker::Aubio {
    Aubio(const AubioLibrary& library, int rate, int window, int hop, int factor)
        : f(library), yin(f.newYinFft(static_cast<uint_t>(rate), static_cast<uint_t>(window))),
          plainYin(f.newYinFast(static_cast<uint_t>(window))),
          comb(f.newComb(static_cast<uint_t>(window), static_cast<uint_t>(hop))),
          longComb(f.newComb(static_cast<uint_t>(window * kCombWindows), static_cast<uint_t>(hop))),
          in(f.newFvec(static_cast<uint_t>(window))),
          combIn(f.newFvec(static_cast<uint_t>(window * kCombWindows))), out(f.newFvec(1)),
          block(f.newFvec(kResampleBlock)),
          upsampled(f.newFvec(kResampleBlock * static_cast<uint_t>(factor))) {
        // Its deepest dip always: whether the frame holds a pitch is for the comb and the
        // confidence to say. Its own threshold drops low voices (below 100 Hz) now and then.
        f.setYinFftTolerance(yin, 1);
        if (factor > 1) {
            resampler = f.newResampler(static_cast<smpl_t>(factor), kSincFastest);
            resamplerDelay = measureDelay(factor);
        }
    }
    ~Aubio() {
        if (resampler != nullptr) {
            f.delResampler(resampler);
        }
        f.delFvec(upsampled);
        f.delFvec(block);
        f.delFvec(out);
        f.delFvec(combIn);
        f.delFvec(in);
        f.delComb(longComb);
        f.delComb(comb);
        f.delYinFast(plainYin);
        f.delYinFft(yin);
    }
    Aubio(const Aubio&) = delete;
    Aubio& operator=(const Aubio&) = delete;

    // The resampler's output lags its input by a fixed number of samples: where a click
    // comes out of one just like it.
    int measureDelay(int factor) {
        aubio_resampler_t* twin = f.newResampler(static_cast<smpl_t>(factor), kSincFastest);
        f.fvecZeros(block);
        block->data[0] = 1;
        int peak = 0;
        smpl_t highest = 0;
        constexpr int kBlocks = 8;
        for (int b = 0; b < kBlocks; ++b) {
            f.resample(twin, block, upsampled);
            f.fvecZeros(block);
            for (uint_t i = 0; i < upsampled->length; ++i) {
                if (upsampled->data[i] > highest) {
                    highest = upsampled->data[i];
                    peak = b * static_cast<int>(upsampled->length) + static_cast<int>(i);
                }
            }
        }
        f.delResampler(twin);
        return peak;
    }

    const AubioLibrary& f;
    aubio_pitchyinfft_t* yin;
    aubio_pitchyinfast_t* plainYin;
    aubio_pitchfcomb_t* comb;
    aubio_pitchfcomb_t* longComb;
    fvec_t* in;
    fvec_t* combIn;
    fvec_t* out;
    fvec_t* block;
    fvec_t* upsampled;
    aubio_resampler_t* resampler = nullptr;
    int resamplerDelay = 0;
};

PitchTracker::PitchTracker(int rate)
    : rate_(rate), factor_(std::max(1, (kLowestAnalysisRate + rate - 1) / std::max(rate, 1))),
      hop_(static_cast<int>(std::lround(rate * factor_ / double{kFramesPerSecond}))),
      window_(windowFor(rate * factor_)),
      analysed_(static_cast<std::size_t>(window_ * (kCombWindows + 1) / 2 - hop_), 0.0F) {
    std::string failure;
    if (const AubioLibrary* library = aubioLibrary(failure)) {
        aubio_ = std::make_unique<Aubio>(*library, rate * factor_, window_, hop_, factor_);
    }
}

bool PitchTracker::available(std::string& failure) {
    return aubioLibrary(failure) != nullptr;
}

PitchTracker::~PitchTracker() = default;

void PitchTracker::feed(std::span<const float> samples, std::vector<PitchFrame>& frames) {
    if (aubio_ == nullptr) {
        return;
    }
    if (aubio_->resampler == nullptr) {
        analysed_.insert(analysed_.end(), samples.begin(), samples.end());
        analyse(frames);
        return;
    }
    unread_.insert(unread_.end(), samples.begin(), samples.end());
    std::size_t used = 0;
    for (; unread_.size() - used >= kResampleBlock; used += kResampleBlock) {
        std::copy_n(unread_.begin() + static_cast<std::ptrdiff_t>(used), kResampleBlock,
                    aubio_->block->data);
        aubio_->f.resample(aubio_->resampler, aubio_->block, aubio_->upsampled);
        analysed_.insert(analysed_.end(), aubio_->upsampled->data,
                         aubio_->upsampled->data + aubio_->upsampled->length);
        analyse(frames);
    }
    unread_.erase(unread_.begin(), unread_.begin() + static_cast<std::ptrdiff_t>(used));
}

void PitchTracker::analyse(std::vector<PitchFrame>& frames) {
    auto window = static_cast<std::size_t>(window_);
    std::size_t combWindow = window * kCombWindows;
    auto hop = static_cast<std::size_t>(hop_);
    std::size_t used = 0;
    int rate = rate_ * factor_;
    // The long comb's window ends with the hop just taken, YIN's is in its middle; both
    // start out on silence.
    while (analysed_.size() - used >= combWindow) {
        auto start = analysed_.begin() + static_cast<std::ptrdiff_t>(used);
        std::copy_n(start, combWindow, aubio_->combIn->data);
        std::copy_n(start + static_cast<std::ptrdiff_t>((combWindow - window) / 2), window,
                    aubio_->in->data);
        used += hop;
        ++frames_;
        double centre =
            (static_cast<double>(frames_) * hop_ - window_ / 2.0 - aubio_->resamplerDelay) / rate;
        aubio_->f.yinFft(aubio_->yin, aubio_->in, aubio_->out);
        double period = aubio_->out->data[0];
        double yinHz = period > 0 ? rate / period : 0.0;
        // The combs follow the phase from frame to frame, so every frame goes through them.
        aubio_->f.comb(aubio_->longComb, aubio_->combIn, aubio_->out);
        double longHz = aubio_->f.binToFreq(aubio_->out->data[0], static_cast<smpl_t>(rate),
                                            static_cast<smpl_t>(combWindow));
        aubio_->f.comb(aubio_->comb, aubio_->in, aubio_->out);
        double combHz = aubio_->f.binToFreq(aubio_->out->data[0], static_cast<smpl_t>(rate),
                                            static_cast<smpl_t>(window_));
        // Where a drone partial outweighs the voice over the long window, or the pitch moves
        // within it, the long comb finds another pitch than YIN: the short one holds.
        double hz = samePitch(yinHz, longHz) ? longHz : samePitch(yinHz, combHz) ? combHz : 0.0;
        aubio_->f.yinFast(aubio_->plainYin, aubio_->in, aubio_->out);
        double confidence = aubio_->f.yinFastConfidence(aubio_->plainYin);
        bool silent = aubio_->f.silenceDetection(aubio_->in, static_cast<smpl_t>(kSilenceDb)) == 1;
        bool voiced =
            !silent && confidence >= kMinConfidence && hz >= kLowestHz && hz <= kHighestHz;
        frames.push_back({centre, voiced ? hz : 0.0, silent ? 0.0 : confidence});
    }
    analysed_.erase(analysed_.begin(), analysed_.begin() + static_cast<std::ptrdiff_t>(used));
}

double PitchTracker::latencySeconds() const {
    if (aubio_ == nullptr) {
        return 0;
    }
    double rate = rate_ * factor_;
    return (kResampleBlock * factor_ + aubio_->resamplerDelay + hop_ +
            window_ * kCombWindows / 2.0) /
           rate;
}

std::vector<PitchFrame> trackPitch(const MonoSound& sound) {
    std::vector<PitchFrame> frames;
    if (sound.rate <= 0) {
        return frames;
    }
    PitchTracker tracker(sound.rate);
    tracker.feed(sound.samples, frames);
    return frames;
}

} // namespace melodra::singalong
