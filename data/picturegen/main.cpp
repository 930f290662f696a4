// Draws the button and toolbar pictures into the program folder, each also at twice its size
// ("@2x") for high-density screens. With --sheet it writes one enlarged page of all of them.
// Usage: picturegen <folder> | picturegen --sheet <file.png>

#include "contactsheet.h"
#include "pictures.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>

using namespace melodra::data;

int main(int argc, char** argv) {
    bool sheet = argc == 3 && std::strcmp(argv[1], "--sheet") == 0;
    if (argc != 2 && !sheet) {
        std::fprintf(stderr, "usage: picturegen <folder> | picturegen --sheet <file.png>\n");
        return 2;
    }
    // Fonts need a GUI application; the build has no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    std::vector<Picture> pictures = buttonPictures();
    for (Picture& picture : toolbarPictures()) {
        pictures.push_back(std::move(picture));
    }
    if (sheet) {
        return contactSheet(pictures).save(argv[2]) ? 0 : 1;
    }
    QString folder = QString::fromLocal8Bit(argv[1]) + "/";
    for (const Picture& picture : pictures) {
        for (int scale : {1, 2}) {
            if (!render(picture, scale).save(folder + fileAtScale(picture, scale), "BMP")) {
                std::fprintf(stderr, "picturegen: cannot write into %s\n", argv[1]);
                return 1;
            }
        }
    }
    return 0;
}
