#include "melodra/common/notecount.h"
#include "support/temp_folder.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A status of -1 means the command did not exit normally, so it can never equal one of the
// expected codes 0 to 3.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so a missing output shows up as a
// mismatch in the caller. Binary mode keeps the bytes as they are on disk.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes, lowest first, as wav headers store their numbers: 11 2B 00 00 in hex gives
// 0x2B11, which is 11025.
std::uint32_t le32(const std::string& b, size_t at) {
    auto byte = [&](size_t i) {
        // Plain char may be signed; without the step through unsigned char, a byte such as 0x80
        // would be sign-extended and set all the higher bits of the result.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i]));
    };
    return byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
}

// Runs the installed command from a folder of its own, as a user would from anywhere.
class Mdr2wavTest : public ::testing::Test {
  protected:
    RunResult run(const std::vector<std::string>& args, const std::string& program = MDR2WAV_PATH,
                  const std::string& limits = "", const std::string& standardInput = "/dev/null") {
        std::string command = "cd '" + folder.string() + "' && " + limits + "'" + program + "'";
        for (const std::string& arg : args) {
            command += " '" + arg + "'";
        }
        command += " < '" + standardInput + "' > out.txt 2> err.txt";
        int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(folder / "out.txt"),
                readFile(folder / "err.txt")};
    }

    // Every name in the test's folder, temporary files included.
    std::set<std::string> names() const {
        std::set<std::string> found;
        // The listing does not descend into subfolders, so files placed inside the copied program
        // folder do not disturb the expected names.
        for (const auto& entry : fs::directory_iterator(folder)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

    // The path has to be absolute, because run() changes the working folder before the program
    // opens it.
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
        // EXPECT_GE only records a failure and carries on, and the ASSERT forms cannot be used in
        // a function that returns a value. This return keeps the header reads and substr(44) below
        // from running past a short file.
        if (wav.size() < 44) {
            return {};
        }
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        // The size at byte 4 leaves out the first 8 bytes of the file and the size at byte 40
        // leaves out the whole 44-byte header, so a file of 112940 bytes must hold 112932 and
        // 112896.
        EXPECT_EQ(le32(wav, 4), wav.size() - 8);
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(le32(wav, 24), 11025U);
        EXPECT_EQ(wav.substr(36, 4), "data");
        EXPECT_EQ(le32(wav, 40), wav.size() - 44);
        return wav.substr(44);
    }

    melodra::testing::TempFolder scratch;
    const fs::path folder = scratch.root();
};

TEST_F(Mdr2wavTest, ExportLastsAsLongAsTheNoteCountSays) {
    std::string samples = exportSamples({});
    std::string body = readFile(fixture("scale.mdr")).substr(41);
    float seconds = melodra::GetAksh(body, 32).totalSeconds;
    EXPECT_FLOAT_EQ(seconds, 5.12F);
    // The renderer ends every note where the running tick clock stands, so no note's rounding
    // to whole samples adds up: the export lasts exactly its ticks, and then its ending, four
    // rounds of the echo's four taps of 827 samples.
    EXPECT_EQ(samples.size() / 2, static_cast<size_t>(seconds * 11025.0 + 0.5) + 16 * 827);
    EXPECT_NE(samples, std::string(samples.size(), '\0'));
    EXPECT_EQ(names(), (std::set<std::string>{"err.txt", "out.txt", "out.wav"}));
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
    // Without echo the ending lasts the fade, 220 samples, or the longest beat sound, 1300.
    ASSERT_EQ(automatic.size(), none.size() + 2 * (1300 - 220));
    EXPECT_NE(automatic, none);
    // The first beat falls on the first sample.
    EXPECT_NE(automatic.substr(0, 400), none.substr(0, 400));
}

