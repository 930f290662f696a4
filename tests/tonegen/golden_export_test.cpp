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
     "a71d704a3eb6bd23d7c0146175ff458bf0c9f6e8ea122936f1d6b92fcbbbdf53"},
    {"glide.mdr",
     {"--instrument", "flute2", "--thaalam", "auto"},
     "89b3b85db4f3466fb4edbd1dc499ce3c4dc711359dfc496a4aead9f6e7c4bbfc"},
    {"glide.mdr",
     {"--instrument", "veena", "--thaalam", "auto"},
     "dafc545af832376253d9ea08d1ec2aa20d2d05eb11bf7509cc1b3cae7debee51"},
    {"glide.mdr",
     {"--instrument", "veena", "--veena-tone", "treble", "--thaalam", "auto", "--echo", "off"},
     "0402165d80bab90a0cb313feb9ca6c3dbaf14e8eee7c1ca9dcf05965a99d7496"},
    {"glide.mdr",
     {"--instrument", "veena2", "--veena-tone", "bass", "--thaalam", "none", "--drone-volume", "9",
      "--echo-delay", "400"},
     "e5b023c363941c19bafd76e005b6e1c5788f4a5e67bfc66fe2035e43b14474ac"},
    {"fast.mdr",
     {"--instrument", "flute1", "--thaalam", "auto", "--echo-delay", "40"},
     "bdc259b92bfaa0b45ea5256d6d41179f2a82bd8b457d7e23601d9874a64c9306"},
    {"fast.mdr",
     {"--instrument", "flute2", "--thaalam", "auto", "--echo-delay", "1", "--drone-volume", "0"},
     "2a98a1e90f262f400889db6b789a5914da2530ad33606135b8835185d5578287"},
    {"fast.mdr",
     {"--instrument", "veena", "--thaalam", "auto", "--echo-delay", "40"},
     "c7682aa5fbbbcea625b1a8160556ffab8286065ee1a603e424eedb6b7fa63be9"},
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
