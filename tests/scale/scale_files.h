#pragma once

#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace melodra::scale::testing {

// A file that cannot be opened gives an empty string, not an error.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder for one test, removed afterwards, with the program folder's files written in.
class ScratchFolder : public melodra::testing::TempFolder {
  public:
    // The folder with a trailing separator, as the program folder is given.
    std::string prefix() const { return (root() / "").string(); }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
};

} // namespace melodra::scale::testing