// scale.mdr: Chathusra-jathi Thriputa, nadai 4, tempo 32: 8 aksharams of 14112 samples.
TEST_F(Mdr2wavTest, KalamSpeedsTheMusicAndTheCountInBeatsOneAvartanamBeforeIt) {
    constexpr std::size_t kAksharam = 14112;
    constexpr std::size_t kCountIn = 8 * kAksharam;
    constexpr std::size_t kMusic = 56448; // 5.12 s
    constexpr std::size_t kFade = 220;
    auto with = [&](std::vector<std::string> options) {
        options.insert(options.end(), {"--drone-volume", "0", "--echo", "off"});
        return exportSamples(options);
    };
    std::string plain = with({"--thaalam", "none"});
    ASSERT_EQ(plain.size(), 2 * (kMusic + kFade));
    EXPECT_EQ(with({"--thaalam", "none", "--kalam", "1"}), plain);
    EXPECT_EQ(with({"--thaalam", "none", "--kalam", "2"}).size(), 2 * (kMusic / 2 + kFade));
    EXPECT_EQ(with({"--thaalam", "none", "--kalam", "3"}).size(), 2 * (kMusic / 4 + kFade));

    // Whatever the type, the count-in beats the cycle and the music follows as it would alone;
    // the kalam leaves the count-in as it is.
    for (const char* type : {"none", "manual"}) {
        SCOPED_TRACE(type);
        std::string counted = with({"--thaalam", type, "--count-in"});
        ASSERT_EQ(counted.size(), 2 * kCountIn + plain.size());
        EXPECT_EQ(counted.substr(2 * kCountIn), plain);
        for (std::size_t k = 0; k < 8; ++k) {
            std::size_t onset = 2 * k * kAksharam;
            if (k > 0) {
                EXPECT_EQ(counted.substr(onset - 200, 200), std::string(200, '\0')) << k;
            }
            EXPECT_NE(counted.substr(onset, 6), std::string(6, '\0')) << k;
        }
        std::string fast = with({"--thaalam", type, "--count-in", "--kalam", "2"});
        EXPECT_EQ(fast.substr(0, 2 * kCountIn), counted.substr(0, 2 * kCountIn));
        EXPECT_EQ(fast.size(), 2 * (kCountIn + kMusic / 2 + kFade));
    }
    // With Auto the music's beats start their own cycle after the count-in.
    std::string automatic = with({"--thaalam", "auto"});
    std::string counted = with({"--thaalam", "auto", "--count-in"});
    EXPECT_EQ(counted.substr(2 * kCountIn), automatic);

    EXPECT_EQ(run({"--kalam", "4", fixture("scale.mdr"), "out.wav"}).status, 2);
}

TEST_F(Mdr2wavTest, StrokesSoundFromTheirBlocksFirstSampleOnlyWhenAskedFor) {
    auto samples = [&](std::vector<std::string> options) {
        options.insert(options.end(),
                       {"--drone-volume", "0", "--echo", "off", fixture("strokes.mdr"), "out.wav"});
        RunResult result = run(options);
        EXPECT_EQ(result.status, 0) << result.err;
        return readFile(folder / "out.wav").substr(44);
    };
    std::string none = samples({"--thaalam", "none"});
    EXPECT_EQ(samples({"--thaalam", "manual"}), none) << "Save Wav leaves the strokes out";
    std::string strokes = samples({"--thaalam", "manual", "--strokes"});
    ASSERT_EQ(strokes.size(), none.size());
    std::size_t first = 0;
    // Finds the first byte at which the two exports differ; the equal sizes asserted above keep
    // both indexes in range. Halving the byte position gives the sample number, and 22 samples of
    // leeway are about 2 milliseconds.
    while (first < none.size() && strokes[first] == none[first]) {
        ++first;
    }
    // The "+" block starts after four notes of 512 ticks: 14112 samples; the soundfont's
    // attack takes a few of them.
    EXPECT_GE(first / 2, 14112U);
    EXPECT_LE(first / 2, 14112U + 22);
    // With automatic beats, asking for strokes as well changes nothing in the export.
    EXPECT_EQ(samples({"--thaalam", "auto", "--strokes"}), samples({"--thaalam", "auto"}));
}

