// ornalint: checks gamakam data files, in its window or, with --check, from a terminal.

#include "commandline.h"
#include "filedialog/view/qtfilechooser.h"
#include "melodra/common/view/boxmessages.h"
#include "view/frmornalint.h"

#include <QApplication>
#include <iostream>

using namespace melodra;
using namespace melodra::ornalint;

int main(int argc, char** argv) {
    if (auto status = runCommandLine({argv + 1, argv + argc}, std::cout, std::cerr)) {
        return *status;
    }
    QApplication app(argc, argv);
    QtFileChooser chooser;
    BoxMessages messages(nullptr, "ornalint");
    CheckerWindow window(chooser, messages);
    window.show();
    return QApplication::exec();
}
