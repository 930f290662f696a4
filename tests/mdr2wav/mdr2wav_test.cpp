#include "melodra/common/notecount.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t le32(const std::string& b, size_t at) {
    auto byte = [&](size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i]));
    };
    return byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
}

// Runs the installed command from a folder of its own, as a user would from anywhere.
class Mdr2wavTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("melodra_mdr2wav_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    RunResult run(const std::vector<std::string>& args) {
        std::string command = "cd '" + folder.string() + "' && '" MDR2WAV_PATH "'";
        for (const std::string& arg : args) {
            command += " '" + arg + "'";
        }
        command += " > out.txt 2> err.txt";
        int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(folder / "out.txt"),
                readFile(folder / "err.txt")};
    }

    static std::string fixture(const char* name) {
        return (fs::path(FIXTURES_DIR) / "mdr2wav" / name).string();
    }

    // The sample bytes of an export, after checking its header.
    std::string exportSamples(const std::vector<std::string>& options) {
        std::vector<std::string> args = options;
        args.push_back(fixture("scale.mdr"));
        args.push_back("out.wav");
        RunResult result = run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        std::string wav = readFile(folder / "out.wav");
        EXPECT_GE(wav.size(), 44U);
        if (wav.size() < 44) {
            return {};
        }
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(le32(wav, 4), wav.size() - 8);
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(le32(wav, 24), 11025U);
        EXPECT_EQ(wav.substr(36, 4), "data");
        EXPECT_EQ(le32(wav, 40), wav.size() - 44);
        return wav.substr(44);
    }

    fs::path folder;
};

TEST_F(Mdr2wavTest, ExportLastsAsLongAsTheNoteCountSays) {
    std::string samples = exportSamples({});
    std::string body = readFile(fixture("scale.mdr")).substr(41);
    float seconds = melodra::GetAksh(body, 32).totalSeconds;
    EXPECT_FLOAT_EQ(seconds, 5.12F);
    // The renderer cuts each note's sample count to whole samples, so a note may lose one.
    const double expected = seconds * 11025.0;
    const double rendered = samples.size() / 2.0;
    EXPECT_LE(rendered, expected);
    EXPECT_GE(rendered, expected - 16);
    EXPECT_NE(samples, std::string(samples.size(), '\0'));
    EXPECT_FALSE(fs::exists(folder / "out.wav.part"));
}

TEST_F(Mdr2wavTest, AutomaticBeatsSoundOnlyWithAutoThaalam) {
    const std::vector<std::string> quiet = {"--drone-volume", "0", "--echo", "off"};
    auto with = [&](const char* thaalam) {
        std::vector<std::string> options = quiet;
        options.insert(options.end(), {"--thaalam", thaalam});
        return exportSamples(options);
    };
    std::string none = with("none");
    EXPECT_EQ(with("manual"), none);
    std::string automatic = with("auto");
    ASSERT_EQ(automatic.size(), none.size());
    EXPECT_NE(automatic, none);
    // The first beat falls on the first sample.
    EXPECT_NE(automatic.substr(0, 400), none.substr(0, 400));
}

TEST_F(Mdr2wavTest, ASettingsFileGivesTheDefaultsAndOptionsOverrideIt) {
    std::ofstream(folder / "mdr7.cfg", std::ios::binary)
        << "1,0,0,2,2,0,2,5,0,11,0,0,0,4,75,0.25,0.16,0.1,0.05,0.03,0,0,0\r\n";
    const std::string settings = (folder / "mdr7.cfg").string();
    EXPECT_EQ(exportSamples({"--settings", settings}),
              exportSamples({"--instrument", "veena", "--thaalam", "auto"}));
    EXPECT_EQ(exportSamples({"--settings", settings, "--thaalam", "none"}),
              exportSamples({"--instrument", "veena", "--thaalam", "none"}));
    EXPECT_NE(exportSamples({"--settings", settings}), exportSamples({}));

    RunResult missing = run({"--settings", "nowhere.cfg", fixture("scale.mdr"), "out.wav"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("nowhere.cfg"), std::string::npos);
}

TEST_F(Mdr2wavTest, OnlyTheFirst28000BytesOfALongFilePlay) {
    const std::string header = "999999 0 0221022 032 04 04 04 \"12221212\" ";
    std::string body = "sa ri ga ma [" + std::string(28000, 'x') + "] pa da ni Sa";
    std::ofstream(folder / "long.mdr", std::ios::binary) << header << body << "\r\n";
    RunResult result = run({(folder / "long.mdr").string(), "long.wav"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("Only first 28000 bytes will play"), std::string::npos);
    EXPECT_NE(result.err.find(" 1.28 second(s)"), std::string::npos) << result.err;
    EXPECT_NEAR(static_cast<double>(fs::file_size(folder / "long.wav") - 44) / 2, 4 * 3528, 4);
}

TEST_F(Mdr2wavTest, TheOlderLayoutExportsAfterItsMessage) {
    RunResult result = run({fixture("older.mdr"), "old.wav"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::exists(folder / "old.wav"));
}

TEST_F(Mdr2wavTest, RefusedInputsLeaveNoOutput) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"missing.mdr", "No such file or directory"},
        {"badtempo.mdr", "MELODRA: Invalid tempo data: set tempo correctly before playing"},
        {"longphrase.mdr", " Phrase exceeds 20 notes - split suitably"},
        {"instrumentchange.mdr", "This file has Instrument Change symbols"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        RunResult result = run({fixture(c.file), "out.wav"});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(folder / "out.wav"));
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos);
        }
    }
}

TEST_F(Mdr2wavTest, BadOptionsExitWithTwo) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--instrument", "sitar", "a.mdr", "a.wav"},
                                               {"--sruthi", "11", "a.mdr", "a.wav"},
                                               {"--drone-volume", "x", "a.mdr", "a.wav"},
                                               {"--colour", "a.mdr", "a.wav"},
                                               {"a.mdr"}}) {
        RunResult result = run(args);
        EXPECT_EQ(result.status, 2) << args[0];
        EXPECT_NE(result.err.find("mdr2wav: "), std::string::npos);
    }
    RunResult help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: mdr2wav"), std::string::npos);
}

TEST_F(Mdr2wavTest, PlayDataListsTheCompiledBlocks) {
    RunResult result = run({"--play-data", fixture("scale.mdr")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.rfind("status 0\nblocks 1\ntdata 158 ", 0), 0U) << result.out;
    EXPECT_NE(result.out.find(" 149 139\nblkDataStart 0 "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\nblkTextStart 1 "), std::string::npos) << result.out;

    RunResult failed = run({"--play-data", fixture("longphrase.mdr")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.out.find("message MELODRA|sa ri ga"), std::string::npos) << failed.out;
    EXPECT_NE(failed.out.find("\\r\\n Phrase exceeds 20 notes - split suitably\n"),
              std::string::npos)
        << failed.out;
}

} // namespace
