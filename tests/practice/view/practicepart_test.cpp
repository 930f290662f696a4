#include "melodra/common/samplerate.h"
#include "melodra/playback/view/playbackview.h"
#include "melodra/playback/view/playbackwiring.h"
#include "melodra/practice/view/practicemenu.h"
#include "melodra/practice/view/practicepart.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "practice/drones.h"
#include "support/main_window_fixture.h"
#include "support/temp_folder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

namespace melodra::practice::view {
namespace {

namespace fs = std::filesystem;
namespace menu = workspace::view::menu;
using scale::DroneTuning;
using workspace::view::MainWindow;

std::vector<std::int16_t> samplesOf(const fs::path& path, std::size_t skip) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples;
    for (std::size_t at = skip; at + 1 < bytes.size(); at += 2) {
        samples.push_back(
            static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      (static_cast<std::uint8_t>(bytes[at + 1]) << 8)));
    }
    return samples;
}

// The main window on a program folder with the libraries and the drones, playback and the
// practice part attached, and SDL's output driver as the test asks.
class PracticePartTest : public melodra::testing::MainWindowTest {
  protected:
    explicit PracticePartTest(const char* audioDriver = "dummy") {
        qputenv("SDL_AUDIODRIVER", audioDriver);
        qputenv("SDL_DISKAUDIOFILE", QByteArray::fromStdString(played.string()));
        for (const char* name : {"libtonegen.so", "libbufwrite.so", "libmelodra_sound.so",
                                 "flm16.tbn", "talsnd10.wav", "pause.bmp", "resume.bmp"}) {
            fs::copy_file(fs::current_path() / name, folder / name,
                          fs::copy_options::overwrite_existing);
        }
        for (int srIdx : {2, 6}) {
            for (DroneTuning tuning : {DroneTuning::Pa, DroneTuning::Ma, DroneTuning::Ni}) {
                std::string name = scale::droneFile(srIdx, tuning);
                fs::copy_file(fs::current_path() / name, folder / name);
            }
        }
        startFolder = folder.folderPath();
    }
    ~PracticePartTest() override {
        close();
        fs::current_path(previous);
    }

    void attach(MainWindow& w) override {
        playbackView = &playback::view::attachPlayback(w, &chooser);
        part = &attachPractice(w, *playbackView);
    }

    void start(const std::string& settings = "") {
        if (!settings.empty()) {
            std::ofstream(folder / "mdr7.cfg", std::ios::binary) << settings;
        }
        run();
    }

    melodra::testing::TempFolder output;
    fs::path played = output / "played";
    fs::path previous = fs::current_path();
    playback::view::PlaybackView* playbackView = nullptr;
    PracticePart* part = nullptr;
};

constexpr const char* kFirstLine = "1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0\r\n";

TEST_F(PracticePartTest, TheDroneEntriesSitInThePracticeMenuBeforeHelp) {
    start();
    QList<QAction*> menus = window->menuBar()->actions();
    auto* practice = window->findChild<QMenu*>(kPracticeMenu);
    ASSERT_NE(practice, nullptr);
    auto at = menus.indexOf(practice->menuAction());
    ASSERT_GT(at, 0);
    EXPECT_EQ(menus[at + 1], window->findChild<QMenu*>(menu::kHelp)->menuAction());
    EXPECT_EQ(practice->title(), QStringLiteral("Practi&ce"));
    EXPECT_EQ(practiceMenu(*window), practice) << "one menu for every practice part";
    EXPECT_EQ(entry(kDroneOnly)->text(), QStringLiteral("&Drone Only"));
    EXPECT_TRUE(entry(kDroneTunings[0])->isChecked());
    EXPECT_FALSE(entry(kDroneTunings[1])->isChecked());
}

// The tuning chosen tunes plays, exports and the drone alone, and the next run starts with it.
TEST_F(PracticePartTest, TheTuningChosenIsUsedAndStored) {
    start();
    entry(kDroneTunings[1])->trigger();
    workspace::Workspace& w = window->workspace();
    EXPECT_EQ(w.pitch.droneTuning, DroneTuning::Ma);
    EXPECT_FALSE(entry(kDroneTunings[0])->isChecked());
    EXPECT_EQ(window->scaleMenus().droneFile(), "sr2e-ma.wav");
    EXPECT_EQ(w.exportSource().tuning, DroneTuning::Ma);
    window->close();
    EXPECT_EQ(settingsFile(), std::string(kFirstLine) + "0\r\n1\r\n");
    window.reset();
    start();
    EXPECT_TRUE(entry(kDroneTunings[1])->isChecked());
    entry(kDroneTunings[0])->trigger();
    window->close();
    EXPECT_EQ(settingsFile(), kFirstLine) << "a run back at Pa writes no practice lines";
}

