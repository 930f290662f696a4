/*
 * Keeps a bounded list of paths in order of last use and turns paths into numbered menu captions
 * and back.
 */
#include "recentfiles.h"

#include <algorithm>

namespace melodra::workspace {

std::string recentCaption(int entry, std::string_view path) {
    return "&" + std::to_string(entry + 1) + ". " + std::string(path);
}

std::string pathOfCaption(std::string_view caption) {
    // "&1. " is four characters as long as the number has one digit, which a capacity of 4
    // ensures; a caption of four characters or fewer yields an empty path.
    constexpr std::size_t kPrefix = 4;
    return caption.size() > kPrefix ? std::string(caption.substr(kPrefix)) : std::string();
}

void RecentFiles::add(const std::string& path) {
    auto found = std::find(paths_.begin(), paths_.end(), path);
    if (found != paths_.end()) {
        // With a, b, c listed, adding c gives c, a, b: the others keep their order.
        std::rotate(paths_.begin(), found, found + 1);
        return;
    }
    if (count() == kCapacity) {
        paths_.pop_back();
    }
    paths_.insert(paths_.begin(), path);
}

void RecentFiles::remove(int entry) {
    if (entry >= 0 && entry < count()) {
        paths_.erase(paths_.begin() + entry);
    }
}

void RecentFiles::assign(std::vector<std::string> paths) {
    if (paths.size() > static_cast<std::size_t>(kCapacity)) {
        paths.resize(kCapacity);
    }
    paths_ = std::move(paths);
}

std::vector<std::string> RecentFiles::captions() const {
    std::vector<std::string> result;
    result.reserve(static_cast<size_t>(count()));
    for (int entry = 0; entry < count(); ++entry) {
        result.push_back(recentCaption(entry, paths_[entry]));
    }
    return result;
}

} // namespace melodra::workspace
