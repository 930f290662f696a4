#pragma once

#include "filedialog/filechooser.h"

#include <QStringList>
#include <cstdint>
#include <vector>

class QFileDialog;
class QWidget;

namespace melodra {

// The desktop's Open and Save dialogs (QFileDialog), modal to the owner window.
class QtFileChooser : public FileChooser {
  public:
    ChooserReply choose(const ChooserRequest& request) override;
};

// Sets a dialog up as the request asks, without showing it.
void configureDialog(QFileDialog& dialog, const ChooserRequest& request);

// The dialog's file types as Qt writes them: "Melodra Files (*.mdr)".
QStringList nameFilters(const std::vector<FileType>& fileTypes);

// The handle that stands for a window as a dialog's owner.
std::uintptr_t ownerHandle(QWidget* window);

} // namespace melodra
