/*
 * Carries out a ChooserRequest with a QFileDialog. choose finds the owner widget, lets
 * configureDialog translate the request, runs the dialog and encodes the selected path back to
 * file-system bytes. ownerHandle makes the number that ownerWindow later resolves to a widget.
 */
#include "qtfilechooser.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QWidget>

namespace melodra {

namespace {

QString decoded(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

QWidget* ownerWindow(std::uintptr_t handle) {
    // A handle that matches no widget of this process gives null, and the active window then
    // serves as owner.
    QWidget* owner = handle != 0 ? QWidget::find(static_cast<WId>(handle)) : nullptr;
    return owner != nullptr ? owner : QApplication::activeWindow();
}

} // namespace

QStringList nameFilters(const std::vector<FileType>& fileTypes) {
    QStringList filters;
    for (const FileType& type : fileTypes) {
        // Qt separates patterns by spaces, so "*.a;*.b" becomes "*.a *.b".
        QString patterns = decoded(type.patterns).replace(';', ' ').simplified();
        QString description = decoded(type.description).trimmed();
        // A description that already shows its patterns, "Gamakam Data files (*.gkd)", keeps
        // them once.
        QString shown = "(" + patterns + ")";
        filters << (description.endsWith(shown) ? description : description + " " + shown);
    }
    return filters;
}

void configureDialog(QFileDialog& dialog, const ChooserRequest& request) {
    bool save = request.kind == DialogKind::Save;
    dialog.setWindowTitle(decoded(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    bool mustExist = !save && (request.flags & dialogflags::kFileMustExist) != 0;
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so the option is switched on unless a Save request
    // carries kConfirmReplace.
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     !save || (request.flags & dialogflags::kConfirmReplace) == 0);
    QStringList filters = nameFilters(request.fileTypes);
    dialog.setNameFilters(filters);
    // The index counts from 1; one outside the list leaves Qt's own selection.
    if (request.fileTypeIndex >= 1 && request.fileTypeIndex <= filters.size()) {
        dialog.selectNameFilter(filters[request.fileTypeIndex - 1]);
    }
    if (!request.initialFolder.empty()) {
        dialog.setDirectory(decoded(request.initialFolder));
    }
    // Follows setDirectory, so that a bare name is taken within the initial folder.
    dialog.selectFile(decoded(request.fileName));
    dialog.setDefaultSuffix(save ? decoded(request.defaultExtension) : QString());
}

// On cancel the reply keeps its defaults: not chosen, error code 0.
ChooserReply QtFileChooser::choose(const ChooserRequest& request) {
    QFileDialog dialog(ownerWindow(request.owner));
    configureDialog(dialog, request);
    ChooserReply reply;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        reply.chosen = true;
        reply.path = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    }
    return reply;
}

// Uses the top-level window, even when given a child widget; null gives 0, meaning no owner.
std::uintptr_t ownerHandle(QWidget* window) {
    return window != nullptr ? static_cast<std::uintptr_t>(window->window()->winId()) : 0;
}

} // namespace melodra
