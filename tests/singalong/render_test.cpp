// The engine against Melodra's own renders: lessons and gamakam pieces rendered by the real
// mdr2wav and synthesizer, with the drone and the echo as a singer would hear them, scored by
// mdr2wav --score as a user would score a recording.
#include "melodra/singalong/wavread.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace melodra::singalong {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    }
    return out;
}

void writeWav(const fs::path& path, const MonoSound& sound) {
    std::string data;
    for (float sample : sound.samples) {
        long value = std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767.0F);
        data += le(static_cast<std::uint32_t>(value), 2);
    }
    auto size = static_cast<std::uint32_t>(data.size());
    std::ofstream(path, std::ios::binary)
        << "RIFF" << le(36 + size, 4) << "WAVEfmt " << le(16, 4) << le(1, 2) << le(1, 2)
        << le(static_cast<std::uint32_t>(sound.rate), 4)
        << le(static_cast<std::uint32_t>(sound.rate) * 2, 4) << le(2, 2) << le(16, 2) << "data"
        << le(size, 4) << data;
}

struct Row {
    std::string note;
    std::optional<double> deviation;
    std::optional<double> onsetMs;
};

struct Report {
    std::vector<Row> rows;
    std::optional<double> offsetMs; // as found
    std::string summary;

    double shareWithin(double cents) const {
        auto n = std::count_if(rows.begin(), rows.end(), [&](const Row& r) {
            return r.deviation && std::fabs(*r.deviation) <= cents;
        });
        return rows.empty() ? 0.0 : static_cast<double>(n) / static_cast<double>(rows.size());
    }
};

std::optional<double> field(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<double>(std::stod(text));
}

Report parse(const std::string& csv, const std::string& err) {
    Report report;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "note,written_cents,sung_cents,deviation_cents,onset_ms,shape_corr");
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream cellStream(line);
        std::string cell;
        while (std::getline(cellStream, cell, ',')) {
            cells.push_back(cell);
        }
        cells.resize(6);
        report.rows.push_back({cells[0], field(cells[3]), field(cells[4])});
    }
    std::istringstream errLines(err);
    while (std::getline(errLines, line)) {
        constexpr std::string_view kStarts = "The notation starts ";
        if (line.starts_with(kStarts)) {
            report.offsetMs = std::stod(line.substr(kStarts.size()));
        } else {
            report.summary = line;
        }
    }
    return report;
}

struct Setting {
    const char* instrument;
    int drone;
};

class RenderScoreTest : public ::testing::Test {
  protected:
    int run(const std::vector<std::string>& args, std::string* out = nullptr,
            std::string* err = nullptr) const {
        std::string command = "cd '" + folder.string() + "' &&";
        for (const std::string& arg : args) {
            command += " '" + arg + "'";
        }
        command += " > out.txt 2> err.txt";
        int raw = std::system(command.c_str());
        if (out != nullptr) {
            *out = readFile(folder / "out.txt");
        }
        if (err != nullptr) {
            *err = readFile(folder / "err.txt");
        }
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    static std::string lesson(const std::string& name) {
        return (fs::current_path() / "LesnMdr" / (name + ".mdr")).string();
    }

    static std::vector<std::string> options(const Setting& s) {
        return {"--instrument", s.instrument, "--drone-volume", std::to_string(s.drone)};
    }

    fs::path render(const std::string& name, const Setting& s) const {
        fs::path wav =
            folder / (name + "_" + s.instrument + "_" + std::to_string(s.drone) + ".wav");
        std::vector<std::string> args{MDR2WAV_PATH};
        for (const std::string& o : options(s)) {
            args.push_back(o);
        }
        args.push_back(lesson(name));
        args.push_back(wav.string());
        EXPECT_EQ(run(args), 0) << name;
        return wav;
    }

    Report score(const fs::path& wav, const std::string& name, const Setting& s) const {
        std::vector<std::string> args{MDR2WAV_PATH, "--score", wav.string()};
        for (const std::string& o : options(s)) {
            args.push_back(o);
        }
        args.push_back(lesson(name));
        std::string out;
        std::string err;
        EXPECT_EQ(run(args, &out, &err), 0) << err;
        return parse(out, err);
    }

    melodra::testing::TempFolder scratch;
    const fs::path folder = scratch.root();
};

// Two lessons and two gamakam pieces, from plain swaras to kampitams and fast turns.
const char* const kPieces[] = {"eka", "amari_g", "kamlja_g", "vara_g"};

class EverySetting : public RenderScoreTest, public ::testing::WithParamInterface<Setting> {};

TEST_P(EverySetting, NineInTenNotesReadWithin15CentsAndOnTime) {
    Setting s = GetParam();
    int notes = 0;
    double within = 0;
    int onsets = 0;
    int onTime = 0;
    for (const char* piece : kPieces) {
        SCOPED_TRACE(piece);
        Report report = score(render(piece, s), piece, s);
        ASSERT_TRUE(report.offsetMs.has_value());
        EXPECT_LE(std::fabs(*report.offsetMs), 15);
        notes += static_cast<int>(report.rows.size());
        within += report.shareWithin(15) * static_cast<double>(report.rows.size());
        for (const Row& row : report.rows) {
            if (row.onsetMs) {
                ++onsets;
                onTime += std::fabs(*row.onsetMs) <= 15 ? 1 : 0;
            }
        }
        std::cout << s.instrument << " drone " << s.drone << " " << piece << ": "
                  << report.shareWithin(15) * 100 << " % within 15 cents, offset "
                  << *report.offsetMs << " ms\n";
    }
    std::cout << s.instrument << " drone " << s.drone << ": " << within * 100 / notes << " % of "
              << notes << " notes within 15 cents, " << onTime * 100.0 / onsets << " % of "
              << onsets << " onsets within 15 ms\n";
    // The hardest case is a veena note glided to long after its pluck, under the drone at 5:
    // by then the drone is nearly as loud, and ni sits a semitone under its Sa.
    EXPECT_GE(within / notes, 0.9);
    // Where a phrase starts, the echo of the last one still sounds for a few milliseconds over
    // the flute's breath: such an onset reads up to 25 ms late.
    EXPECT_GE(static_cast<double>(onTime) / onsets, 0.85);
}

INSTANTIATE_TEST_SUITE_P(Renders, EverySetting,
                         ::testing::Values(Setting{"flute1", 0}, Setting{"flute1", 5},
                                           Setting{"flute2", 0}, Setting{"flute2", 5},
                                           Setting{"veena", 0}, Setting{"veena", 5},
                                           Setting{"veena2", 0}, Setting{"veena2", 5}),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             return std::string(info.param.instrument) + "_drone" +
                                    std::to_string(info.param.drone);
                         });

