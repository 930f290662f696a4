#include "contour.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace melodra::contour {

namespace {

constexpr std::int64_t kTicksPerSecond = 1600;
// The renderer's buffer: a block longer than this is cut where it fills.
constexpr std::int64_t kBlockCapacity = 100000;
constexpr int kMaxNotes = 20;

class Reader {
  public:
    Reader(const compiler::PlayData& data, int rate, thaalam::ThaalamSettings& beats, Contour& out,
           const thaalam::BeatSwitch* loopFrom)
        : data_(data), rate_(rate), beats_(beats), beatSwitch_(thaalam::startBeats(beats)),
          out_(out) {
        if (loopFrom != nullptr) {
            beatSwitch_ = *loopFrom;
            if (!beatSwitch_.on && beats_.thaalamType == thaalam::ThaalamType::Auto) {
                beats_.activeBeatCount = 0;
            } else {
                runStart_ = 0;
                continued_ = true;
            }
        }
    }

    void run() {
        for (int b = 0; b <= data_.blks && b < compiler::kBlockTableSize; ++b) {
            out_.blockStarts.push_back(sample_);
            if (!block(b)) {
                break;
            }
        }
        out_.blockStarts.push_back(sample_);
        out_.length = sample_;
        endBeatRun();
        out_.beatSwitchAfter = beatSwitch_;
    }

  private:
    int at(int index) const {
        // An index outside the data reads as its end, so a bad position stops the walk.
        return (index >= 0 && index < compiler::kDataSize) ? data_.tdata[index]
                                                           : compiler::kDataEnd;
    }

    std::int64_t samplesAt(std::int64_t tick) const { return rate_ * tick / kTicksPerSecond; }

    // Adds a segment that lasts from clock c0 + from to c0 + to within a stretch that starts at
    // this block's sample blockSample; false once the block's buffer is full.
    bool add(SegmentKind kind, std::int64_t c0, std::int64_t from, std::int64_t to, double a,
             double b, int block) {
        // Both ends are rounded on the running clock, so that rounding errors do not add up: at
        // rate 44100, two rests of 1 tick after the start last 27 and 28 samples.
        std::int64_t start = stretchStart_ + samplesAt(c0 + from) - samplesAt(c0);
        std::int64_t end = stretchStart_ + samplesAt(c0 + to) - samplesAt(c0);
        std::int64_t limit = blockStart_ + kBlockCapacity;
        bool fits = end < limit;
        end = std::min(end, limit);
        // Empty segments are left out, so each start lies after the one before, as the search in
        // pitchAt needs.
        if (end > start) {
            out_.segments.push_back({kind, start, end, a, b, block});
        }
        sample_ = std::max(sample_, end);
        return fits;
    }

    bool block(int b) {
        int pos = data_.blkDataStart[static_cast<std::size_t>(b)];
        if (pos >= 0 && pos < compiler::kDataSize) {
            std::span<const int> rest(data_.tdata.begin() + pos, data_.tdata.end());
            if (thaalam::handOverBlock(beats_, beatSwitch_, rest).restartBeats) {
                abstick_ = 0;
                endBeatRun();
                runStart_ = sample_;
            } else if (!beatSwitch_.on && beats_.thaalamType == thaalam::ThaalamType::Auto) {
                endBeatRun();
            }
        }
        blockStart_ = sample_;
        while (true) {
            int code = at(pos++);
            if (code == compiler::kDataEnd) {
                return false;
            }
            if (code == compiler::kBlockEnd) {
                return true;
            }
            if (code == compiler::kSkip || code == compiler::kPlusMark ||
                code == compiler::kDollarMark) {
                continue;
            }
            if (code == compiler::kRestHead) {
                std::int64_t d = std::max(0, at(pos++));
                stretchStart_ = sample_;
                std::int64_t c0 = abstick_;
                abstick_ += d;
                if (!add(SegmentKind::Rest, c0, 0, d, 0, 0, b)) {
                    return true;
                }
            } else if (code > compiler::kRestHead && code <= compiler::kRestHead + kMaxNotes) {
                if (!phrase(code - compiler::kRestHead, pos, b)) {
                    return true;
                }
            } else {
                ++pos;
            }
        }
    }

