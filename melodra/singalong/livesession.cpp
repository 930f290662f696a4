#include "livesession.h"

namespace melodra::singalong {

bool LiveSession::start(const std::string& device, std::string& error) {
    frames_.clear();
    if (!PitchTracker::available(error) || !capture_.open(device, error)) {
        tracker_.reset();
        return false;
    }
    tracker_ = std::make_unique<PitchTracker>(capture_.rate());
    return true;
}

std::pair<std::size_t, std::size_t> LiveSession::poll() {
    std::size_t first = frames_.size();
    if (tracker_ != nullptr) {
        captured_.clear();
        capture_.take(captured_);
        tracker_->feed(captured_, frames_);
    }
    return {first, frames_.size()};
}

Score LiveSession::finish(const contour::Contour& written, int rate, double saHz,
                          const SwaraNames& names, const ScoreOptions& options) {
    poll();
    capture_.close();
    tracker_.reset();
    return scoreSinging(frames_, written, rate, saHz, names, options);
}

} // namespace melodra::singalong