TEST_F(PracticePartTest, TheStoredTuningIsShownAtStart) {
    start(std::string(kFirstLine) + "0\r\n2\r\n");
    EXPECT_TRUE(entry(kDroneTunings[2])->isChecked());
    EXPECT_EQ(window->workspace().pitch.droneTuning, DroneTuning::Ni);
}

TEST_F(PracticePartTest, TheDroneSoundsUntilStopAndPlayStopsItFirst) {
    start();
    entry(kDroneOnly)->trigger();
    ASSERT_TRUE(messages->entries.empty()) << messages->entries.front().text;
    EXPECT_TRUE(part->droneSounding());
    EXPECT_TRUE(entry(kDroneOnly)->isChecked());
    EXPECT_TRUE(entry(menu::kFile)->isEnabled()) << "the drone alone locks nothing";
    const auto& stop = *window->controls().picPl[2];
    EXPECT_TRUE(stop.isEnabled());
    emit window->stopKeyPressed();
    EXPECT_FALSE(part->droneSounding());
    EXPECT_FALSE(entry(kDroneOnly)->isChecked());

    entry(kDroneOnly)->trigger();
    EXPECT_TRUE(part->droneSounding());
    entry(kDroneOnly)->trigger();
    EXPECT_FALSE(part->droneSounding()) << "chosen again, it stops";
    entry(kDroneOnly)->trigger();
    window->controls().picPl[2]->click();
    EXPECT_FALSE(part->droneSounding()) << "the Stop button stops it";

    entry(kDroneOnly)->trigger();
    window->editor().setText("sa ri ga ma | pa da ni Sa |");
    emit window->playKeyPressed();
    EXPECT_FALSE(part->droneSounding());
    EXPECT_TRUE(window->musicPlaying());
    emit window->stopKeyPressed();
}

TEST_F(PracticePartTest, AMissingDroneIsToldAndNothingSounds) {
    start();
    fs::remove(folder / "sr2e-ni.wav");
    entry(kDroneTunings[2])->trigger();
    entry(kDroneOnly)->trigger();
    EXPECT_FALSE(part->droneSounding());
    EXPECT_FALSE(entry(kDroneOnly)->isChecked());
    ASSERT_EQ(messages->entries.size(), 1U);
    EXPECT_EQ(messages->entries[0].text.rfind("Unable to open sr2e-ni.wav: ", 0), 0U);
}

// SDL's disk driver writes what the output takes to a file; the volume bar at its top passes
// the samples unchanged.
class DiskStreamTest : public PracticePartTest {
  protected:
    DiskStreamTest() : PracticePartTest("disk") {}

    void start() {
        PracticePartTest::start(
            "1,0,3,2,1,0,2,5,0,11,-32767,0,0,4,75,.25,.16,.1,.05,.03,0,0,0\r\n");
    }

    // Lets the stream run until the driver has written this many samples.
    void runUntil(std::size_t samples) {
        for (int k = 0; k < 1000 && (!fs::exists(played) || fs::file_size(played) < 2 * samples);
             ++k) {
            QTest::qWait(10);
        }
    }
    // What was written less its silences: the output's leading one, and any the driver put in
    // while a busy machine kept the stream from topping the output up (the drone itself is
    // never silent for kUnderrun samples); underruns counts the latter.
    std::vector<std::int16_t> heard() {
        std::vector<std::int16_t> kept;
        std::size_t zeros = 0;
        for (std::int16_t sample : samplesOf(played, 0)) {
            if (sample == 0) {
                ++zeros;
                continue;
            }
            if (zeros >= kUnderrun && !kept.empty()) {
                ++underruns;
            } else if (!kept.empty()) {
                kept.insert(kept.end(), zeros, 0);
            }
            zeros = 0;
            kept.push_back(sample);
        }
        return kept;
    }
    // The drone's first sample is not 0, so it begins what is heard.
    static void expectSameStart(const std::vector<std::int16_t>& sent,
                                const std::vector<std::int16_t>& drone) {
        ASSERT_GT(sent.size(), 2000U);
        ASSERT_NE(drone[0], 0);
        EXPECT_TRUE(std::equal(drone.begin(), drone.begin() + 2000, sent.begin()));
    }