TEST_F(Mdr2wavTest, ASettingsFileGivesTheDefaultsAndOptionsOverrideIt) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(folder / "mdr7.cfg", std::ios::binary)
        << "1,0,0,2,2,0,2,5,0,11,0,0,0,4,75,0.25,0.16,0.1,0.05,0.03,0,0,0\r\n";
    const std::string settings = (folder / "mdr7.cfg").string();
    EXPECT_EQ(exportSamples({"--settings", settings}),
              exportSamples({"--instrument", "veena", "--thaalam", "auto"}));
    EXPECT_EQ(exportSamples({"--settings", settings, "--thaalam", "none"}),
              exportSamples({"--instrument", "veena", "--thaalam", "none"}));
    // Without this, the two comparisons above could also hold if the settings and the options were
    // both ignored.
    EXPECT_NE(exportSamples({"--settings", settings}), exportSamples({}));

    // A settings file that cannot be opened ends the run with status 1, whereas one that opens but
    // cannot be used only gives a warning and status 3, as WarningsExitWithThree shows.
    RunResult missing = run({"--settings", "nowhere.cfg", fixture("scale.mdr"), "out.wav"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("nowhere.cfg"), std::string::npos);
}

TEST_F(Mdr2wavTest, OnlyTheFirst28000BytesOfALongFilePlay) {
    const std::string header = "999999 0 0221022 032 04 04 04 \"12221212\" ";
    std::string body = "sa ri ga ma [" + std::string(28000, 'x') + "] pa da ni Sa";
    std::ofstream(folder / "long.mdr", std::ios::binary) << header << body << "\r\n";
    RunResult result = run({"--verbose", (folder / "long.mdr").string(), "long.wav"});
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_NE(result.err.find("Only first 28000 bytes will play"), std::string::npos);
    EXPECT_NE(result.err.find(" 1.28 second(s)"), std::string::npos) << result.err;
    EXPECT_NEAR(static_cast<double>(fs::file_size(folder / "long.wav") - 44) / 2,
                4 * 3528 + 16 * 827, 4)
        << "four notes and the ending";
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
        {"missing.mdr", "mdr2wav: cannot open '@': No such file or directory\n"},
        {"badtempo.mdr", "mdr2wav: '@': Invalid tempo data: set tempo correctly before playing"},
        {"longphrase.mdr", "mdr2wav: '@': sa ri ga ma pa da ni Sa Ri Ga Ga Ri Sa ni da pa ma ga "
                           "ri sa ri  Phrase exceeds 20 notes - split suitably\n"},
        {"instrumentchange.mdr", "mdr2wav: '@': This file has Instrument Change symbols"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        RunResult result = run({fixture(c.file), "out.wav"});
        EXPECT_EQ(result.status, 1);
        std::string message = c.message;
        message.replace(message.find('@'), 1, fixture(c.file));
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_EQ(names(), (std::set<std::string>{"err.txt", "out.txt"}));
    }
}

TEST_F(Mdr2wavTest, BadOptionsExitWithTwo) {
    // Neither a.mdr nor a.wav exists in the fresh folder. A missing input gives status 1, so
    // status 2 here shows that the options are judged before the input is opened.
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

// The drone alone: exactly the seconds asked, at the sruthi, volume and tuning given (sruthi 2,
// volume 5, Pa without them), from its own file; no notation file is read.
TEST_F(Mdr2wavTest, DroneOnlyWritesExactlyTheSecondsAskedFor) {
    const struct {
        std::vector<std::string> options;
        bool asDefault; // the same drone as with no option
        bool silent;
    } cases[] = {
        {{"--drone-only", "2"}, true, false},
        {{"--drone-only", "2", "--sruthi", "2", "--drone-volume", "5", "--tuning", "pa"},
         true,
         false},
        {{"--tuning", "ma", "--drone-only", "2"}, false, false},
        {{"--drone-only", "2", "--tuning", "ni", "--sruthi", "-3", "--drone-volume", "9"},
         false,
         false},
        {{"--drone-only", "2", "--drone-volume", "0"}, false, true},
    };
    std::string pa;
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        args.push_back("drone.wav");
        RunResult result = run(args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        std::string wav = readFile(folder / "drone.wav");
        ASSERT_EQ(wav.size(), 44U + 2 * 2 * 11025);
        EXPECT_EQ(le32(wav, 4), wav.size() - 8);
        EXPECT_EQ(le32(wav, 40), wav.size() - 44);
        std::string samples = wav.substr(44);
        if (pa.empty()) {
            pa = samples;
        }
        EXPECT_EQ(samples == std::string(samples.size(), '\0'), c.silent);
        EXPECT_EQ(samples == pa, c.asDefault) << c.options.back();
    }
    RunResult toStandardOutput = run({"--drone-only", "1", "-"});
    EXPECT_EQ(toStandardOutput.status, 0);
    EXPECT_EQ(toStandardOutput.out.size(), 44U + 2 * 11025);
    EXPECT_EQ(toStandardOutput.out.substr(44), pa.substr(0, 2 * 11025));
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--drone-only", "0", "d.wav"},
                                               {"--drone-only", "3601", "d.wav"},
                                               {"--drone-only", "1.5", "d.wav"},
                                               {"--drone-only", "2", "a.mdr", "d.wav"},
                                               {"--drone-only", "2"},
                                               {"--drone-only", "2", "--tuning", "sa", "d.wav"}}) {
        RunResult result = run(args);
        EXPECT_EQ(result.status, 2) << args[1] << " " << args.back();
        EXPECT_NE(result.err.find("mdr2wav: "), std::string::npos);
    }
    RunResult notWav = run({"--drone-only", "2", "d.txt"});
    EXPECT_EQ(notWav.status, 1);
    EXPECT_NE(notWav.err.find("Invalid filename"), std::string::npos) << notWav.err;
    RunResult help = run({"--help"});
    EXPECT_NE(help.out.find("--drone-only SECONDS"), std::string::npos);
    EXPECT_NE(help.out.find("--tuning pa|ma|ni"), std::string::npos);
}

