/*
 * Times the main window from its constructor until its first pending events are handled, then
 * reports the resident memory of the process. The benchmark first writes a piece of 200 lines to
 * the temporary folder; each pass opens a new window on that same file, which is removed at the
 * end. The main function creates the QApplication before running the benchmarks, because Qt
 * widgets cannot exist without one.
 */
#include "melodra/common/messages.h"
#include "melodra/workspace/view/mainwindow.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using melodra::workspace::view::MainWindow;
using melodra::workspace::view::StartOptions;

// Messages nobody reads; a start-up with all its files shows none.
class SilentMessages : public melodra::Messages {
  public:
    void show(const std::string&, const std::optional<std::string>&) override {}
    melodra::Answer ask(const std::string&, melodra::Buttons,
                        const std::optional<std::string>&) override {
        return melodra::Answer::No;
    }
    using Messages::show;
};

// Returns 0 when the status file cannot be read or has no such line.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        // Skips the rest of the line, so that the next word read is again a key and not a value.
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

// From the window's creation to a ready window whose editor has the focus, in the program
// folder with a settings file and the piece named on the command line.
void BM_StartToReadyWindow(benchmark::State& state) {
    fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
    fs::path piece = fs::temp_directory_path() / "melodra-bench-start.mdr";
    {
        // The inner scope closes the stream, so the whole piece is on disk before a window opens
        // it.
        std::ofstream out(piece, std::ios::binary);
        out << "999999 0 0221022 032 04 04 04 \"12221212\" ";
        for (int i = 0; i < 200; ++i) {
            out << "sa ri ga ma pa da ni Sa | Sa ni da pa ma ga ri sa ||\r\n";
        }
    }
    StartOptions options;
    options.appFolder = programFolder.string() + "/";
    options.startFolder = fs::current_path().string();
    options.commandLine = piece.string();
    SilentMessages messages;
    for (auto _ : state) {
        MainWindow window(&messages);
        window.start(options);
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.focusWidget());
        state.PauseTiming();
        // The window lives on the stack, so Qt must not delete it on closing.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.hide();
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = static_cast<double>(residentKilobytes()) / 1024;
    fs::remove(piece);
}
BENCHMARK(BM_StartToReadyWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The platform must be set before the QApplication is made, which reads it. A value already in
    // the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