    static constexpr std::size_t kUnderrun = 64;
    int underruns = 0;
};

// What Drone Only sends to the device is what mdr2wav --drone-only writes, sample for sample.
TEST_F(DiskStreamTest, TheStreamIsWhatMdr2wavWrites) {
    start();
    entry(kDroneOnly)->trigger();
    runUntil(2 * kSampleRate);
    emit window->stopKeyPressed();
    fs::path exported = folder / "drone.wav";
    std::string command =
        std::string("'") + MDR2WAV_PATH + "' --drone-only 3 '" + exported.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::int16_t> expected = samplesOf(exported, 44);
    ASSERT_EQ(expected.size(), 3U * kSampleRate);
    std::vector<std::int16_t> sent = heard();
    expectSameStart(sent, expected);
    EXPECT_GE(sent.size(), 2U * kSampleRate - 2000);
    sent.resize(std::min(sent.size(), expected.size()));
    EXPECT_EQ(sent, std::vector<std::int16_t>(expected.begin(),
                                              expected.begin() + static_cast<long>(sent.size())));
    ::testing::Test::RecordProperty("samples_compared", static_cast<int>(sent.size()));
    ::testing::Test::RecordProperty("underruns", underruns);
}

// A sruthi change while the drone sounds: the new drone starts to sound within the samples
// queued, and no step between neighbouring samples is larger than the drones' own largest.
TEST_F(DiskStreamTest, ASruthiChangeFadesWithoutAStep) {
    start();
    entry(kDroneOnly)->trigger();
    runUntil(kSampleRate);
    std::size_t asked = heard().size();
    window->findChild<QAction*>(QStringLiteral("mnuSruthiItem9"))->trigger(); // 6 kattai
    EXPECT_EQ(window->workspace().pitch.srIdx, 6);
    runUntil(2 * kSampleRate);
    emit window->stopKeyPressed();
    std::vector<std::int16_t> expected(3 * kSampleRate);
    DroneOnlyRender(practice::test::soundOf(2, DroneTuning::Pa, 5)).render(expected);
    std::vector<std::int16_t> after(3 * kSampleRate);
    DroneOnlyRender(practice::test::soundOf(6, DroneTuning::Pa, 5)).render(after);
    std::vector<std::int16_t> sent = heard();
    expectSameStart(sent, expected);
    std::size_t differs = 0;
    while (differs < sent.size() && sent[differs] == expected[differs]) {
        ++differs;
    }
    // The driver's file grows by the device's buffer at a time, so what had been heard when the
    // change was asked for is known to within one such buffer.
    EXPECT_LE(differs, asked + DroneOnlyStream::kLatencySamples + 256);
    EXPECT_LT(differs + 2 * kSampleRate / 3, sent.size()) << "the new drone was heard";
    int own = std::max(practice::test::largestStep(expected), practice::test::largestStep(after));
    int largest = practice::test::largestStep(sent);
    EXPECT_LE(largest, own);
    ::testing::Test::RecordProperty("largest_step", largest);
    ::testing::Test::RecordProperty("drones_own_largest_step", own);
    ::testing::Test::RecordProperty("change_heard_after_samples",
                                    static_cast<int>(differs) - static_cast<int>(asked));
    ::testing::Test::RecordProperty("underruns", underruns);
}

// With the sruthi fine-adjusted and its temporary drone made, the drone alone is that drone.
TEST_F(DiskStreamTest, AFineAdjustedSruthiSoundsItsTemporaryDrone) {
    start();
    workspace::Workspace& w = window->workspace();
    playback::view::PlaybackRun& run = *playbackView->run();
    playback::FineAdjust(w.pitch, run.fine, *messages, window->pointer(), appFolder(),
                         w.folders.cacheFolder)
        .ok(25, true);
    ASSERT_TRUE(messages->entries.empty());
    entry(kDroneOnly)->trigger();
    runUntil(kSampleRate);
    emit window->stopKeyPressed();
    std::string error;
    std::optional<DroneSound> adjusted = droneSound(
        {2, DroneTuning::Pa, 5, 3, w.folders.cacheFolder + playback::kTempDroneFile}, "", error);
    ASSERT_TRUE(adjusted) << error;
    std::vector<std::int16_t> expected(2 * kSampleRate);
    DroneOnlyRender(std::move(*adjusted)).render(expected);
    expectSameStart(heard(), expected);
}

} // namespace
} // namespace melodra::practice::view