// --tuning tunes the drone of a notation export too; the settings file's tuning line is the
// default.
TEST_F(Mdr2wavTest, TuningChangesOnlyTheDroneOfAnExport) {
    std::string pa = exportSamples({"--tuning", "pa"});
    std::string ma = exportSamples({"--tuning", "ma"});
    std::string ni = exportSamples({"--tuning", "ni"});
    EXPECT_EQ(pa, exportSamples({}));
    EXPECT_NE(ma, pa);
    EXPECT_NE(ni, pa);
    EXPECT_NE(ni, ma);
    EXPECT_EQ(pa.size(), ma.size());
    std::ofstream(folder / "mdr7.cfg", std::ios::binary)
        << "1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0\r\n0\r\n2\r\n";
    EXPECT_EQ(exportSamples({"--settings", "mdr7.cfg"}), ni);
    EXPECT_EQ(exportSamples({"--settings", "mdr7.cfg", "--tuning", "ma"}), ma);
    std::vector<std::string> silentMusic = {"--drone-only", "1", "--settings", "mdr7.cfg",
                                            "ni.wav"};
    ASSERT_EQ(run(silentMusic).status, 0);
    ASSERT_EQ(run({"--drone-only", "1", "--tuning", "ni", "ni2.wav"}).status, 0);
    EXPECT_EQ(readFile(folder / "ni.wav"), readFile(folder / "ni2.wav"));
}

