#include "durations.h"

#include <algorithm>
#include <cstdint>

namespace melodra::speedpractice {

namespace {

constexpr int kMaxNotes = 20;

class Scaler {
  public:
    Scaler(compiler::PlayData& data, int num, int den)
        : data_(data), num_(std::max(1, num)), den_(std::max(1, den)) {}

    void run() {
        int pos = 0;
        while (pos < compiler::kDataSize) {
            int code = data_.tdata[static_cast<std::size_t>(pos++)];
            if (code == compiler::kDataEnd) {
                return;
            }
            if (code == compiler::kRestHead) {
                scale(pos++);
            } else if (code > compiler::kRestHead && code <= compiler::kRestHead + kMaxNotes) {
                int notes = code - compiler::kRestHead;
                ++pos; // tone word
                for (int i = 0; i < notes; ++i) {
                    ++pos; // pitch
                    scale(pos++);
                    if (i + 1 < notes) {
                        scale(pos++);
                    }
                }
            }
        }
    }

  private:
    // The duration at pos becomes the scaled running total less what came before it.
    void scale(int pos) {
        if (pos >= compiler::kDataSize) {
            return;
        }
        int& ticks = data_.tdata[static_cast<std::size_t>(pos)];
        std::int64_t before = total_ * num_ / den_;
        total_ += std::max(0, ticks);
        ticks = static_cast<int>(total_ * num_ / den_ - before);
    }

    compiler::PlayData& data_;
    std::int64_t num_;
    std::int64_t den_;
    std::int64_t total_ = 0;
};

} // namespace

void scaleDurations(compiler::PlayData& data, int num, int den) {
    Scaler(data, num, den).run();
}

void applyKalam(compiler::PlayData& data, int kalam) {
    scaleDurations(data, 1, 1 << (std::clamp(kalam, 1, 3) - 1));
}

} // namespace melodra::speedpractice
