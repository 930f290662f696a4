#include "melodra/common/messages.h"
#include "melodra/workspace/view/mainwindow.h"
#include "melodra/workspace/view/plaintexteditor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using melodra::workspace::view::MainWindow;
using melodra::workspace::view::PlainTextEditor;
using melodra::workspace::view::StartOptions;

class SilentMessages : public melodra::Messages {
  public:
    void show(const std::string& text, const std::optional<std::string>&) override { last = text; }
    std::string last;
    melodra::Answer ask(const std::string&, melodra::Buttons,
                        const std::optional<std::string>&) override {
        return melodra::Answer::No;
    }
    using Messages::show;
};

// A notation file of one line of the given length: the header, then no line end and no blank.
fs::path oneLineFile(std::size_t bytes) {
    const std::string header = "999999 0 0221022 032 04 04 04 \"12221212\" ";
    fs::path path = fs::temp_directory_path() / ("melodra-bench-line-" + std::to_string(bytes));
    std::ofstream(path, std::ios::binary) << header << std::string(bytes - header.size(), 's');
    return path;
}

struct Window {
    Window() : window(&messages) {
        StartOptions options;
        options.appFolder = fs::read_symlink("/proc/self/exe").parent_path().string() + "/";
        options.startFolder = fs::current_path().string();
        window.start(options);
        editor = window.findChild<QPlainTextEdit*>(QStringLiteral("txtComp"));
    }
    // What the user waits for: the text laid out and drawn.
    void draw() {
        editor->viewport()->repaint();
        QApplication::processEvents();
    }
    SilentMessages messages;
    MainWindow window;
    QPlainTextEdit* editor = nullptr;
};

// File > Open of a one-line file, until the editor has drawn it (a line over the editor's limit
// is refused, and the time is that of the refusal).
void BM_OpenOneLineFile(benchmark::State& state) {
    fs::path file = oneLineFile(static_cast<std::size_t>(state.range(0)));
    Window w;
    for (auto _ : state) {
        bool loaded = w.window.workspace().notationFile.openFromDialog(file.string(), true);
        w.draw();
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["loaded_bytes"] = static_cast<double>(w.editor->toPlainText().size());
    state.SetLabel(w.messages.last.substr(0, 60));
    fs::remove(file);
}
BENCHMARK(BM_OpenOneLineFile)->Arg(65536)->Arg(2 << 20)->Unit(benchmark::kMillisecond);

// One key typed into the one line, until the editor has drawn it.
void BM_KeyInOneLine(benchmark::State& state) {
    fs::path file = oneLineFile(static_cast<std::size_t>(state.range(0)));
    Window w;
    w.window.workspace().notationFile.openFromDialog(file.string(), true);
    w.editor->setFocus();
    w.draw();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
        QApplication::sendEvent(w.editor, &press);
        w.draw();
    }
    fs::remove(file);
}
BENCHMARK(BM_KeyInOneLine)->Arg(65536)->Unit(benchmark::kMillisecond);

// The gamakam viewer's text box showing a one-line page of the longest line its loader takes.
void BM_ViewerShowsOneLinePage(benchmark::State& state) {
    std::string page(static_cast<std::size_t>(state.range(0)), 'g');
    QPlainTextEdit box;
    box.resize(425, 600);
    box.setReadOnly(true);
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.show();
    PlainTextEditor adapter(&box);
    for (auto _ : state) {
        adapter.setText(page);
        box.viewport()->repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ViewerShowsOneLinePage)->Arg(65536)->Unit(benchmark::kMillisecond);

} // namespace
