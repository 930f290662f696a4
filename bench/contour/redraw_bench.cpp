// From an edit of a full-size text (28000 bytes, the most a play takes) to the redrawn pitch
// contour, in the window as the user has it.
#include "melodra/contour/view/contourwiring.h"
#include "melodra/workspace/headless.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/menunames.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace melodra;

// Lines of gamakam phrases, bars and speed brackets under their lyrics, up to 28000 bytes.
std::string fullText() {
    const std::string lines[] = {
        "/ga,, ma/pa - da\\pa ma ga< ri, | (ga ma ga ma) (ri ga ri ga) sa; ||\r\n",
        "sa ri ga ma | pa da ni Sa || ((Sa ni da pa ma ga ri sa)) pa, ; |\r\n",
        "$ ri<ga ri> (ga ma pa ma) ga ri sa, | da\\\\pa ma; - ga/ma pa |\r\n",
    };
    const std::string lyrics = "[ni - nnu - ko - ri - yu - nna - di - ra]\r\n";
    std::string text;
    for (std::size_t k = 0; text.size() < 28000; ++k) {
        text += lines[k % 3] + lyrics;
    }
    text.resize(28000);
    return text;
}

struct Window {
    Window() : window(&messages) {
        part = &contour::view::attachContour(window);
        workspace::view::StartOptions options;
        fs::path folder = fs::temp_directory_path() / "melodra_contour_bench";
        fs::create_directories(folder);
        options.appFolder = (folder / "").string();
        // The start-up goes on only with the beat-sound file in the program folder.
        std::ofstream(folder / "talsnd10.wav") << "RIFF";
        options.startFolder = folder.string();
        window.start(options);
        window.resize(1150, 740);
        window.show();
        window.findChild<QAction*>(workspace::view::menu::kShowContour)->setChecked(true);
        window.editor().setText(fullText());
        QApplication::processEvents();
    }
    workspace::SilentMessages messages;
    workspace::view::MainWindow window;
    contour::view::ContourPart* part = nullptr;
};

// One edit: a note and a bar typed at the cursor, or taken away again, so that the text keeps
// its length and compiles.
void edit(QPlainTextEdit* editor, bool& typed) {
    if (typed) {
        QTextCursor cursor = editor->textCursor();
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 5);
        cursor.removeSelectedText();
    } else {
        editor->insertPlainText(QStringLiteral("sa | "));
    }
    typed = !typed;
}

// The work after typing comes to rest: compile, contour and the view painted.
void BM_RedrawAfterTyping(benchmark::State& state) {
    Window w;
    QPlainTextEdit* editor = w.window.controls().txtComp;
    bool typed = false;
    for (auto _ : state) {
        edit(editor, typed);
        w.part->refresh();
        w.part->view().viewport()->repaint();
    }
    state.counters["segments"] =
        static_cast<double>(w.part->view().picture().contour.segments.size());
}
BENCHMARK(BM_RedrawAfterTyping)->Unit(benchmark::kMillisecond);

// The whole way, as the user waits for it: a key typed, the pause after typing, the redraw.
void BM_EditToRedraw(benchmark::State& state) {
    Window w;
    QPlainTextEdit* editor = w.window.controls().txtComp;
    bool typed = false;
    for (auto _ : state) {
        std::int64_t before = w.part->view().picture().contour.length;
        edit(editor, typed);
        QElapsedTimer waited;
        waited.start();
        while (w.part->view().picture().contour.length == before && waited.elapsed() < 1000) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        }
        w.part->view().viewport()->repaint();
    }
}
BENCHMARK(BM_EditToRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
