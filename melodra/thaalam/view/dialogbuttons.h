#pragma once

class QDialog;
class QDialogButtonBox;

namespace melodra::thaalam::view {

// The thaalam dialogs' "&OK" (the default, object name "cmdOK") and "&Cancel" ("cmdCancel")
// buttons, which accept and reject DIALOG.
QDialogButtonBox* okCancelButtons(QDialog* dialog);

} // namespace melodra::thaalam::view
