/*
 * Makes and removes a scratch folder on disk for a test, and reads and writes whole files as raw
 * bytes.
 */
#include "document_fakes.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

namespace melodra::workspace::testing {

TempFolder::TempFolder() {
    std::string pattern = ::testing::TempDir() + "melodra-workspace-XXXXXX";
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string,
    // and it then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    folder = pattern;
}

TempFolder::~TempFolder() {
    // A test may have taken away write permission on the folder, which would block removal. The
    // error_code overloads report failure without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder, ignored);
}

std::vector<std::string> TempFolder::names() const {
    std::vector<std::string> result;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        result.push_back(entry.path().filename().string());
    }
    return result;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

} // namespace melodra::workspace::testing