// The habits of a Linux command line: "-" for the standard streams, "--" before names that
// look like options, silence on success unless asked, the version and a short hint on a mistake.
TEST_F(Mdr2wavTest, TheStandardStreamsAndOptionsWorkAsOnAnyCommandLine) {
    const std::string scale = fixture("scale.mdr");
    RunResult byName = run({scale, "file.wav"});
    EXPECT_EQ(byName.status, 0);
    EXPECT_EQ(byName.err, "") << "a successful export is silent";
    const std::string wav = readFile(folder / "file.wav");

    RunResult toStdout = run({scale, "-"});
    EXPECT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, wav);
    RunResult fromStdin = run({"-", "stdin.wav"}, MDR2WAV_PATH, "", scale);
    EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
    EXPECT_EQ(readFile(folder / "stdin.wav"), wav);
    RunResult piped = run({"--", "-", "-"}, MDR2WAV_PATH, "", scale);
    EXPECT_EQ(piped.out, wav);

    fs::copy_file(scale, folder / "-dash.mdr");
    RunResult dashName = run({"--sruthi", "2", "--", "-dash.mdr", "dash.wav"});
    EXPECT_EQ(dashName.status, 0) << dashName.err;
    EXPECT_EQ(readFile(folder / "dash.wav"), wav);

    RunResult track = run({"--pitch-track", "track.csv", scale});
    RunResult trackOut = run({"--pitch-track", "-", scale});
    EXPECT_EQ(trackOut.status, 0) << trackOut.err;
    EXPECT_EQ(trackOut.out, readFile(folder / "track.csv"));
    EXPECT_FALSE(fs::exists(folder / "-"));
    RunResult playData = run({"--play-data", "-"}, MDR2WAV_PATH, "", scale);
    EXPECT_EQ(playData.out, run({"--play-data", scale}).out);

    RunResult verbose = run({"-v", scale, "file.wav"});
    EXPECT_EQ(verbose.err, "mdr2wav: '" + scale +
                               "': The .wav file will play for  5.12 second(s) and will be about "
                               " 110 KB long  A pentium PC may take about 1/5th the time to "
                               "create and save the wav file; it could be much more in slower "
                               "systems\nmdr2wav: 'file.wav': wrote " +
                               std::to_string(wav.size()) + " bytes\n");

    for (const char* option : {"--version", "-h", "--help"}) {
        RunResult shown = run({option});
        EXPECT_EQ(shown.status, 0) << option;
        EXPECT_EQ(shown.err, "") << option;
    }
    EXPECT_EQ(run({"--version"}).out, "mdr2wav " MELODRA_VERSION "\n");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } mistakes[] = {
        {{"--bogus", scale, "x.wav"}, "unknown option '--bogus'"},
        {{"-q", scale, "x.wav"}, "unknown option '-q'"},
        {{scale, "x.wav", "--sruthi"}, "option '--sruthi' needs a value"},
        {{"--sruthi=12", scale, "x.wav"}, "bad value '12' for --sruthi"},
    };
    for (const auto& m : mistakes) {
        RunResult refused = run(m.args);
        EXPECT_EQ(refused.status, 2) << m.message;
        EXPECT_EQ(refused.err, "mdr2wav: " + std::string(m.message) + "\nTry 'mdr2wav --help'.\n");
    }
}

