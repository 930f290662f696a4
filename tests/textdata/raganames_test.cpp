#include "melodra/scale/melam.h"
#include "melodra/scale/melamlists.h"
#include "melodra/scale/view/melamselectionwidgets.h"
#include "support/fake_messages.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace melodra::scale::view {
namespace {

// The shipped raga list in the window, opened from the program folder as the menu opens it.
struct RagaListWindow {
    RagaListWindow() {
        host.resize(1150, 740);
        editor = new QPlainTextEdit(&host);
        editor->setGeometry(7, 67, 1120, 600);
        status = new QLabel(" Melam  29", &host);
        widgets = std::make_unique<MelamSelectionWidgets>(MelamSelectionHost{
            host, *editor, status, nullptr, melam, messages, [] {}, [] { return "./"; }});
        widgets->connectMenu(&listEntry, &ragaEntry, &notesEntry);
        host.show();
        ragaEntry.trigger();
    }

    QWidget host;
    QPlainTextEdit* editor;
    QLabel* status;
    MelamState melam;
    melodra::testing::FakeMessages messages;
    QAction listEntry, ragaEntry, notesEntry;
    std::unique_ptr<MelamSelectionWidgets> widgets;
};

QString itemName(const QListWidgetItem* item) {
    return item == nullptr ? QString() : item->text().left(24).trimmed();
}

// Typing the first letters of a raga's common name in the list brings it up: the list jumps to
// the first name so begun and the raga is among the names that follow; Enter chooses its melam.
TEST(ShippedRagaList, TypingTheNameUsersKnowFindsTheRagaAndItsMelam) {
    const struct {
        const char* typed;
        const char* raga;
        int melam;
    } cases[] = {
        {"Sank", "Sankarabharanam", 29},
        {"Tod", "Todi", 8},
        {"Kaly", "Kalyani", 65},
        {"Pant", "Pantuvarali", 51},
        {"Reva", "Revathi", 2},
        {"Siva", "Sivaranjani", 22},
        {"Des", "Desh", 28},
        {"Thod", "Thodi", 8},
        {"Keerava", "Keeravani", 21},
        {"Anandab", "Anandabhairavi", 22},
        {"Mayaa", "Mayaamaalavagowla", 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RagaListWindow window;
        ChoiceList& list = window.widgets->ragaList();
        ASSERT_TRUE(list.isVisible());
        QTest::keyClicks(&list, c.typed);
        ASSERT_TRUE(itemName(list.currentItem()).startsWith(c.typed)) << "nothing so begun";
        while (itemName(list.currentItem()) != c.raga &&
               itemName(list.item(list.currentRow() + 1)).startsWith(c.typed)) {
            QTest::keyClick(&list, Qt::Key_Down);
        }
        ASSERT_EQ(itemName(list.currentItem()).toStdString(), c.raga);
        QTest::keyClick(&list, Qt::Key_Return);
        EXPECT_EQ(window.status->text().toStdString(), " Melam  " + std::to_string(c.melam));
        EXPECT_FALSE(list.isVisible());
    }
}

// A melakarta has one spelling, the melam list's, in both lists.
TEST(ShippedRagaList, SpellsEveryMelakartaAsTheMelamListDoes) {
    const RagaNames shipped = readRagaNames(kRagaNamesFile);
    ASSERT_FALSE(shipped.error);
    const std::vector<std::string>* items = &shipped.items;
    const auto names = melamNames();
    for (int melam = 1; melam <= 72; ++melam) {
        const std::string name =
            names[melam - 1].substr(0, names[melam - 1].find_last_not_of(' ') + 1);
        char number[3];
        std::snprintf(number, sizeof number, "%2d", melam);
        const std::string line = name + std::string(24 - name.size(), ' ') + number;
        EXPECT_TRUE(std::find(items->begin(), items->end(), line) != items->end()) << line;
    }
}

} // namespace
} // namespace melodra::scale::view
