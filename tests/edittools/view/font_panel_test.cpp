#include "support/keyboard_walk.h"
#include "window_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace melodra::edittools::view {
namespace {

struct FontPanelTest : WindowFixture {
    // The object name is the prefix plus the index, so "optFontFace" and 1 find optFontFace1.
    // findChild gives null for an unknown name, so k has to stay within the options the panel has.
    QRadioButton* option(const char* prefix, int k) const {
        return tools->fontPanel()->findChild<QRadioButton*>(QString::fromLatin1(prefix) +
                                                            QString::number(k));
    }
    QPushButton* button(const char* name) const {
        return tools->fontPanel()->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // The position is passed explicitly because mouseClick otherwise aims at the middle of the
    // widget.
    void clickOption(const char* prefix, int k) const {
        QRadioButton* button = option(prefix, k);
        QTest::mouseClick(button, Qt::LeftButton, {}, indicator(button));
    }
    // Starts from a copy of the editor's font, so attributes other than family and size, such as
    // bold, stay as they were.
    void setEditorFont(const char* face, double size) {
        QFont font = txtComp->font();
        font.setFamily(QString::fromLatin1(face));
        font.setPointSizeF(size);
        txtComp->setFont(font);
    }
};

// Two groups of choices: Tab stops on each group's choice, then on OK and Cancel, every one
// framed while it has the focus.
TEST_F(FontPanelTest, ThePanelIsWorkedFromTheKeyboard) {
    trigger("mnuFont");
    ASSERT_TRUE(tools->fontPanel()->isVisible());
    window->focusEditor();
    melodra::testing::KeyboardWalk walk = melodra::testing::walkByKeyboard(*window);
    for (const std::string& gap : walk.gaps) {
        ADD_FAILURE() << gap;
    }
    for (const char* name : {"cmdFontOK", "cmdFontCancel"}) {
        EXPECT_NE(std::find(walk.tabChain.begin(), walk.tabChain.end(), button(name)),
                  walk.tabChain.end())
            << name;
    }
    for (const std::string& gap : melodra::testing::invisibleFocus(walk.tabChain)) {
        ADD_FAILURE() << gap;
    }
}

TEST_F(FontPanelTest, CaptionsAndOptions) {
    FontPanel* panel = tools->fontPanel();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("lblFontTitle"))->text(),
              QStringLiteral("Select Font Type and Font Size"));
    QStringList groups;
    for (const QGroupBox* group : panel->findChildren<QGroupBox*>()) {
        groups << group->title();
    }
    EXPECT_EQ(groups,
              (QStringList{QStringLiteral("Select Font"), QStringLiteral("Select Font Size")}));
    const char* faces[] = {"Courier New", "Arial", "Times New Roman"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(option("optFontFace", k)->text(), QString::fromLatin1(faces[k]));
    }
    const char* sizes[] = {"8", "9", "10", "11", "12", "14"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(option("optFontSize", k)->text(), QString::fromLatin1(sizes[k]));
    }
    EXPECT_EQ(button("cmdFontOK")->text(), QStringLiteral("&OK"));
    EXPECT_EQ(button("cmdFontCancel")->text(), QStringLiteral("&Cancel"));
}

TEST_F(FontPanelTest, OpensOnTheEditorFontAndDrawsTheSample) {
    setEditorFont("Arial", 10);
    trigger("mnuFont");
    FontPanel* panel = tools->fontPanel();
    // isVisible() is true only when the parents are shown too, so this line also accepts a window
    // that is not showing. The next line checks the panel's own hidden state.
    EXPECT_TRUE(panel->isVisible() || !window->isVisible());
    EXPECT_FALSE(panel->isHidden());
    // Arial is face 1, and 10 is size 2 in the row 8, 9, 10, 11, 12, 14.
    EXPECT_TRUE(option("optFontFace", 1)->isChecked());
    EXPECT_TRUE(option("optFontSize", 2)->isChecked());
    EXPECT_EQ(panel->sample()->text(), QStringLiteral("ma pa da Sa Sa Ri\nSri   Ga na na tha"));
    EXPECT_EQ(panel->sample()->font().family(), QStringLiteral("Arial"));

    clickOption("optFontFace", 2);
    clickOption("optFontSize", 5);
    EXPECT_EQ(panel->sample()->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(panel->sample()->font().pointSizeF(), 14.0);
    EXPECT_EQ(txtComp->font().family(), QStringLiteral("Arial")); // only the sample so far
}

TEST_F(FontPanelTest, CancelKeepsTheEditorFont) {
    setEditorFont("Courier New", 16);
    trigger("mnuFont");
    // 16 points is not among the sizes offered, and the panel opens with the last one, 14,
    // checked.
    EXPECT_TRUE(option("optFontSize", 5)->isChecked());
    clickOption("optFontFace", 1);
    clickOption("optFontSize", 0);
    QTest::mouseClick(button("cmdFontCancel"), Qt::LeftButton);
    EXPECT_TRUE(tools->fontPanel()->isHidden());
    EXPECT_EQ(txtComp->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(txtComp->font().pointSizeF(), 16.0);
    // The clicks had moved the options to face 1 and size 0. After Cancel they are back on what
    // the editor's font gives, face 0 and size 5.
    EXPECT_TRUE(option("optFontFace", 0)->isChecked());
    EXPECT_TRUE(option("optFontSize", 5)->isChecked());
}

TEST_F(FontPanelTest, OkPutsTheChoiceOnTheEditor) {
    setEditorFont("Courier New", 9);
    // Read before the panel opens, to show later that OK replaces only family and size.
    bool bold = txtComp->font().bold();
    trigger("mnuFont");
    clickOption("optFontFace", 2);
    clickOption("optFontSize", 4);
    QTest::mouseClick(button("cmdFontOK"), Qt::LeftButton);
    EXPECT_TRUE(tools->fontPanel()->isHidden());
    EXPECT_EQ(txtComp->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(txtComp->font().pointSizeF(), 12.0);
    EXPECT_EQ(txtComp->font().bold(), bold);
    EXPECT_EQ(window->currentSettings().fontIndex, 2); // what the settings file stores
    EXPECT_EQ(window->currentSettings().fontSize, 12.0F);
}

} // namespace
} // namespace melodra::edittools::view