TEST_F(Mdr2wavTest, PlayDataListsTheCompiledBlocks) {
    RunResult result = run({"--play-data", fixture("scale.mdr")});
    EXPECT_EQ(result.status, 0) << result.err;
    // Searching backwards from position 0 can only match at the very start, so this tests how the
    // output begins.
    EXPECT_EQ(result.out.rfind("status 0\nblocks 1\ntdata 158 ", 0), 0U) << result.out;
    EXPECT_NE(result.out.find(" 149 139\nblkDataStart 0 "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\nblkTextStart 1 "), std::string::npos) << result.out;

    RunResult failed = run({"--play-data", fixture("longphrase.mdr")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.out.find("message MELODRA|sa ri ga"), std::string::npos) << failed.out;
    // The doubled backslashes look for the characters \r\n spelled out: the listing writes a
    // message's line break as text, which keeps the message on one output line.
    EXPECT_NE(failed.out.find("\\r\\n Phrase exceeds 20 notes - split suitably\n"),
              std::string::npos)
        << failed.out;
}

TEST_F(Mdr2wavTest, PitchTrackWritesTheMelodyEvery10MsAndNoWave) {
    RunResult result = run({"--pitch-track", "track.csv", fixture("scale.mdr")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(names(), (std::set<std::string>{"err.txt", "out.txt", "track.csv"}));
    std::string csv = readFile(folder / "track.csv");
    ASSERT_TRUE(csv.starts_with("time_s,hz,cents_above_sa,swara\n")) << csv.substr(0, 80);
    // Sixteen notes of 0.32 s: 512 lines, the first on sa of 2 kattai (D) as the flute plays
    // it, an octave above the drone; the eighth note on the upper Sa.
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = csv.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(csv.substr(at, end - at));
    }
    ASSERT_EQ(lines.size(), 1U + 16 * 32);
    EXPECT_EQ(lines[1], "0.00,587.30,0.0,sa");
    EXPECT_EQ(lines[1 + 7 * 32 + 10], "2.34,1174.80,1200.3,Sa");

    RunResult failed = run({"--pitch-track", "bad.csv", fixture("longphrase.mdr")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find(" Phrase exceeds 20 notes - split suitably"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "bad.csv"));
    EXPECT_EQ(run({"--pitch-track", "x.csv", fixture("scale.mdr"), "out.wav"}).status, 2);
    EXPECT_EQ(run({"--pitch-track=", fixture("scale.mdr")}).status, 2);
}

TEST_F(Mdr2wavTest, ScorePrintsANoteReportAndTheSummaryAndWritesNothing) {
    ASSERT_EQ(run({fixture("scale.mdr"), "sung.wav"}).status, 0);
    RunResult result = run({"--score", "sung.wav", fixture("scale.mdr")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(names(), (std::set<std::string>{"err.txt", "out.txt", "sung.wav"}));
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = result.out.find('\n', at)) != std::string::npos;
         at = end + 1) {
        lines.push_back(result.out.substr(at, end - at));
    }
    ASSERT_EQ(lines.size(), 17U);
    EXPECT_EQ(lines[0], "note,written_cents,sung_cents,deviation_cents,onset_ms,shape_corr");
    EXPECT_TRUE(lines[1].starts_with("sa,0.0,")) << lines[1];
    EXPECT_TRUE(lines[8].starts_with("Sa,1200.3,")) << lines[8];
    EXPECT_NE(result.err.find("ms into the recording\n16 of 16 notes within 20 cents\n"),
              std::string::npos)
        << result.err;

    // A given offset is taken; a silent recording has nothing to measure.
    std::string wav = readFile(folder / "sung.wav");
    std::ofstream(folder / "silent.wav", std::ios::binary)
        << wav.substr(0, 44) << std::string(wav.size() - 44, '\0');
    RunResult silent = run({"--offset-ms", "-250", "--score", "silent.wav", "--tolerance", "30",
                            fixture("scale.mdr")});
    ASSERT_EQ(silent.status, 0) << silent.err;
    EXPECT_EQ(silent.err, "0 of 16 notes within 30 cents\n");
    EXPECT_NE(silent.out.find("\nsa,0.0,,,,\n"), std::string::npos) << silent.out;
}

TEST_F(Mdr2wavTest, ScoreRefusesWhatItCannotRead) {
    ASSERT_EQ(run({fixture("scale.mdr"), "sung.wav"}).status, 0);
    std::ofstream(folder / "text.wav") << "not a recording";
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{"--score", "missing.wav", fixture("scale.mdr")},
         1,
         "cannot score 'missing.wav': it cannot be read"},
        {{"--score", "text.wav", fixture("scale.mdr")},
         1,
         "cannot score 'text.wav': it is not a WAVE file"},
        {{"--score", "sung.wav", fixture("longphrase.mdr")}, 1, "Phrase exceeds 20 notes"},
        {{"--score", "sung.wav", "missing.mdr"}, 1, ""},
        {{"--score", "sung.wav", "--offset-ms", "soon", fixture("scale.mdr")}, 2, "bad value"},
        {{"--score", "sung.wav", "--octave-fold", "maybe", fixture("scale.mdr")}, 2, "bad value"},
        {{"--score", "sung.wav", fixture("scale.mdr"), "out.wav"}, 2, "expected INPUT"},
    };
    for (const auto& c : cases) {
        RunResult result = run(c.args);
        EXPECT_EQ(result.status, c.status) << c.args[1];
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << "no report from what could not be read";
    }
}

// The exports that fail or warn, each run from its own copy of the program folder so that
// its sound files and libraries can be taken away.
class Mdr2wavFaultTest : public Mdr2wavTest {
  protected:
    void SetUp() override {
        // The base class creates the folder that everything below is written into, so it has to
        // run first.
        Mdr2wavTest::SetUp();
        programFolder = folder / "program";
        fs::create_directories(programFolder);
        for (const auto& entry : fs::directory_iterator(fs::path(MDR2WAV_PATH).parent_path())) {
            std::string name = entry.path().filename().string();
            // Only regular files are copied, and those whose names start with bench_ are left
            // behind. Removing a library or a sound from the copy leaves the installed program
            // intact for other tests.
            if (entry.is_regular_file() && name.rfind("bench_", 0) != 0) {
                fs::copy_file(entry.path(), programFolder / name);
            }
        }
        program = (programFolder / "mdr2wav").string();
        std::ofstream(folder / "out.wav", std::ios::binary) << oldOutput;
    }

    // Runs the copied program; run() and exportSamples() without a program argument still use the
    // installed one.
    RunResult runCopy(const std::vector<std::string>& args, const std::string& limits = "") {
        return run(args, program, limits);
    }

    // The old output is still there, byte for byte, and nothing else was left behind.
    void expectOldOutputOnly() {
        EXPECT_EQ(readFile(folder / "out.wav"), oldOutput);
        EXPECT_EQ(names(), (std::set<std::string>{"err.txt", "out.txt", "out.wav", "program"}));
    }

    // A piece that takes a while to render: many blocks of notes at the slowest tempo.
    std::string longPiece() {
        std::string body;
        // Each line adds 53 bytes, so the loop stops after 510 lines at 27030 bytes. Together with
        // the header that stays below the 28000 bytes that will play.
        while (body.size() < 27000) {
            body += "sa ri ga ma pa da ni Sa | Sa ni da pa ma ga ri sa |\r\n";
        }
        // Placed in the program folder so that names() does not list it.
        fs::path path = folder / "program" / "long.mdr";
        std::ofstream(path, std::ios::binary)
            << "999999 0 0221022 100 04 04 04 \"12221212\" " << body << "\r\n";
        return path.string();
    }

    const std::string oldOutput = "an old output the user wants to keep";
    fs::path programFolder;
    std::string program;
};

// A limit of 40 blocks allows 20480 bytes, while this export needs 112940, so writing fails
// partway. The old file can only survive if it is not overwritten before the new one is complete.
TEST_F(Mdr2wavFaultTest, AFullDiskLeavesTheOldOutput) {
    // 512-byte blocks: far less than the piece needs.
    RunResult result = runCopy({fixture("scale.mdr"), "out.wav"}, "ulimit -f 40 && ");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Disk full: the wav file was not written"), std::string::npos)
        << result.err;
    expectOldOutputOnly();
}

TEST_F(Mdr2wavFaultTest, AMissingSynthesizerLeavesTheOldOutput) {
    fs::remove(programFolder / "libtonegen.so");
    RunResult result = runCopy({fixture("scale.mdr"), "out.wav"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("libtonegen.so"), std::string::npos) << result.err;
    expectOldOutputOnly();
}

// The export writes through its own descriptor: the buffer-file library plays no part in it.
TEST_F(Mdr2wavFaultTest, AMissingBufferFileLibraryDoesNotCutTheExport) {
    // Made by the installed program, and it replaces the old out.wav with the full export; the
    // copied program then has to produce the same samples without the library.
    std::string whole = exportSamples({});
    fs::remove(programFolder / "libbufwrite.so");
    RunResult result = runCopy({fixture("scale.mdr"), "out.wav"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(folder / "out.wav").substr(44), whole);
}

TEST_F(Mdr2wavFaultTest, ASignalMidExportLeavesNoTemporaryFile) {
    std::string input = longPiece();
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::chdir(folder.c_str()) != 0 || std::freopen("/dev/null", "w", stderr) == nullptr) {
                ::_exit(127);
            }
            ::execl(program.c_str(), program.c_str(), input.c_str(), "out.wav", nullptr);
            ::_exit(127);
        }
        // The signal comes once the render has begun to reach the disk.
        bool rendering = false;
        for (int wait = 0; wait < 20000 && !rendering; ++wait) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                rendering = rendering || entry.path().filename().string().rfind(".melodra", 0) == 0;
            }
            if (!rendering) {
                ::usleep(500);
            }
        }
        EXPECT_TRUE(rendering);
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(readFile(folder / "out.wav"), oldOutput);
        EXPECT_EQ(names(), (std::set<std::string>{"out.wav", "program"}));
    }
}

