#include "melodra/playback/view/playbackwiring.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "melodra/workspace/view/pictures.h"
#include "support/keyboard_walk.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace melodra::playback::view {
namespace {

namespace fs = std::filesystem;
namespace menu = workspace::view::menu;
using workspace::view::MainWindow;

// A program folder of its own with the libraries and the sound files a flute play at 2 kattai
// needs, and the main window on it with playback attached and SDL's dummy output.
class PlaybackViewTest : public melodra::testing::MainWindowTest {
  protected:
    explicit PlaybackViewTest(const char* audioDriver = "dummy") {
        qputenv("SDL_AUDIODRIVER", audioDriver);
        for (const char* name :
             {"libtonegen.so", "libbufwrite.so", "libmelodra_sound.so", "flm16.tbn", "sr2e.wav",
              "sr1e2.wav", "vnm16f.tbn", "sr5.wav", "talsnd10.wav", "pause.bmp", "resume.bmp"}) {
            fs::copy_file(fs::current_path() / name, folder / name,
                          fs::copy_options::overwrite_existing);
        }
        startFolder = folder.folderPath();
        run();
    }
    ~PlaybackViewTest() override {
        window->controls().picPl[2]->clicked();
        close();
        fs::current_path(previous);
    }
    void attach(MainWindow& w) override { attachPlayback(w, &chooser); }

