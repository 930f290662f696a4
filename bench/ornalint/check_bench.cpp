// Time of one check of a 10 MB gamakam data file, as ornalint --check runs it, with the
// resident memory it needed.
#include "ornalint/gkdcheck.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace melodra::ornalint;

constexpr std::size_t kFileBytes = std::size_t{10} << 20;

// Entries of one to four strings in the shapes the generated tables use; one line in 40 holds
// a fault, and every 200th line is a heading without strings.
std::string gkdFile() {
    const std::string shapes[] = {
        "#sa#ri",
        "#(sa ri)#ga",
        "#((ga ma pa da))#(sa ri)",
        "#J#saa ri",
        "#(da ni)#pa#(ma ga)",
        "#[ri ga] ma#(Sa ni)",
        "#(pa,)#(dA nI)",
        "#(((sa ri ga ma pa da ni Sa)))#,",
    };
    const std::string faults[] = {"#saa#ri", "#(sa#ri", "#)sa(#ri", "#sa ri#ga"};
    std::string text;
    text.reserve(kFileBytes + 100);
    for (long i = 0; text.size() < kFileBytes; ++i) {
        text += "entry" + std::to_string(i);
        if (i % 200 == 0) {
            text += " heading";
        } else if (i % 40 == 0) {
            text += faults[(i / 40) % 4];
        } else {
            text += shapes[i % 8];
        }
        text += "\r\n";
    }
    return text;
}

class NullPrintArea : public PrintArea {
  public:
    void clear() override {}
    void print(const std::string&) override {}
};

void BM_CheckTenMegabytes(benchmark::State& state) {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("bench-ornalint-" + std::to_string(::getpid()) + ".gkd");
    std::ofstream(path, std::ios::binary) << gkdFile();
    std::size_t errors = 0;
    for (auto _ : state) {
        NullPrintArea printArea;
        CheckResult result = checkFile(path.string(), printArea);
        errors = result.errors.size();
        benchmark::DoNotOptimize(result);
    }
    std::filesystem::remove(path);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["errors"] = static_cast<double>(errors);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_CheckTenMegabytes)->Unit(benchmark::kMillisecond);

} // namespace
