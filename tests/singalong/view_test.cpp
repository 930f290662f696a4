#include "melodra/common/samplerate.h"
#include "melodra/contour/contour.h"
#include "melodra/contour/view/contourcanvas.h"
#include "melodra/contour/view/contourwiring.h"
#include "melodra/singalong/view/singalongpart.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "support/fake_capture.h"
#include "support/keyboard_walk.h"
#include "support/main_window_fixture.h"
#include "tones.h"
#include "workspace/document_fakes.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace melodra::singalong::view {
namespace {

namespace menu = workspace::view::menu;
using workspace::view::MainWindow;

class SingAlongViewTest : public melodra::testing::MainWindowTest {
  protected:
    // The window holds the capture, so it closes before the capture goes.
    ~SingAlongViewTest() override { close(); }

    void attach(MainWindow& w) override {
        contour = &contour::view::attachContour(w);
        part = new SingAlongPart(w, *contour, capture);
    }
    void SetUp() override { run({}, QRect(0, 0, 1400, 900)); }

    QMenu* practice() const { return window->findChild<QMenu*>("mnuPractice"); }
    QAction* octaveFold() const { return window->findChild<QAction*>("mnuOctaveFold"); }

    melodra::testing::FakeCapture capture;
    contour::view::ContourPart* contour = nullptr;
    SingAlongPart* part = nullptr;
};

TEST_F(SingAlongViewTest, ThePracticeMenuAndItsControlsAreReachedFromTheKeyboard) {
    window->findChild<QAction*>(menu::kShowContour)->trigger();
    window->show();
    window->focusEditor();
    melodra::testing::KeyboardWalk walk = melodra::testing::walkByKeyboard(*window);
    EXPECT_TRUE(walk.gaps.empty()) << melodra::testing::lines(walk.gaps);
    auto* practice = window->findChild<QMenu*>("mnuPractice");
    ASSERT_NE(practice, nullptr);
    for (QAction* entry : practice->actions()) {
        if (entry->isVisible() && entry->isEnabled() && !entry->isSeparator()) {
            EXPECT_NE(std::find(walk.menuReach.begin(), walk.menuReach.end(), entry),
                      walk.menuReach.end())
                << entry->text().toStdString();
        }
    }
    std::vector<std::string> unframed = melodra::testing::invisibleFocus(walk.tabChain);
    EXPECT_TRUE(unframed.empty()) << melodra::testing::lines(unframed);
}

TEST_F(SingAlongViewTest, ThePracticeMenuStandsBeforeHelp) {
    QList<QAction*> menus = window->menuBar()->actions();
    auto* help = window->findChild<QMenu*>(menu::kHelp);
    auto* practice = window->findChild<QMenu*>("mnuPractice");
    ASSERT_NE(help, nullptr);
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(practice->title(), "Practi&ce");
    EXPECT_EQ(menus.indexOf(practice->menuAction()) + 1, menus.indexOf(help->menuAction()));
    QStringList entries;
    for (QAction* entry : practice->actions()) {
        entries << entry->text();
    }
    EXPECT_EQ(entries, (QStringList{"&Sing Along", "Sing Along with &Melody", "&Input Device...",
                                    "Octave &Fold"}));
    ASSERT_NE(octaveFold(), nullptr);
    EXPECT_TRUE(octaveFold()->isCheckable());
    emit practice->aboutToShow();
    EXPECT_TRUE(octaveFold()->isChecked()) << "folded unless the settings say otherwise";
}

// Only a sing-along's play goes without the melody, and only with the entry unchecked.
TEST_F(SingAlongViewTest, TheMelodyIsMutedForTheSingAlongOnlyWhenItsEntryIsOff) {
    auto* withMelody = window->findChild<QAction*>("mnuSingWithMelody");
    ASSERT_NE(withMelody, nullptr);
    EXPECT_TRUE(withMelody->isCheckable());
    EXPECT_TRUE(withMelody->isChecked());
    const auto& muted = window->hooks().melodyMuted;
    ASSERT_TRUE(muted);
    window->editor().setText("sa ri ga ma");
    for (bool on : {true, false}) {
        withMelody->setChecked(on);
        EXPECT_FALSE(muted()) << "an ordinary play keeps its melody";
        part->singAlong();
        ASSERT_TRUE(part->listening());
        EXPECT_EQ(muted(), !on);
        for (int k = 0; k * SingAlongPart::kPollMs <= SingAlongPart::kLongestStartMs; ++k) {
            part->poll();
        }
        EXPECT_FALSE(part->listening());
        EXPECT_FALSE(muted());
    }
}

TEST_F(SingAlongViewTest, WithoutAnInputDeviceItSaysSoAndNothingElseChanges) {
    capture.names.clear();
    window->editor().setText("sa ri ga ma");
    QAction* show = window->findChild<QAction*>(menu::kShowContour);
    ASSERT_NE(show, nullptr);
    bool shown = show->isChecked();
    part->singAlong();
    EXPECT_EQ(messages->entries, (std::vector<melodra::testing::FakeMessages::Entry>{
                                     {"No input device to sing into: no capture device",
                                      "Sing Along", std::nullopt}}));
    EXPECT_FALSE(part->listening());
    EXPECT_EQ(show->isChecked(), shown);
    EXPECT_EQ(window->editor().text(), "sa ri ga ma");
    part->chooseInputDevice();
    EXPECT_EQ(messages->entries.back().text, "There is no input device to sing into.");
}

TEST_F(SingAlongViewTest, SingingAlongShowsTheContourAndListens) {
    window->editor().setText("sa ri ga ma");
    part->singAlong();
    EXPECT_TRUE(part->listening());
    EXPECT_EQ(capture.opened, "");
    EXPECT_TRUE(window->findChild<QAction*>(menu::kShowContour)->isChecked());
    EXPECT_TRUE(messages->entries.empty());

    // Nothing plays here (no playback is attached): the microphone stops before long.
    for (int k = 0; k * SingAlongPart::kPollMs <= SingAlongPart::kLongestStartMs; ++k) {
        part->poll();
    }
    EXPECT_FALSE(part->listening());
    EXPECT_FALSE(capture.isOpen);
}

// The line "sa ri | ga | ma" sung through to its end, every note a number of cents sharp.
TEST_F(SingAlongViewTest, TheToleranceChosenInTheReportMarksTheNotesOutsideIt) {
    window->editor().setText("sa ri | ga | ma");
    part->singAlong();
    // What a play would compile, without the sound.
    contour->refresh();
    window->workspace().data = contour->compiler().playData();
    contour::Contour written =
        contour::contourOf(window->workspace().data, kSampleRate, window->workspace().thaalam);
    capture.sampleRate = kSampleRate;
    capture.recording = testing::tone(
        kSampleRate, static_cast<double>(written.length) / kSampleRate + 0.5, [&](double t) {
            auto sample = static_cast<std::int64_t>(t * kSampleRate);
            return contour::pitchAt(written, sample).value_or(0) * std::exp2(30.0 / 1200);
        });
    window->hooks().soundingSample(0);
    while (capture.at < capture.recording.size()) {
        part->poll();
    }
    window->hooks().soundingSample(-1);
    QTRY_VERIFY_WITH_TIMEOUT(part->report().isVisible(), 5000);
    EXPECT_FALSE(part->listening());
    EXPECT_FALSE(contour->view().sung().empty());
    const auto summary = [&] { return part->report().summary().toStdString(); };
    EXPECT_EQ(summary().substr(0, 26), "0 of 4 notes within 20 cen");
    EXPECT_EQ(contour->view().marks().size(), 4U);

    auto* tolerance = part->report().findChild<QSpinBox*>("spnSingTolerance");
    ASSERT_NE(tolerance, nullptr);
    EXPECT_EQ(tolerance->value(), 20);
    tolerance->setValue(40);
    EXPECT_EQ(summary(), "4 of 4 notes within 40 cents");
    EXPECT_TRUE(contour->view().marks().empty());
    tolerance->setValue(25);
    ASSERT_EQ(contour->view().marks().size(), 4U);

    // A marked note, clicked in the contour or in the report, puts the cursor at its bar.
    auto* canvas = contour->view().findChild<contour::view::ContourCanvas*>();
    ASSERT_NE(canvas, nullptr);
    const contour::view::SungPoint& ga = contour->view().marks()[2];
    QTest::mouseClick(canvas, Qt::LeftButton, {},
                      QPoint(static_cast<int>(canvas->xOf(ga.sample)), canvas->height() / 2));
    EXPECT_EQ(window->editor().selectionStart(), 7);
    auto* notes = part->report().findChild<QTableWidget*>("lstSingNotes");
    ASSERT_NE(notes, nullptr);
    emit notes->cellClicked(3, 0);
    EXPECT_EQ(window->editor().selectionStart(), 12);

    // The next take is scored against the tolerance chosen.
    capture.at = 0;
    part->singAlong();
    window->hooks().soundingSample(0);
    while (capture.at < capture.recording.size()) {
        part->poll();
    }
    window->hooks().soundingSample(-1);
    QTRY_VERIFY_WITH_TIMEOUT(!part->listening(), 5000);
    EXPECT_EQ(part->score().toleranceCents, 25);
}

// Settings lines C and D: the input device and the octave fold as the last run left them.
class SingAlongSettingsTest : public SingAlongViewTest {
  protected:
    void SetUp() override {
        capture.names = {"Fake microphone", "USB \\ Mic"};
        workspace::testing::writeBytes(
            folder.path("mdr7.cfg"),
            "1,0,3,2,1,0,2,5,0,11,0,0,0,4,75,.25,.16,.1,.05,.03,0,0,0\r\n0\r\n0\r\n"
            "\"USB \\\\ Mic\"\r\n0\r\n");
        SingAlongViewTest::SetUp();
    }
};

TEST_F(SingAlongSettingsTest, TheInputDeviceAndTheOctaveFoldAreKept) {
    EXPECT_EQ(part->inputDevice(), "USB \\ Mic");
    EXPECT_FALSE(part->foldsOctave());
    emit practice()->aboutToShow();
    EXPECT_FALSE(octaveFold()->isChecked());
    window->editor().setText("sa ri ga ma");
    part->singAlong();
    EXPECT_EQ(capture.opened, "USB \\ Mic");

    octaveFold()->trigger();
    EXPECT_TRUE(part->foldsOctave());
    EXPECT_EQ(window->currentSettings().octaveFold, 1);
    // The device list offers the system's default first.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->textValue(), "USB \\ Mic");
        dialog->setTextValue("(the system's default)");
        dialog->accept();
    });
    part->chooseInputDevice();
    EXPECT_EQ(window->currentSettings().inputDevice, "");
    EXPECT_EQ(part->inputDevice(), "");
}

} // namespace
} // namespace melodra::singalong::view
