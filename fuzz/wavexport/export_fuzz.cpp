// Save Wav end to end, as mdr2wav runs it: a settings text and a notation text in, a whole WAV
// file or a refusal out. The input is the settings file's text, a NUL byte, then the notation
// (a file's header and body, as on disk). Sound files and libtonegen.so come from the
// program folder, the fuzzer's own folder.
#include "melodra/wavexport/libraryengine.h"
#include "melodra/workspace/headless.h"
#include "melodra/workspace/settingsfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace melodra;

fs::path programFolder;
fs::path outputFolder;

std::uint32_t le32(const std::string& b, size_t at) {
    auto byte = [&](size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i]));
    };
    return byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
}

// A written file must be a whole RIFF file whose sizes match its length.
void checkWritten(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string wav{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0 || le32(wav, 4) != wav.size() - 8 ||
        le32(wav, 40) != wav.size() - 44) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    programFolder = fs::read_symlink("/proc/self/exe").parent_path();
    fs::current_path(programFolder);
    outputFolder = fs::temp_directory_path() / ("melodra_export_fuzz_" + std::to_string(getpid()));
    fs::create_directories(outputFolder);
    std::atexit([] {
        std::error_code error;
        fs::remove_all(outputFolder, error);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string input(reinterpret_cast<const char*>(bytes), size);
    size_t split = input.find('\0');
    std::string settings = split == std::string::npos ? std::string() : input.substr(0, split);
    std::string notation = split == std::string::npos ? input : input.substr(split + 1);
    const fs::path notationFile = outputFolder / "in.mdr";
    const fs::path output = outputFolder / "out.wav";
    std::ofstream(notationFile, std::ios::binary) << notation;

    workspace::SilentMessages messages;
    auto headless = std::make_unique<workspace::HeadlessWorkspace>(messages);
    workspace::Workspace& w = headless->workspace;
    w.applySettings(workspace::readSettingsText(settings, workspace::EchoSliderValues{}));
    static wavexport::LibraryEngine engine(programFolder.string(), messages);
    if (w.notationFile.openCommandLine(notationFile.string()) && w.checkWavExport()) {
        wavexport::ExportOutcome outcome = w.exportWav(output.string(), engine);
        if (outcome != wavexport::ExportOutcome::Failed) {
            checkWritten(output);
        }
    }
    // Nothing but the input and the output may be left in the folder.
    for (const auto& entry : fs::directory_iterator(outputFolder)) {
        if (entry.path() != notationFile && entry.path() != output) {
            std::abort();
        }
    }
    fs::remove(output);
    return 0;
}
