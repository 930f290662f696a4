/*
 * Clicks the buttons that type notation and checks the text, the cursor and the help topic they
 * leave behind. A table covers each button in the middle of a two-line text, and a second test
 * covers the end of the text and the keyboard focus. Text offsets from window->editor() count a
 * line end as the two characters CR LF.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

namespace melodra::edittools::view {
namespace {

using TypingButtons = WindowFixture;

TEST_F(TypingButtons, EveryButtonTypesItsTextAtTheCursor) {
    struct Case {
        const char* button;
        const char* caption; // empty for the duration images
        std::string typed;
        int topic; // afterwards: a duration mark leaves the text change's topic
    };
    // The cmdSwar buttons type their caption with a space in front, the cmdSymb buttons type it
    // bare, and the imgDur widgets type a mark that is no caption at all.
    const std::vector<Case> cases = {
        {"cmdSwar3", "mA", " mA", 15},  {"cmdSwar4", "pA", " pA", 15},
        {"cmdSwar5", "dA", " dA", 15},  {"cmdSwar6", "nI", " nI", 15},
        {"cmdSwar7", "sa", " sa", 15},  {"cmdSwar8", "ri", " ri", 15},
        {"cmdSwar9", "ga", " ga", 15},  {"cmdSwar10", "ma", " ma", 15},
        {"cmdSwar11", "pa", " pa", 15}, {"cmdSwar12", "da", " da", 15},
        {"cmdSwar13", "ni", " ni", 15}, {"cmdSwar14", "Sa", " Sa", 15},
        {"cmdSwar15", "Ri", " Ri", 15}, {"cmdSwar16", "Ga", " Ga", 15},
        {"cmdSwar17", "Ma", " Ma", 15}, {"cmdSwar18", "Pa", " Pa", 15},
        {"cmdSymb0", "-", "-", 15},     {"cmdSymb1", "(", "(", 15},
        {"cmdSymb2", ")", ")", 15},     {"cmdSymb3", "/", "/", 15},
        {"cmdSymb4", "\\", "\\", 15},   {"cmdSymb5", "<", "<", 15},
        {"cmdSymb6", ">", ">", 15},     {"cmdSymb7", "*", "*", 15},
        {"cmdSymb8", "|", "|", 15},     {"cmdSymb9", "[", "[", 15},
        {"cmdSymb10", "]", "]", 15},    {"imgDur0", "", ";", 16},
        {"imgDur1", "", ",", 16},       {"imgDur2", "", ".", 16},
    };
    for (const Case& c : cases) {
        QWidget* button = window->findChild<QWidget*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        // Only a QPushButton has its caption compared; for a widget of another type the cast gives
        // null and the check is skipped.
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            EXPECT_EQ(push->text(), QString::fromLatin1(c.caption)) << c.button;
        }
        // The cursor goes to offset 2, between "pa" and the CR LF, so the typed text has to land
        // at the end of the first line.
        setEditor("pa\r\nda", 2, 0);
        // Cleared in each round, so that a topic left by the previous button cannot satisfy the
        // check.
        tools->setHelpTopic(0);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(window->editor().text(), "pa" + c.typed + "\r\nda") << c.button;
        // The cursor ends up behind the typed text: " sa" moves it from 2 to 5, and "-" from 2 to
        // 3.
        EXPECT_EQ(window->editor().selectionStart(), 2 + static_cast<int>(c.typed.size()))
            << c.button;
        EXPECT_EQ(window->editor().selectionLength(), 0) << c.button;
        EXPECT_EQ(tools->helpTopic(), c.topic) << c.button;
    }
}

TEST_F(TypingButtons, SaAfterPaAtTheEndOfTheText) {
    window->show();
    // focusWidget() reports a widget only while one of the application's windows is active.
    QApplication::setActiveWindow(window.get());
    setEditor("pa", 2, 0);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdSwar7")), Qt::LeftButton);
    EXPECT_EQ(txtComp->toPlainText(), QStringLiteral("pa sa"));
    EXPECT_EQ(txtComp->textCursor().position(), 5);
    // The focus has to be in the text box after the click, so that the writer can go on typing.
    EXPECT_EQ(QApplication::focusWidget(), txtComp);
}

} // namespace
} // namespace melodra::edittools::view