    // Runs `act` on the modal dialog `name` once it is shown, while `open` shows it.
    template <typename Act> void withDialog(const char* name, Act act, const char* open) {
        QTimer::singleShot(0, window.get(), [this, name, act] {
            auto* dialog = window->findChild<QDialog*>(QString::fromLatin1(name));
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        entry(open)->trigger();
    }
    void shoot(QWidget& widget, const char* name) {
        QByteArray shots = qgetenv("MELODRA_SHOTS");
        if (!shots.isEmpty()) {
            widget.grab().save(QString::fromLatin1(shots) + "/play-" + QString::fromLatin1(name));
        }
    }

    fs::path previous = fs::current_path();
};

TEST_F(PlaybackViewTest, MenuEntriesAreWiredAndMoveTheirCheckMarks) {
    for (const char* name : {menu::kFlute1, menu::kFlute2, menu::kVeena, menu::kEcho,
                             menu::kFineAdjust, menu::kSaveWav, menu::kStartOfFile,
                             menu::kCursorStart, menu::kInitialPosition, menu::kCurrentPosition}) {
        EXPECT_TRUE(entry(name)->isEnabled()) << name;
    }
    entry(menu::kFlute2)->trigger();
    EXPECT_EQ(window->workspace().instru, 4);
    EXPECT_TRUE(entry(menu::kFlute2)->isChecked());
    EXPECT_FALSE(entry(menu::kFlute1)->isChecked());
    window->findChild<QAction*>(QStringLiteral("mnuSrVolStr7"))->trigger();
    EXPECT_EQ(window->workspace().srstr, 7);
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("mnuSrVolStr5"))->isChecked());
    entry(menu::kCursorStart)->trigger();
    EXPECT_TRUE(entry(menu::kCursorStart)->isChecked());
    EXPECT_FALSE(entry(menu::kStartOfFile)->isChecked());
}

TEST_F(PlaybackViewTest, PlayingLocksTheMenusAndRefusesToClose) {
    window->editor().setText("sa ri ga ma | pa da ni Sa |");
    const auto& c = window->controls();
    EXPECT_TRUE(c.picPl[0]->isEnabled());
    emit window->playKeyPressed(); // F12
    ASSERT_TRUE(messages->entries.empty()) << messages->entries.front().text;
    EXPECT_TRUE(window->musicPlaying());
    EXPECT_FALSE(c.picPl[0]->isEnabled());
    EXPECT_TRUE(c.picPl[1]->isEnabled());
    EXPECT_FALSE(entry(menu::kFile)->isEnabled());
    EXPECT_TRUE(entry(menu::kOptions)->isEnabled());
    EXPECT_TRUE(c.streamTimer->isActive());
    EXPECT_FALSE(window->close());
    EXPECT_EQ(messages->entries.back().text,
              "Stop the music before quitting the program using the top right 'X' ");
    shoot(*window, "window.png");
    emit window->stopKeyPressed(); // Esc
    EXPECT_FALSE(window->musicPlaying());
    EXPECT_TRUE(c.picPl[0]->isEnabled());
    EXPECT_FALSE(c.picPl[1]->isEnabled());
    EXPECT_TRUE(entry(menu::kFile)->isEnabled());
    QTest::qWait(40);
    EXPECT_FALSE(c.streamTimer->isActive()) << "the next tick switched it off";
}

bool mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(library) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(PlaybackViewTest, ThePlayMenusAndControlsAreReachedFromTheKeyboard) {
    window->show();
    window->focusEditor();
    melodra::testing::KeyboardWalk walk = melodra::testing::walkByKeyboard(*window);
    EXPECT_TRUE(walk.gaps.empty()) << melodra::testing::lines(walk.gaps);
    for (const char* name : {menu::kVeena, menu::kEcho, menu::kSaveWav, menu::kCurrentPosition}) {
        EXPECT_NE(std::find(walk.menuReach.begin(), walk.menuReach.end(), entry(name)),
                  walk.menuReach.end())
            << name;
    }
    std::vector<std::string> unframed = melodra::testing::invisibleFocus(walk.tabChain);
    EXPECT_TRUE(unframed.empty()) << melodra::testing::lines(unframed);
}

// The window shows itself without SDL and FluidSynth: the first play loads them.
TEST_F(PlaybackViewTest, StartUpMapsNeitherSdlNorFluidSynth) {
    EXPECT_FALSE(mapped("libSDL2"));
    EXPECT_FALSE(mapped("libfluidsynth"));
    window->editor().setText("sa ri ga ma |");
    emit window->playKeyPressed();
    EXPECT_TRUE(window->musicPlaying());
    EXPECT_TRUE(mapped("libSDL2"));
}

TEST_F(PlaybackViewTest, ThePlayTellsTheSampleHeard) {
    // Kept by the hook, which the fixture's last Stop calls too.
    auto samples = std::make_shared<std::vector<std::int64_t>>();
    window->hooks().soundingSample = [samples](std::int64_t sample) { samples->push_back(sample); };
    const std::vector<std::int64_t>& heard = *samples;
    window->editor().setText("sa ri ga ma | pa da ni Sa |");
    emit window->playKeyPressed();
    ASSERT_FALSE(heard.empty());
    EXPECT_GE(heard.back(), 0);
    EXPECT_LT(heard.back(), 11025 * 4 * 512 / 1600);
    emit window->stopKeyPressed();
    EXPECT_EQ(heard.back(), -1);
}

TEST_F(PlaybackViewTest, PauseShowsTheResumePictureUntilItIsClickedAgain) {
    window->editor().setText("sa ri ga ma | pa da ni Sa |");
    workspace::view::PictureButton* pause = window->controls().picPl[1];
    // Compares the pictures by their pixels, since each load makes a pixmap of its own.
    auto shows = [&](const char* file) {
        return pause->pixmap().toImage() ==
               workspace::view::loadPicture(window->appFolder(), file).toImage();
    };
    emit window->playKeyPressed();
    EXPECT_TRUE(shows("pause.bmp"));
    emit window->pauseKeyPressed(); // Alt+U
    EXPECT_TRUE(shows("resume.bmp"));
    // The key paused and the button resumes, so both routes have to work on the same paused state.
    pause->clicked();
    EXPECT_TRUE(shows("pause.bmp"));
    EXPECT_TRUE(window->musicPlaying());
}

// Without any output SDL can open (as on a machine without a sound card).
class NoSoundCardTest : public PlaybackViewTest {
  protected:
    NoSoundCardTest() : PlaybackViewTest("nosuchdriver") {}
};

TEST_F(NoSoundCardTest, PlaySaysSoundDeviceErrorAndLeavesTheWindowUsable) {
    window->editor().setText("sa ri ga ma |");
    emit window->playKeyPressed();
    ASSERT_EQ(messages->entries.size(), 1U);
    EXPECT_EQ(messages->entries[0].text, "Sound Device error");
    EXPECT_FALSE(window->musicPlaying());
    EXPECT_TRUE(window->controls().picPl[0]->isEnabled());
    EXPECT_TRUE(entry(menu::kFile)->isEnabled());
    EXPECT_FALSE(window->controls().streamTimer->isActive());
}

// The dialogs frame the focus as the window does.
TEST_F(PlaybackViewTest, TheEchoDialogShowsWhereTheFocusIs) {
    withDialog(
        "frmEcho",
        [this](QDialog& dialog) {
            std::vector<QWidget*> controls;
            for (QWidget* w : dialog.findChildren<QWidget*>()) {
                if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0) {
                    controls.push_back(w);
                }
            }
            EXPECT_GT(controls.size(), 3U);
            for (const std::string& gap : melodra::testing::invisibleFocus(controls)) {
                ADD_FAILURE() << gap;
            }
            controls.front()->setFocus(Qt::TabFocusReason);
            shoot(dialog, "echo-focus.png");
            dialog.reject();
        },
        menu::kEcho);
}

