/*
 * Checks how a ChooserRequest is carried over to a QFileDialog. configureDialog sets up a dialog
 * that is never shown, and the tests read its properties back, so no one has to pick a file.
 */
#include "filedialog/view/qtfilechooser.h"

#include <QDir>
#include <QFileDialog>
#include <gtest/gtest.h>

namespace melodra {
namespace {

ChooserRequest gkdOpen() {
    ChooserRequest request;
    request.kind = DialogKind::Open;
    request.title = "Open a File";
    // These descriptions already carry their pattern in brackets, and the dialog's filters have to
    // show it once, not twice. "Melodra Files" in the Save test has none and gets " (*.mdr)"
    // added.
    request.fileTypes = {{"Gamakam Data files (*.gkd)", "*.gkd"}, {"All Files (*.*)", "*.*"}};
    request.flags = dialogflags::kFileMustExist;
    request.initialFolder = QDir::tempPath().toStdString();
    return request;
}

TEST(QtFileChooser, OpenDialogAsksForAnExistingFile) {
    QFileDialog dialog;
    configureDialog(dialog, gkdOpen());
    EXPECT_EQ(dialog.windowTitle(), "Open a File");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Gamakam Data files (*.gkd)", "All Files (*.*)"}));
    EXPECT_EQ(dialog.selectedNameFilter(), "Gamakam Data files (*.gkd)");
    // Both sides go through QDir, so that a difference in spelling, such as a slash at the end,
    // does not matter.
    EXPECT_EQ(dialog.directory().absolutePath(), QDir(QDir::tempPath()).absolutePath());
}

TEST(QtFileChooser, SaveDialogAsksBeforeReplacingOnlyWhenFlagged) {
    ChooserRequest request;
    request.kind = DialogKind::Save;
    request.title = "Save File As";
    request.fileTypes = {{"Melodra Files", "*.mdr"}, {"All files", "*.*"}};
    request.defaultExtension = "mdr";
    // The two values differ only in the bit 2, kConfirmReplace. Qt's option is the negative of it,
    // so DontConfirmOverwrite is expected for 2048 alone.
    for (std::int32_t flags : {2050, 2048}) {
        request.flags = flags;
        QFileDialog dialog;
        configureDialog(dialog, request);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.testOption(QFileDialog::DontConfirmOverwrite), flags == 2048);
        EXPECT_EQ(dialog.defaultSuffix(), "mdr");
        EXPECT_EQ(dialog.nameFilters(), (QStringList{"Melodra Files (*.mdr)", "All files (*.*)"}));
    }
}

TEST(QtFileChooser, SeveralPatternsOfOneType) {
    // Qt separates the patterns of one filter with spaces, so the semicolon has to be replaced.
    EXPECT_EQ(nameFilters({{"Notation", "*.mdr;*.txt"}}), QStringList{"Notation (*.mdr *.txt)"});
}

} // namespace
} // namespace melodra