    bool phrase(int notes, int& pos, int b) {
        ++pos; // tone word
        std::vector<int> freq(static_cast<std::size_t>(notes));
        std::vector<std::int64_t> steady(freq.size());
        std::vector<std::int64_t> glide(freq.size());
        std::int64_t total = 0;
        for (std::size_t i = 0; i < freq.size(); ++i) {
            freq[i] = at(pos++);
            steady[i] = std::max(0, at(pos++));
            // The last note has no glide value in the data; reading one would take the next code
            // for it.
            glide[i] = (i + 1 < freq.size()) ? std::max(0, at(pos++)) : 0;
            total += steady[i] + glide[i];
        }
        stretchStart_ = sample_;
        out_.phraseStarts.push_back(sample_);
        std::int64_t c0 = abstick_;
        // The clock moves on by the full length even when the phrase is cut, so later stretches
        // are rounded from their true tick.
        abstick_ += total;
        std::int64_t c = 0;
        for (std::size_t i = 0; i < freq.size(); ++i) {
            // Pitches are stored in tenths of a hertz: 2400 is 240 Hz.
            double hz = freq[i] / 10.0;
            if (!add(SegmentKind::Steady, c0, c, c + steady[i], hz, hz, b)) {
                return false;
            }
            c += steady[i];
            if (i + 1 < freq.size()) {
                if (!add(SegmentKind::Glide, c0, c, c + glide[i], hz, freq[i + 1] / 10.0, b)) {
                    return false;
                }
                c += glide[i];
            }
        }
        return true;
    }

    void endBeatRun() {
        if (runStart_ && sample_ > *runStart_) {
            out_.beatRuns.push_back({*runStart_, sample_, continued_});
        }
        runStart_.reset();
        continued_ = false;
    }

    const compiler::PlayData& data_;
    std::int64_t rate_;
    thaalam::ThaalamSettings& beats_;
    thaalam::BeatSwitch beatSwitch_;
    Contour& out_;
    std::int64_t abstick_ = 0;
    std::int64_t sample_ = 0;
    std::int64_t blockStart_ = 0;
    std::int64_t stretchStart_ = 0;
    std::optional<std::int64_t> runStart_;
    bool continued_ = false;
};

} // namespace

Contour contourOf(const compiler::PlayData& data, int rate, thaalam::ThaalamSettings beats,
                  const thaalam::BeatSwitch* loopFrom) {
    Contour contour;
    Reader(data, rate, beats, contour, loopFrom).run();
    return contour;
}

std::optional<double> pitchAt(const Contour& contour, std::int64_t sample) {
    // Finds the first segment that starts after the sample; the one before it is the only one that
    // can hold the sample.
    auto after =
        std::upper_bound(contour.segments.begin(), contour.segments.end(), sample,
                         [](std::int64_t s, const Segment& segment) { return s < segment.start; });
    if (after == contour.segments.begin()) {
        return std::nullopt;
    }
    const Segment& segment = *(after - 1);
    if (sample >= segment.end || segment.kind == SegmentKind::Rest) {
        return std::nullopt;
    }
    if (segment.kind == SegmentKind::Steady) {
        return segment.startHz;
    }
    // A glide steps by equal amounts and reaches the next pitch on its last sample.
    double steps = static_cast<double>(segment.end - segment.start);
    // Counting from 1 puts the end pitch on the last sample: 200 to 240 Hz over 4 samples gives
    // 210, 220, 230, 240.
    double k = static_cast<double>(sample - segment.start + 1);
    return segment.startHz + (segment.endHz - segment.startHz) * k / steps;
}

int blockAtSample(const Contour& contour, std::int64_t sample) {
    const std::vector<std::int64_t>& starts = contour.blockStarts;
    auto after = std::upper_bound(starts.begin(), starts.end(), sample);
    int block = static_cast<int>(after - starts.begin()) - 1;
    return std::clamp(block, 0, std::max(0, static_cast<int>(starts.size()) - 2));
}

// Both pitches must be above 0 for a finite result. 360 Hz over 240 Hz gives about 702 cents, and
// a pitch below Sa comes out negative.
double centsAbove(double hz, double saHz) {
    return 1200.0 * std::log2(hz / saHz);
}

} // namespace melodra::contour
