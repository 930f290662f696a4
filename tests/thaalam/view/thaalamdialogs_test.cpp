/*
 * Runs the two thaalam dialogs as real Qt widgets and checks that they pass clicks to their rules
 * and show the result. Widgets are looked up by object name, so the names are part of what is
 * tested. The automatic dialog is shown and clicked from outside, while the manual one is also run
 * through choose(), which waits for an answer that a timer gives. The rules themselves are reached
 * through the settings and, in one test, through model().
 */
#include "melodra/thaalam/manualbeat.h"
#include "melodra/thaalam/thaalammenu.h"
#include "melodra/thaalam/view/autothaalamdialog.h"
#include "melodra/thaalam/view/manualthaalamdialog.h"
#include "support/fake_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

namespace melodra::thaalam::view {
namespace {

// Made once and never destroyed: Qt's own statics may go before a static application would.
QApplication& application() {
    // QApplication keeps referring to argc and argv after its constructor returns, so they have to
    // live as long as it does.
    static int argc = 1;
    static char name[] = "thaalamdialogs_test";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

template <typename T> T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(name);
    // ASSERT_NE cannot be used in a function that returns a value.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class ThaalamDialogsTest : public ::testing::Test {
  protected:
    // Qt needs its application before the first widget is built; the dialogs are made in the test
    // bodies, which run after this.
    void SetUp() override { application(); }
    ThaalamSettings settings;
    testing::FakeMessages messages;
};

TEST_F(ThaalamDialogsTest, AutoDialogShowsTheCaptionsAndFollowsClicks) {
    chooseThaalamItem(settings, ThaalamItem::Auto);
    int modified = 0;
    AutoThaalamDialog dialog(settings, messages, [&] { ++modified; });
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Auto Thaalam Settings");
    EXPECT_TRUE(child<QRadioButton>(dialog, "optTalname4")->isChecked());
    // The number in the name counts from 0, so optKalam2 is three notes. The ampersand marks the
    // shortcut key and is part of the text.
    EXPECT_EQ(child<QRadioButton>(dialog, "optKalam2")->text(), "&3 Notes (Thisra Nadai)");
    auto* chapu = child<QRadioButton>(dialog, "optChapu");
    EXPECT_FALSE(chapu->isEnabled());

    QTest::mouseClick(child<QRadioButton>(dialog, "optJathi3"), Qt::LeftButton);
    // Checked with ASSERT because a click on a disabled button does nothing and the checks after
    // it would mislead.
    ASSERT_TRUE(chapu->isEnabled());
    QTest::mouseClick(chapu, Qt::LeftButton);
    EXPECT_TRUE(child<QRadioButton>(dialog, "optKalam0")->isChecked());

    QTest::mouseClick(child<QRadioButton>(dialog, "optJathi0"), Qt::LeftButton);
    EXPECT_TRUE(child<QRadioButton>(dialog, "optTalname4")->isChecked());
    EXPECT_FALSE(chapu->isEnabled());

    // Only a press, without a release: the structure is shown as soon as the right button goes
    // down, and the selection stays on Thriputa.
    QTest::mousePress(child<QRadioButton>(dialog, "optTalname0"), Qt::RightButton);
    EXPECT_EQ(messages.texts().back(), "Dhruva Thaalam - Laghu, Dhrutham, Laghu, Laghu");
    EXPECT_TRUE(child<QRadioButton>(dialog, "optTalname4")->isChecked());
    EXPECT_GT(modified, 0);
}

TEST_F(ThaalamDialogsTest, AutoDialogQuickSelectChecksModernRoopakam) {
    AutoThaalamDialog dialog(settings, messages, [] {});
    dialog.show();
    QTest::mouseClick(child<QRadioButton>(dialog, "optQSel1"), Qt::LeftButton);
    auto* box = child<QCheckBox>(dialog, "chkMRoopak");
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(dialog, "optTalname2")->isChecked());
    // Commits through the model, since there is no need to close the window to see that the ticked
    // box leads to tala 9.
    dialog.model().ok(32);
    EXPECT_EQ(settings.talaIndex, 9);
}

TEST_F(ThaalamDialogsTest, ManualDialogKeepsItsOptionsAndCommitsOnOk) {
    ManualThaalamDialog dialog;
    EXPECT_TRUE(child<QRadioButton>(dialog, "optInstru0")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(dialog, "optPitch2")->isChecked());
    chooseThaalamItem(settings, ThaalamItem::Manual);
    // Queued before choose(), which does not return until the dialog is closed. The timer fires
    // once the dialog's own event loop is running.
    QTimer::singleShot(0, &dialog, [&] {
        child<QRadioButton>(dialog, "optInstru1")->setChecked(true);
        child<QRadioButton>(dialog, "optPitch0")->setChecked(true);
        child<QPushButton>(dialog, "cmdOK")->click();
    });
    dialog.choose(settings, 0);
    EXPECT_EQ(settings.manualBeatProgram, "73");
    EXPECT_EQ(settings.manualBeatNote, "30");

    chooseThaalamItem(settings, ThaalamItem::Manual);
    QTimer::singleShot(0, &dialog, [&] {
        child<QRadioButton>(dialog, "optInstru2")->setChecked(true);
        child<QPushButton>(dialog, "cmdCancel")->click();
    });
    dialog.choose(settings, 0);
    // Drum was selected but cancelled, so the dialog goes back to Wood, the choice confirmed in
    // the first round.
    EXPECT_TRUE(child<QRadioButton>(dialog, "optInstru1")->isChecked());
    EXPECT_EQ(settings.manualInstrument, kWood);
}

TEST_F(ThaalamDialogsTest, PitchOptionsAreShownHighToLow) {
    ManualThaalamDialog dialog;
    dialog.show();
    auto y = [&](const char* name) { return child<QRadioButton>(dialog, name)->y(); };
    // y grows downwards in Qt, so the smaller value is the option higher up.
    EXPECT_LT(y("optPitch2"), y("optPitch1"));
    EXPECT_LT(y("optPitch1"), y("optPitch0"));
    // Pictures of both dialogs are saved only if this variable names a folder; an ordinary run
    // skips the block.
    if (const char* shots = std::getenv("MELODRA_SHOTS")) {
        dialog.grab().save(QString(shots) + "/thaalam-manual.png");
        AutoThaalamDialog autoDialog(settings, messages, [] {});
        autoDialog.adjustSize();
        autoDialog.show();
        autoDialog.grab().save(QString(shots) + "/thaalam-auto.png");
    }
}

} // namespace
} // namespace melodra::thaalam::view
