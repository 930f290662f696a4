/*
 * Gives the scale tests real files to work on: one function reads a file whole, and a folder class
 * creates, fills and removes a temporary directory. Both use binary mode, so CR LF line ends stay
 * byte for byte.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace melodra::scale::testing {

// A file that cannot be opened gives an empty string, not an error.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder for one test, removed afterwards.
class ScratchFolder {
  public:
    ScratchFolder()
        : folder(std::filesystem::temp_directory_path() /
                 ("melodra-scale-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(folder);
    }
    ~ScratchFolder() { std::filesystem::remove_all(folder); }
    // A copy would remove the same folder a second time, possibly while still in use.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& name) const { return (folder / name).string(); }
    // The folder with a trailing separator, as the program folder is given.
    std::string prefix() const { return (folder / "").string(); }
    void write(const std::string& name, const std::string& bytes) const {
        // The temporary stream is closed at the end of this statement, so the bytes can be read
        // back at once. An existing file is replaced.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

  private:
    std::filesystem::path folder;
};

} // namespace melodra::scale::testing
