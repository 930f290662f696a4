#include "support/temp_folder.h"

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace melodra::data::test {
namespace {

struct PictureCase {
    std::string name; // without ".bmp"
    int width;
    int height;
    // True demands a greatest saturation below 40 (of 255) inside the rim; false demands at least
    // 40.
    bool disabled;
};

// Buttons sized as their places on the window (twips at 15 per pixel); the toolbar images are
// stretched into 312-twip squares.
const std::vector<PictureCase> kPictures = {
    {"playG", 58, 13, false},   {"playdisg", 58, 13, true}, {"playdng", 58, 13, false},
    {"pause", 43, 13, false},   {"pausedis", 43, 13, true}, {"pausedn", 43, 13, false},
    {"resume", 43, 13, false},  {"stopg", 58, 13, false},   {"stopdisg", 58, 13, true},
    {"stopdng", 58, 13, false}, {"FNew", 21, 21, false},    {"FOpen", 21, 21, false},
    {"FSave", 21, 21, false},   {"FSaved", 21, 21, false},
};

// The most colourful pixel inside a picture's rim, where the window blue shows round the keys.
int strongestSaturation(const QImage& image) {
    int strongest = 0;
    // Two pixels are left out on each side: a 58 by 13 picture is searched over 54 by 9.
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x) {
            strongest = std::max(strongest, image.pixelColor(x, y).hsvSaturation());
        }
    }
    return strongest;
}

TEST(Pictures, EveryPictureHasItsSizeAndATwiceAsLargeTwin) {
    for (const PictureCase& c : kPictures) {
        QImage one(QString::fromStdString(c.name + ".bmp"));
        QImage two(QString::fromStdString(c.name + "@2x.bmp"));
        ASSERT_FALSE(one.isNull()) << c.name;
        ASSERT_FALSE(two.isNull()) << c.name;
        EXPECT_EQ(one.size(), QSize(c.width, c.height)) << c.name;
        // size() counts raw pixels, not logical ones, so the twin of playG measures 116 by 26.
        EXPECT_EQ(two.size(), QSize(2 * c.width, 2 * c.height)) << c.name;
        // A high-density screen shows the twin in the same place, at the same logical size.
        EXPECT_EQ(two.devicePixelRatio(), 2) << c.name;
        EXPECT_EQ(strongestSaturation(one) < 40, c.disabled) << c.name;
    }
}

TEST(Pictures, PressedAndNormalKeysDiffer) {
    for (auto [normal, pressed] : {std::pair{"playG", "playdng"},
                                   {"pause", "pausedn"},
                                   {"stopg", "stopdng"},
                                   {"FSave", "FSaved"}}) {
        EXPECT_NE(QImage(QString(normal) + ".bmp"), QImage(QString(pressed) + ".bmp")) << normal;
    }
}

std::vector<char> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Pictures, TheGeneratorDrawsTheSameBytesEveryTime) {
    namespace fs = std::filesystem;
    melodra::testing::TempFolder scratch;
    const fs::path& folder = scratch.root();
    std::string command = std::string("\"") + PICTUREGEN_PATH + "\" \"" + folder.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const PictureCase& c : kPictures) {
        for (const std::string& file : {c.name + ".bmp", c.name + "@2x.bmp"}) {
            EXPECT_EQ(fileBytes(folder / file), fileBytes(file)) << file;
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
              long(2 * kPictures.size()));
}

} // namespace
} // namespace melodra::data::test
