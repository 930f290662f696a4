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
     "fb2806c4fee230a9c621db753a67530d077e985c230a9e0f3f1ee93c0874e968"},
    {"glide.mdr",
     {"--instrument", "flute2", "--thaalam", "auto"},
     "227cb6fabff10361d406ca4892c3a84c9cb3ed30588fbdfe6a17c916f49741c1"},
    {"glide.mdr",
     {"--instrument", "veena", "--thaalam", "auto"},
     "5cdbe038631bc5476e4e05e77d711f41a9bb6d058ff73eafad2f1619b5b3dc62"},
    {"glide.mdr",
     {"--instrument", "veena", "--veena-tone", "treble", "--thaalam", "auto", "--echo", "off"},
     "a74a54e32041bb377fbd12b5702b2af7072e3295ebc1b94e18570000b757001b"},
    {"glide.mdr",
     {"--instrument", "veena2", "--veena-tone", "bass", "--thaalam", "none", "--drone-volume", "9",
      "--echo-delay", "400"},
     "5349c86c7f89a1726e0e3ced2f50306b21e1d9056654dbe4fe486f082083cb0f"},
    {"fast.mdr",
     {"--instrument", "flute1", "--thaalam", "auto", "--echo-delay", "40"},
     "34589d7144c6d54b14a8427bc9e82412740d5d95c6829ec305f4835be1608066"},
    {"fast.mdr",
     {"--instrument", "flute2", "--thaalam", "auto", "--echo-delay", "1", "--drone-volume", "0"},
     "6ffa7d717e821f50bb88b61c5bf203a832ee354a7225047360a24d196c3a527d"},
    {"fast.mdr",
     {"--instrument", "veena", "--thaalam", "auto", "--echo-delay", "40"},
     "329aa2e83ac7b69e5d6fb4aa53ab26f29afe81964887fdf5972975c97ad74921"},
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
