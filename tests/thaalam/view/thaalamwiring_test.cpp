#include "melodra/thaalam/view/thaalamwiring.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"
#include "support/keyboard_walk.h"
#include "support/main_window_fixture.h"
#include "workspace/document_fakes.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace melodra::thaalam::view {
namespace {

namespace menu = workspace::view::menu;
using workspace::testing::writeBytes;

class ThaalamWiringTest : public melodra::testing::MainWindowTest {
  protected:
    void attach(workspace::view::MainWindow& w) override {
        attachThaalam(w, [this](int topic) { helpTopics.push_back(topic); });
    }
    // A start with these settings in the settings file, when given.
    workspace::view::MainWindow& run(const std::string& settings = {}) {
        close();
        if (!settings.empty()) {
            writeBytes(folder.path("mdr7.cfg"), settings);
        }
        return MainWindowTest::run();
    }
    std::string status() { return window->findChild<QLabel*>("lblStatus")->text().toStdString(); }
    // Answers the next modal dialog of the given name with one of its buttons.
    void answer(const char* dialog, const char* button, std::function<void(QWidget&)> before = {}) {
        QTimer::singleShot(0, window.get(), [this, dialog, button, before] {
            auto* shown = window->findChild<QWidget*>(dialog);
            if (shown == nullptr) {
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    if (top->objectName() == dialog) {
                        shown = top;
                    }
                }
            }
            ASSERT_NE(shown, nullptr) << dialog;
            if (before) {
                before(*shown);
            }
            shown->findChild<QPushButton*>(button)->click();
        });
    }

    std::vector<int> helpTopics;
};

// Both thaalam dialogs show which of their controls has the focus, as the window does.
TEST_F(ThaalamWiringTest, TheDialogsShowWhereTheFocusIs) {
    run();
    for (const auto& [open, dialog] : {std::pair{menu::kAutoThaalam, "frmMdrtal"},
                                       std::pair{menu::kManualThaalam, "frmManTal"}}) {
        SCOPED_TRACE(dialog);
        int checked = 0;
        answer(dialog, "cmdCancel", [&checked](QWidget& shown) {
            std::vector<QWidget*> controls;
            for (QWidget* w : shown.findChildren<QWidget*>()) {
                if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0) {
                    controls.push_back(w);
                }
            }
            for (const std::string& gap : melodra::testing::invisibleFocus(controls)) {
                ADD_FAILURE() << gap;
            }
            checked = static_cast<int>(controls.size());
        });
        entry(open)->trigger();
        EXPECT_GT(checked, 2);
    }
}

TEST_F(ThaalamWiringTest, TheThaalamMenuChangesTheTypeItsCheckAndTheStatusLine) {
    workspace::view::MainWindow& w = run();
    ASSERT_TRUE(entry(menu::kNoThaalam)->isEnabled());
    entry(menu::kNoThaalam)->trigger();
    EXPECT_TRUE(entry(menu::kNoThaalam)->isChecked());
    EXPECT_FALSE(entry(menu::kManualThaalam)->isChecked());
    EXPECT_NE(status().find("Thaalam- None"), std::string::npos) << status();
    EXPECT_EQ(helpTopics, std::vector<int>{21});

    // No Thaalam is already in force here, so the checks after OK show a real change to Auto with
    // its eight beats.
    answer("frmMdrtal", "cmdOK");
    entry(menu::kAutoThaalam)->trigger();
    EXPECT_EQ(w.workspace().thaalam.thaalamType, ThaalamType::Auto);
    EXPECT_EQ(w.workspace().thaalam.activeBeatCount, 8);
    EXPECT_TRUE(entry(menu::kAutoThaalam)->isChecked());
    EXPECT_NE(status().find("Thaalam- Auto"), std::string::npos) << status();

    // Triggering Manual and then cancelling must bring back Auto, including the check mark that
    // the click on the menu entry may have moved.
    answer("frmManTal", "cmdCancel");
    entry(menu::kManualThaalam)->trigger();
    EXPECT_EQ(w.workspace().thaalam.thaalamType, ThaalamType::Auto);
    EXPECT_TRUE(entry(menu::kAutoThaalam)->isChecked());
}

TEST_F(ThaalamWiringTest, TheManualDialogSetsTheStroke) {
    workspace::view::MainWindow& w = run();
    // The options are set just before OK is clicked, while the dialog is open.
    answer("frmManTal", "cmdOK", [](QWidget& dialog) {
        dialog.findChild<QRadioButton*>("optInstru1")->setChecked(true);
        dialog.findChild<QRadioButton*>("optPitch0")->setChecked(true);
    });
    entry(menu::kManualThaalam)->trigger();
    const ThaalamSettings& t = w.workspace().thaalam;
    EXPECT_EQ(t.manualBeatProgram, "73");
    // 2 + 48 = 50, which is 32 in hexadecimal, the form in which the note is stored.
    EXPECT_EQ(t.manualBeatNote, "32"); // Wood, Low, drone 2 kattai: 2 + 0 + 0 + 48
    EXPECT_TRUE(entry(menu::kManualThaalam)->isChecked());
}

// No dialog is opened in this test, so the program and note can come only from the stored choices
// being worked out during start(). The sum 4 + 12 + 48 = 64 is 40 in hexadecimal.
TEST_F(ThaalamWiringTest, TheStoredStrokeTakesEffectAtStartUp) {
    // Drum (2), Medium (1), drone 4 kattai (srIdx 4).
    workspace::view::MainWindow& w =
        run("1,0,3,4,1,2,1,5,0,11,0,0,0,4,75,0.6,0.4,0.3,0.2,0.1,0,0,0\r\n");
    const ThaalamSettings& t = w.workspace().thaalam;
    EXPECT_EQ(t.manualBeatProgram, "75");
    EXPECT_EQ(t.manualBeatNote, "40"); // 4 + 12 + 0 + 48
}

} // namespace
} // namespace melodra::thaalam::view