const Setting kSinger{"flute1", 5};

TEST_F(RenderScoreTest, ARecordingThatStartsLateIsFoundWhereItStarts) {
    fs::path wav = render("kamlja_g", kSinger);
    WavReadResult rendered = readWav(wav.string());
    ASSERT_EQ(rendered.error, "");
    for (int leadMs : {700, 1850}) {
        MonoSound late = rendered.sound;
        late.samples.insert(late.samples.begin(),
                            static_cast<std::size_t>(late.rate * leadMs / 1000), 0.0F);
        writeWav(wav, late);
        Report report = score(wav, "kamlja_g", kSinger);
        ASSERT_TRUE(report.offsetMs.has_value());
        EXPECT_NEAR(*report.offsetMs, leadMs, 15);
        EXPECT_GE(report.shareWithin(15), 0.9);
    }
}

TEST_F(RenderScoreTest, ARenderShiftedInPitchReadsTheShift) {
    fs::path wav = render("eka", kSinger);
    for (int shift : {-60, -45, -20, 20, 35, 60}) {
        SCOPED_TRACE(shift);
        fs::path shifted = folder / "shifted.wav";
        ASSERT_EQ(run({"sox", wav.string(), shifted.string(), "pitch", std::to_string(shift)}), 0)
            << "sox is installed by scripts/setup";
        Report report = score(shifted, "eka", kSinger);
        std::vector<double> deviations;
        for (const Row& row : report.rows) {
            if (row.deviation) {
                deviations.push_back(*row.deviation);
            }
        }
        ASSERT_GE(deviations.size(), report.rows.size() * 9 / 10);
        std::nth_element(deviations.begin(), deviations.begin() + deviations.size() / 2,
                         deviations.end());
        double median = deviations[deviations.size() / 2];
        std::cout << "shifted " << shift << " cents: median deviation " << median << "\n";
        EXPECT_NEAR(median, shift, 5);
    }
}

TEST_F(RenderScoreTest, ADifferentLessonDoesNotScore) {
    const std::pair<const char*, const char*> pairs[] = {{"eka", "roopaka"},
                                                         {"vara_g", "kamlja_g"}};
    for (auto [sung, written] : pairs) {
        SCOPED_TRACE(std::string(sung) + " against " + written);
        Report report = score(render(sung, kSinger), written, kSinger);
        std::cout << sung << " sung against " << written << ": " << report.shareWithin(20) * 100
                  << " % within 20 cents\n";
        EXPECT_LT(report.shareWithin(20), 0.3);
    }
}

TEST_F(RenderScoreTest, NoiseAt10DbBelowTheMusicChangesLittle) {
    for (const char* piece : {"eka", "vara_g"}) {
        SCOPED_TRACE(piece);
        fs::path wav = render(piece, kSinger);
        MonoSound sound = readWav(wav.string()).sound;
        double power = 0;
        for (float sample : sound.samples) {
            power +=
                static_cast<double>(sample) * sample / static_cast<double>(sound.samples.size());
        }
        std::mt19937 random(11);
        std::normal_distribution<double> noise(0.0, std::sqrt(power / 10));
        for (float& sample : sound.samples) {
            sample = static_cast<float>(sample + noise(random));
        }
        writeWav(wav, sound);
        Report report = score(wav, piece, kSinger);
        std::cout << piece << " with noise at 10 dB SNR: " << report.shareWithin(15) * 100
                  << " % within 15 cents\n";
        EXPECT_GE(report.shareWithin(15), 0.9);
    }
}

} // namespace
} // namespace melodra::singalong
