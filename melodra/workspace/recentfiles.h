#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace melodra::workspace {

// The recent-file entries of the File menu, as the window shows them.
class RecentMenu {
  public:
    virtual ~RecentMenu() = default;
    // One entry per caption, in order; no entry at all for an empty list.
    virtual void showRecent(const std::vector<std::string>& captions) = 0;
};

// "&1. path" for entry 0: the digit is the entry's access key.
std::string recentCaption(int entry, std::string_view path);
// The path of a caption: the caption from its fifth character on.
std::string pathOfCaption(std::string_view caption);

// Recently used notation files, most recent first, at most four.
class RecentFiles {
  public:
    static constexpr int kCapacity = 4;

    // Moves a listed name to the top; otherwise puts it on top, the oldest falling off a full list.
    void add(const std::string& path);
    // Entries after it move up; an entry number outside the list changes nothing.
    void remove(int entry);
    // The list as stored in the settings file, cut to the capacity.
    void assign(std::vector<std::string> paths);

    int count() const { return static_cast<int>(paths_.size()); }
    const std::vector<std::string>& paths() const { return paths_; }
    std::vector<std::string> captions() const;

  private:
    std::vector<std::string> paths_;
};

} // namespace melodra::workspace