TEST_F(Mdr2wavFaultTest, WarningsExitWithThree) {
    std::ofstream(folder / "bad.cfg", std::ios::binary) << "1,0,3";
    const struct {
        const char* removeFile;
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {"sr2e.wav", {}, "Unable to open sr2e.wav: wav file will not have sruthi sound"},
        {"talsnd10.wav",
         {"--thaalam", "auto"},
         "Unable to open talsnd10.wav: wav file will not have thaalam beats"},
        {nullptr,
         {"--settings", (folder / "bad.cfg").string()},
         "could not be used: the defaults apply"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.removeFile != nullptr) {
            // Moves the sound file aside for one case only; it goes back at the end of the round,
            // so each case sees a single fault.
            fs::rename(programFolder / c.removeFile, folder / "kept");
        }
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {fixture("scale.mdr"), "new.wav"});
        RunResult result = runCopy(args);
        EXPECT_EQ(result.status, 3);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_GT(fs::file_size(folder / "new.wav"), 44U);
        if (c.removeFile != nullptr) {
            fs::rename(folder / "kept", programFolder / c.removeFile);
        }
    }
    // The long piece has 1020 bars, more blocks than the program takes; it warns about the excess
    // and ends with status 3.
    RunResult cut = runCopy({longPiece(), "new.wav"});
    EXPECT_EQ(cut.status, 3);
    EXPECT_NE(cut.err.find("Total number of blocks exceeds maximum"), std::string::npos);
}

