#include "melodra/edittools/view/undoableeditor.h"
#include "window_fixture.h"

#include <QPushButton>
#include <QTest>

namespace melodra::edittools::view {
namespace {

using UndoableEdits = WindowFixture;

TEST_F(UndoableEdits, NewTextGoesInAsOneEditThatUndoTakesBack) {
    struct Case {
        std::string before;
        std::string after;
    };
    // The pairs cover insertions, deletions, empty texts and changes that touch a CR LF. From "sa
    // ri\r\nga" to "sa rga", for example, the removed part "i\r\n" runs across the line end.
    const std::vector<Case> cases = {
        {"pa da", "pa sa da"},
        {"sa ri\r\nga", "sa ri\r\nma\r\nga"},
        {"sa ri\r\nga", "sa rga"},
        {"sa\r\nri", "sa\r\n\r\nri"},
        {"sa\r\n", "sa\r\nri\r\n"},
        {"\r\nsa", "\r\n\r\nsa"},
        {"", "sa"},
        {"sa ri", ""},
        {"@sa@ [ri]", "\r\n[Alt 1]\r\n#sa# \r\n[Alt 2]\r\n #ri#\r\n[Rest]\r\n"},
    };
    UndoableEditor editor(window->editor(), txtComp);
    for (const Case& c : cases) {
        window->editor().setText(c.before);
        editor.setText(c.after);
        EXPECT_EQ(window->editor().text(), c.after) << c.before;
        // A single undo has to bring back the whole earlier text. A replacement recorded as two
        // steps, a removal and an insertion, would stop halfway here.
        txtComp->undo();
        EXPECT_EQ(window->editor().text(), c.before) << c.before << " -> " << c.after;
    }
}

TEST_F(UndoableEdits, UndoTakesBackATypingButtonAndKeepsWhatWasTypedBefore) {
    txtComp->setFocus();
    QTest::keyClicks(txtComp, QStringLiteral("pa"));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdSwar7")), Qt::LeftButton);
    EXPECT_EQ(txtComp->toPlainText(), QStringLiteral("pa sa"));
    trigger("mnuUndo");
    EXPECT_EQ(txtComp->toPlainText(), QStringLiteral("pa"));
    EXPECT_TRUE(messages->entries.empty());
}

} // namespace
} // namespace melodra::edittools::view
