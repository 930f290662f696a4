#include "melodra/edittools/view/frmfind.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace melodra::edittools::view {
namespace {

// Uses EXPECT_NE because the ASSERT macros of GoogleTest can't be used in a function that returns
// a value. The name in the output tells which widget is missing.
template <typename T> T* child(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(FindDialog, ShowsTheSharedSettingsAndChangesThem) {
    FindSettings settings{"sa ri", false};
    FindDialog dialog(nullptr, settings);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find"));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(child<QLabel>(&dialog, "lblFindWhat")->text(), QStringLiteral("Find What"));
    auto* box = child<QLineEdit>(&dialog, "txtFind");
    EXPECT_EQ(box->text(), QStringLiteral("sa ri"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("sa ri"));
    auto* matchCase = child<QCheckBox>(&dialog, "chkMatchCase");
    EXPECT_EQ(matchCase->text(), QStringLiteral("Match Case"));
    EXPECT_FALSE(matchCase->isChecked());
    auto* ok = child<QPushButton>(&dialog, "cmdOK");
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(child<QPushButton>(&dialog, "cmdCancel")->text(), QStringLiteral("&Cancel"));

    QTest::mouseClick(matchCase, Qt::LeftButton, {}, indicator(matchCase));
    EXPECT_TRUE(settings.findMatchCase); // at once, before OK
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(box->hasFocus());

    box->setText(QStringLiteral("ga"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(settings.findText, "ga");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(FindDialog, CancelAndEscapeEmptyTheSearchText) {
    for (bool escape : {false, true}) {
        FindSettings settings{"sa", true};
        FindDialog dialog(nullptr, settings);
        dialog.show();
        if (escape) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            QTest::mouseClick(child<QPushButton>(&dialog, "cmdCancel"), Qt::LeftButton);
        }
        EXPECT_EQ(settings.findText, "");
        EXPECT_TRUE(settings.findMatchCase);
    }
}

// Runs answer on the modal dialog once it is open.
void whenModal(std::function<void(QWidget*)> answer) {
    // A timer of 0 ms fires when an event loop next runs, which is the dialog's own loop once it
    // is open. The answer has to close the dialog, or the triggering call would not return. The
    // callable is moved into the lambda because the parameter is gone by then.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        answer(modal);
    });
}

using EditFind = WindowFixture;

TEST_F(EditFind, FindOpensTheDialogAndSelectsTheMatch) {
    setEditor("pa sa\r\nri Ga", 0, 0);
    whenModal([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("txtFind"))->setText(QStringLiteral("ga"));
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    trigger("mnuFind");
    EXPECT_EQ(window->editor().selectionStart(), 10);
    EXPECT_EQ(window->editor().selectionLength(), 2);
    EXPECT_EQ(txtComp->textCursor().selectedText(), QStringLiteral("Ga"));
    EXPECT_EQ(tools->findSettings().findText, "ga");

    whenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("txtFind"))->selectedText(),
                  QStringLiteral("ga"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    trigger("mnuFind");
    EXPECT_EQ(tools->findSettings().findText, "");
    EXPECT_EQ(txtComp->textCursor().selectedText(), QStringLiteral("Ga"));
    EXPECT_TRUE(messages->entries.empty());
}

} // namespace
} // namespace melodra::edittools::view