// Each of these exited 0 as if the whole piece had been written.
TEST_F(Mdr2wavFaultTest, ShortfallsThatUsedToPassSilentlyExitWithThree) {
    std::ofstream(folder / "item.cfg", std::ios::binary)
        << "1,0,7,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0\r\n";
    std::ofstream(folder / "brace.mdr", std::ios::binary)
        << "999999 0 0221022 032 04 04 04 \"12221212\" sa ri ga {ma pa da ni\r\n";
    std::ofstream(folder / "open.mdr", std::ios::binary)
        << "999999 0 0221022 032 04 04 04 \"12221212\" sa ri {F} ga {ma pa da ni\r\n";
    const struct {
        const char* what;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"an empty beat file",
         {"--thaalam", "auto", fixture("scale.mdr")},
         "talsnd10.wav holds 0 bytes, too few for the beat sounds: wav file will not have "
         "thaalam beats"},
        {"an instrument no menu has",
         {"--settings", (folder / "item.cfg").string(), fixture("scale.mdr")},
         "item 3 (instru) 7: not usable, so the setting is limited or takes its default"},
        {"a { with no } at all", {(folder / "brace.mdr").string()}, "right curly bracket before"},
        {"a last { without }",
         {(folder / "open.mdr").string()},
         "There is no right curly bracket in the last block: that block will not play"},
    };
    std::ofstream(programFolder / "talsnd10.wav", std::ios::binary | std::ios::trunc);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        args.push_back("new.wav");
        RunResult result = runCopy(args);
        EXPECT_EQ(result.status, 3) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_GT(fs::file_size(folder / "new.wav"), 44U);
    }
}

TEST_F(Mdr2wavFaultTest, ABeatFileThatIsNoRegularFileNeitherHangsNorSounds) {
    fs::remove(programFolder / "talsnd10.wav");
    // Opening a pipe for reading normally blocks until someone writes to it. The timeout command
    // turns such a hang into another exit status, which fails the check for 3.
    ASSERT_EQ(::mkfifo((programFolder / "talsnd10.wav").c_str(), 0600), 0);
    RunResult result =
        runCopy({"--thaalam", "auto", fixture("scale.mdr"), "new.wav"}, "timeout 20 ");
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_NE(result.err.find("wav file will not have thaalam beats"), std::string::npos);
}

TEST_F(Mdr2wavTest, TheSettingsFilesEchoReachesTheExport) {
    // Rewrites the settings file with the given seven echo fields and exports with it; the other
    // fields stay fixed, so only the echo can change the sound.
    auto settings = [&](const std::string& echo) {
        std::ofstream(folder / "mdr7.cfg", std::ios::binary)
            << "1,0,3,2,1,0,2,5,0,11,0,0,0," << echo << ",0,0,0\r\n";
        return exportSamples({"--settings", (folder / "mdr7.cfg").string()});
    };
    std::string usual = exportSamples({});
    // These echo fields give the same sound as no settings file. A first field of 0 or five zeros
    // at the end both match --echo off, and 200 as the second field matches --echo-delay 200.
    EXPECT_EQ(settings("4,75,.25,.16,.1,.05,.03"), usual);
    EXPECT_EQ(settings("0,75,.25,.16,.1,.05,.03"), exportSamples({"--echo", "off"}));
    EXPECT_EQ(settings("4,75,0,0,0,0,0"), exportSamples({"--echo", "off"}));
    std::string strong = settings("4,75,.5,.4,.3,.2,.1");
    EXPECT_NE(strong, usual);
    EXPECT_EQ(settings("4,200,.25,.16,.1,.05,.03"), exportSamples({"--echo-delay", "200"}));
}

} // namespace