TEST_F(PlaybackViewTest, EchoDialogKeepsItsRulesAndMovesTheVolumeBar) {
    // Starting at -25000 and with no echo makes sure that the -32767 and the 4 checked at the end
    // come from the dialog.
    window->controls().scrVol->setValue(-25000);
    window->workspace().echo.echoCount = 0;
    withDialog(
        "frmEcho",
        [this](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Echo Parameters");
            auto* delay = dialog.findChild<QLineEdit*>(QStringLiteral("txtDelay"));
            delay->setText(QStringLiteral("500"));
            // setText() does not emit textEdited, so the signal is sent by hand to run the range
            // check: 500 is cut to 400 and the scroll bar follows.
            delay->textEdited(delay->text());
            EXPECT_EQ(delay->text(), "400");
            EXPECT_EQ(dialog.findChild<QScrollBar*>(QStringLiteral("scrDelay"))->value(), 400);
            dialog.findChild<QRadioButton*>(QStringLiteral("optEchoOn"))->click();
            shoot(dialog, "echo.png");
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        },
        menu::kEcho);
    EXPECT_EQ(window->workspace().echo.echoCount, 4);
    EXPECT_EQ(window->workspace().echo.echoDelays[0], 4410);
    EXPECT_EQ(window->controls().scrVol->value(), -32767);
    EXPECT_NE(window->controls().lblStatus->text().indexOf(QStringLiteral("Echo is- ON")), -1);
}

TEST_F(PlaybackViewTest, FineAdjustmentMakesTheTemporaryDroneAndRenamesTheEntry) {
    entry(menu::kFineAdjust)->trigger();
    auto* dialog = window->findChild<QDialog*>(QStringLiteral("frmSrAdj"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Sruthi Fine adjustment");
    EXPECT_FALSE(dialog->isModal());
    auto* bar = dialog->findChild<QScrollBar*>(QStringLiteral("scrSrAdj"));
    bar->setValue(-25); // 25 cents up: the bar's top is +60
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("Label3"))->text(),
              "Adjusted cents 25 (Up)");
    shoot(*dialog, "sruthi.png");
    dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    EXPECT_EQ(entry(menu::kFineAdjust)->text(), "Fine Adjust Sruthi(current  25 cents)");
    EXPECT_TRUE(fs::exists(folder / "srtemp.wav"));
    EXPECT_TRUE(messages->entries.empty());
}

TEST_F(PlaybackViewTest, SaveWavWritesTheChosenFile) {
    window->editor().setText("sa ri ga ma | pa da ni Sa |");
    chooser.chooseNext((folder / "out.wav").string());
    bool panelWhileAsked = false;
    // The hook refers to locals of this test while the chooser belongs to the fixture, so it is
    // cleared as soon as the save is done.
    chooser.onChoose = [&] {
        auto* panel = window->findChild<QLabel*>(QStringLiteral("lblWavName"));
        panelWhileAsked = panel->isVisible();
        shoot(*window, "savewav.png");
    };
    entry(menu::kSaveWav)->trigger();
    chooser.onChoose = nullptr;
    EXPECT_TRUE(panelWhileAsked);
    ASSERT_EQ(chooser.requests.size(), 1U);
    // A plain WAV header takes 44 bytes, so the file must hold more than 22050 bytes of sound, not
    // just a header.
    EXPECT_GT(fs::file_size(folder / "out.wav"), 44U + 22050U);
    EXPECT_TRUE(window->controls().picPl[0]->isEnabled());
    EXPECT_TRUE(entry(menu::kFile)->isEnabled());
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("lblWavName"))->isVisible());
}

} // namespace
} // namespace melodra::playback::view
