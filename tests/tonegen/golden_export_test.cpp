// Whole exports through mdr2wav and the real libraries, pinned by their SHA-256: any change to
// the renderer's arithmetic or order of operations shows here. Each export runs on the vector
// path and, forced by TONEGEN_SCALAR, on the scalar path; both must give the same bytes.
#include "support/sha256.h"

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
     "d2d75a114a90508793872832794eff12e5a6af300a999d626bfc31417cb25d7e"},
    {"glide.mdr",
     {"--instrument", "flute2", "--thaalam", "auto"},
     "f02236af379b5f1c00d47fcc16f47edf5d6aed47dadf8c0110d851a614aa0019"},
    {"glide.mdr",
     {"--instrument", "veena", "--thaalam", "auto"},
     "22f14fd5aed080d093561c3c2728e8371bfd7a4fd178fe737550c3ac4e6bfd2b"},
    {"glide.mdr",
     {"--instrument", "veena", "--veena-tone", "treble", "--thaalam", "auto", "--echo", "off"},
     "9bcdfe11c1d0bb901d43cad06c6956975e528623c481deacdf482ec959bd10bf"},
    {"glide.mdr",
     {"--instrument", "veena2", "--veena-tone", "bass", "--thaalam", "none", "--drone-volume", "9",
      "--echo-delay", "400"},
     "078ec2ccdeafa14f107e99207a542976b57c210f63bae05c985835172e93de21"},
    {"fast.mdr",
     {"--instrument", "flute1", "--thaalam", "auto", "--echo-delay", "40"},
     "d5271a71896b981c68329ae645dbc0a0a82c89a9d6de61a9609c8d1cffabbcd4"},
    {"fast.mdr",
     {"--instrument", "flute2", "--thaalam", "auto", "--echo-delay", "1", "--drone-volume", "0"},
     "157f487df26e7fafc4b99b3e090eab5f67c5d7a9d50b50b2261617e07b6528c9"},
    {"fast.mdr",
     {"--instrument", "veena", "--thaalam", "auto", "--echo-delay", "40"},
     "8188da1beee9813ffe182cb3326a221d0d2afb40663507eee68c4bd745dd3723"},
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GoldenExportTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("melodra_golden_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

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

    fs::path folder;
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
