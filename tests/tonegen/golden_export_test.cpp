// Whole exports through mdr2wav and the real libraries, pinned by their SHA-256: any change to
// the renderer's arithmetic or order of operations shows here. Each export runs on the vector
// path and, forced by TONEGEN_SCALAR, on the scalar path; both must give the same bytes.
#include "support/sha256.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using melodra::testsupport::sha256Hex;

struct GoldenExport {
    const char* fixture;
    std::vector<std::string> options;
    const char* sha256;
};

// glide.mdr: slides both ways, a gamakam, speed brackets and rests over six bars at tempo 32.
// fast.mdr: tempo 10, so the beat sounds outlast an aksharam and run over block ends, with "$"
// switching the automatic beats off and on.
const GoldenExport kExports[] = {
    {"glide.mdr",
     {"--instrument", "flute1", "--thaalam", "auto"},
     "3622518336a4c2f763d1b4e49cc454644f5d65e91e923949ae1ce8e257c30322"},
    {"glide.mdr",
     {"--instrument", "flute2", "--thaalam", "auto"},
     "b6ee2380247dfbcf383750a29bb9955d6cfb51cb453348d8c95ac9348e8d4d70"},
    {"glide.mdr",
     {"--instrument", "veena", "--thaalam", "auto"},
     "42b989cedcbf6bdc25cab37268806b8aea190ee0b8f15eefba146b17377c51f5"},
    {"glide.mdr",
     {"--instrument", "veena", "--veena-tone", "treble", "--thaalam", "auto", "--echo", "off"},
     "bafeced69fa21351289de7459b07ab79957163fc506e236e946754be2b3906f2"},
    {"glide.mdr",
     {"--instrument", "veena2", "--veena-tone", "bass", "--thaalam", "none", "--drone-volume", "9",
      "--echo-delay", "400"},
     "2086d639b675e30ca454149c15de15a1e25a17039ea1a246800d7af8cddb6fd5"},
    {"fast.mdr",
     {"--instrument", "flute1", "--thaalam", "auto", "--echo-delay", "40"},
     "021ca135c0765f5a934dae9656f9140860abb6acd6b275eef04ec6f2626cdf68"},
    {"fast.mdr",
     {"--instrument", "flute2", "--thaalam", "auto", "--echo-delay", "1", "--drone-volume", "0"},
     "b4d50e81f145b47a972aa84cc743fde28d7a8cac4d0d7dad000cd33e1dbb416e"},
    {"fast.mdr",
     {"--instrument", "veena", "--thaalam", "auto", "--echo-delay", "40"},
     "e596ec81469f5c71df31592a47960273b3bcb4dd1c176bb7ef1764334110db0d"},
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GoldenExportTest : public ::testing::TestWithParam<const char*> {
  protected:
    // The SHA-256 of the export, or a note of why there is none.
    std::string exportHash(const GoldenExport& golden, const std::string& environment) {
        fs::path output = folder / "out.wav";
        fs::remove(output);
        std::string command = environment + " '" MDR2WAV_PATH "'";
        for (const std::string& option : golden.options) {
            command += " '" + option + "'";
        }
        command += " '" + (fs::path(FIXTURES_DIR) / "golden" / golden.fixture).string() + "' '" +
                   output.string() + "' > /dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            return "export failed";
        }
        return sha256Hex(readFile(output));
    }

    melodra::testing::TempFolder folder;
};

TEST(Sha256, MatchesTheStandardVectors) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex(std::string(1000, 'a')),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

TEST_P(GoldenExportTest, EveryExportKeepsItsBytes) {
    for (const GoldenExport& golden : kExports) {
        std::string options;
        for (const std::string& option : golden.options) {
            options += " " + option;
        }
        EXPECT_EQ(exportHash(golden, GetParam()), golden.sha256) << golden.fixture << options;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, GoldenExportTest,
                         ::testing::Values("env -u TONEGEN_SCALAR", "env TONEGEN_SCALAR=1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("Vector") : std::string("Scalar");
                         });

} // namespace
