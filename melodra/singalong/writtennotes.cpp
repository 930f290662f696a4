#include "writtennotes.h"

#include <algorithm>

namespace melodra::singalong {

namespace {

using contour::Segment;
using contour::SegmentKind;

class NoteCollector {
  public:
    NoteCollector(const contour::Contour& contour, int rate, double saHz, const SwaraNames& names)
        : contour_(contour), rate_(rate), saHz_(saHz), names_(names) {}

    std::vector<WrittenNote> run() {
        const std::vector<Segment>& segments = contour_.segments;
        for (std::size_t k = 0; k < segments.size(); ++k) {
            const Segment& s = segments[k];
            if (s.kind == SegmentKind::Rest) {
                previous_ = nullptr;
                continue;
            }
            bool phraseStart = previous_ == nullptr || isPhraseStart(s.start);
            if (s.kind == SegmentKind::Steady) {
                // Its onset is where the glide into it began, if one did.
                bool glidedIn = !phraseStart && previous_->kind == SegmentKind::Glide;
                add(s.startHz, glidedIn ? previous_->start : s.start, s.start, s.end, s.block);
            } else {
                // At a phrase's start a glide is the slide into its first note.
                if (!phraseStart && previous_->kind == SegmentKind::Glide) {
                    // A note without a steady part between two glides.
                    add(previous_->endHz, previous_->start, s.start, s.start, s.block);
                }
                if (isLastOfPhrase(k)) {
                    add(s.endHz, s.start, s.end, s.end, s.block);
                }
            }
            previous_ = &s;
        }
        return notes_;
    }

  private:
    bool isPhraseStart(std::int64_t sample) const {
        return std::binary_search(contour_.phraseStarts.begin(), contour_.phraseStarts.end(),
                                  sample);
    }

    // A glide that ends its phrase reaches its pitch on the phrase's last sample.
    bool isLastOfPhrase(std::size_t k) const {
        const std::vector<Segment>& segments = contour_.segments;
        return k + 1 == segments.size() || segments[k + 1].kind == SegmentKind::Rest ||
               isPhraseStart(segments[k + 1].start);
    }

    void add(double hz, std::int64_t onset, std::int64_t steadyStart, std::int64_t steadyEnd,
             int block) {
        WrittenNote note;
        note.cents = contour::centsAbove(hz, saHz_);
        note.name = names_.nameOf(note.cents);
        note.onset = seconds(onset);
        note.steadyStart = seconds(steadyStart);
        note.steadyEnd = seconds(steadyEnd);
        note.block = block;
        notes_.push_back(note);
    }

    double seconds(std::int64_t sample) const { return static_cast<double>(sample) / rate_; }

    const contour::Contour& contour_;
    int rate_;
    double saHz_;
    const SwaraNames& names_;
    const Segment* previous_ = nullptr;
    std::vector<WrittenNote> notes_;
};

} // namespace

std::string SwaraNames::nameOf(double cents) const {
    std::string name = contour::nearestSwara(cents, melam);
    return name.empty() ? contour::nearestSwara(cents, everyVariant) : name;
}

std::vector<WrittenNote> writtenNotes(const contour::Contour& contour, int rate, double saHz,
                                      const SwaraNames& names) {
    return NoteCollector(contour, rate, saHz, names).run();
}

} // namespace melodra::singalong
