#include "melodra/contour/view/contourwiring.h"
#include "melodra/singalong/view/singalongpart.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "support/fake_capture.h"
#include "support/fake_messages.h"
#include "support/keyboard_walk.h"
#include "support/scripted_chooser.h"
#include "workspace/document_fakes.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <memory>

namespace melodra::singalong::view {
namespace {

namespace menu = workspace::view::menu;
using workspace::view::MainWindow;

class SingAlongViewTest : public ::testing::Test {
  protected:
    SingAlongViewTest() {
        workspace::testing::writeBytes(folder.path("talsnd10.wav"), "RIFF");
        window = std::make_unique<MainWindow>(&messages, &chooser);
        contour = &contour::view::attachContour(*window);
        part = new SingAlongPart(*window, *contour, capture);
        workspace::view::StartOptions options;
        options.appFolder = folder.folderPath() + "/";
        options.startFolder = "/";
        options.workArea = QRect(0, 0, 1400, 900);
        options.screenSize = QSize(1400, 940);
        window->start(options);
    }
    ~SingAlongViewTest() override { window->close(); }

    workspace::testing::TempFolder folder;
    melodra::testing::ScriptedChooser chooser;
    melodra::testing::FakeMessages messages;
    melodra::testing::FakeCapture capture;
    std::unique_ptr<MainWindow> window;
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
    EXPECT_EQ(entries, (QStringList{"&Sing Along", "&Input Device..."}));
}

TEST_F(SingAlongViewTest, WithoutAnInputDeviceItSaysSoAndNothingElseChanges) {
    capture.names.clear();
    window->editor().setText("sa ri ga ma");
    QAction* show = window->findChild<QAction*>(menu::kShowContour);
    ASSERT_NE(show, nullptr);
    bool shown = show->isChecked();
    part->singAlong();
    EXPECT_EQ(messages.entries, (std::vector<melodra::testing::FakeMessages::Entry>{
                                    {"No input device to sing into: no capture device",
                                     "Sing Along", std::nullopt}}));
    EXPECT_FALSE(part->listening());
    EXPECT_EQ(show->isChecked(), shown);
    EXPECT_EQ(window->editor().text(), "sa ri ga ma");
    part->chooseInputDevice();
    EXPECT_EQ(messages.entries.back().text, "There is no input device to sing into.");
}

TEST_F(SingAlongViewTest, SingingAlongShowsTheContourAndListens) {
    window->editor().setText("sa ri ga ma");
    part->singAlong();
    EXPECT_TRUE(part->listening());
    EXPECT_EQ(capture.opened, "");
    EXPECT_TRUE(window->findChild<QAction*>(menu::kShowContour)->isChecked());
    EXPECT_TRUE(messages.entries.empty());

    // Nothing plays here (no playback is attached): the microphone stops before long.
    for (int k = 0; k * SingAlongPart::kPollMs <= SingAlongPart::kLongestStartMs; ++k) {
        part->poll();
    }
    EXPECT_FALSE(part->listening());
    EXPECT_FALSE(capture.isOpen);
}

} // namespace
} // namespace melodra::singalong::view
