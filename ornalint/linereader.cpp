#include "linereader.h"

#include <algorithm>

namespace melodra::ornalint {

namespace {
constexpr std::size_t kBufferBytes = 1 << 16;
}

LineReader::LineReader(std::FILE* file) : file_(file), buffer_(kBufferBytes) {}

bool LineReader::fill() {
    pos_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (end_ == 0 && std::ferror(file_) != 0) {
        failed_ = true;
    }
    return end_ > 0;
}

bool LineReader::next(std::string& line) {
    line.clear();
    bool any = false;
    while (pos_ < end_ || fill()) {
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (buffer_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        any = true;
        const char* from = buffer_.data() + pos_;
        const char* to = buffer_.data() + end_;
        const char* stop = std::find_if(from, to, [](char c) { return c == '\n' || c == '\r'; });
        line.append(from, from + std::min<std::size_t>(static_cast<std::size_t>(stop - from),
                                                       kLongestLine - line.size()));
        pos_ = static_cast<std::size_t>(stop - buffer_.data());
        if (stop != to) {
            skipLineFeed_ = *stop == '\r';
            ++pos_;
            return true;
        }
    }
    return any && !failed_;
}

} // namespace melodra::ornalint
