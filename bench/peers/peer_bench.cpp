// mdr2wav against Csound on the same 300-second melody (bench300.mdr and bench.csd: 1200 notes
// with glides, a drone, at 11025 samples per second), and mdr2wav on the same notes cut into
// 600 blocks against 75. Whole processes are timed in pairs, one of each in turn, so that what
// else the machine does falls on both alike; the figure is the ratio of their medians. The
// outputs go to a folder on the build machine's disk and to one in memory (tmpfs).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kPairs = 21;
constexpr long kTmpfsMagic = 0x01021994;

const fs::path kInputs = MELODRA_PEER_INPUTS;

// The wall time of one run of the program in seconds, or a negative value when it fails.
double timedRun(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int spawned = posix_spawnp(&child, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        return -1.0;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1.0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    std::size_t from = 0;
    while (from <= folders.size()) {
        std::size_t to = std::min(folders.find(':', from), folders.size());
        fs::path candidate = fs::path(folders.substr(from, to - from)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        from = to + 1;
    }
    return false;
}

std::string mdr2wavPath() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / "mdr2wav").string();
}

std::vector<std::string> mdr2wav(const std::string& input, const fs::path& output) {
    return {mdr2wavPath(),  "--thaalam", "auto", "--echo", "on", (kInputs / input).string(),
            output.string()};
}

std::vector<std::string> csound(const fs::path& output) {
    return {"csound", "-o", output.string(), (kInputs / "bench.csd").string()};
}

bool inMemory(const fs::path& folder) {
    struct statfs kind {};
    return ::statfs(folder.c_str(), &kind) == 0 && kind.f_type == kTmpfsMagic;
}

// The folder the outputs go to: beside the program (on the build machine's disk), or in
// /dev/shm (tmpfs); empty with the reason in why when it is not what it should be.
fs::path outputFolder(bool memory, std::string& why) {
    fs::path folder = memory ? fs::path("/dev/shm")
                             : fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    folder /= "melodra_peer_bench_" + std::to_string(::getpid());
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        why = "cannot make " + folder.string() + ": " + error.message();
        return {};
    }
    if (inMemory(folder) != memory) {
        why = folder.string() + (memory ? " is not in tmpfs" : " is in tmpfs, not on a disk");
        fs::remove_all(folder, error);
        return {};
    }
    return folder;
}

// Two commands to time against each other, and the names their counters take.
struct Pair {
    std::vector<std::string> first;
    std::vector<std::string> second;
    std::string firstName;
    std::string secondName;
};

// Times the pair's commands in turn, kPairs times, with their outputs in the folder that
// range(0) names (0: on the disk, 1: in tmpfs); reports both medians and their ratio. Each
// command runs once untimed first, so that both find their files cached and an output to
// replace, and the pairs alternate which command goes first, so that what one run leaves
// behind for the next (a file's pages still being freed, a cooler cache) falls on both alike.
void comparePairs(benchmark::State& state, Pair (*commands)(const fs::path& folder)) {
    bool memory = state.range(0) == 1;
    std::string why;
    fs::path folder = outputFolder(memory, why);
    if (folder.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    state.SetLabel(memory ? "tmpfs" : "disk");
    Pair pair = commands(folder);
    std::vector<double> firstTimes;
    std::vector<double> secondTimes;
    for (auto _ : state) {
        if (timedRun(pair.first) < 0 || timedRun(pair.second) < 0) {
            state.SkipWithError("a first, untimed run failed");
            break;
        }
        for (int k = 0; k < kPairs && !state.error_occurred(); ++k) {
            double a = 0.0;
            double b = 0.0;
            if (k % 2 == 0) {
                a = timedRun(pair.first);
                b = timedRun(pair.second);
            } else {
                b = timedRun(pair.second);
                a = timedRun(pair.first);
            }
            if (a < 0 || b < 0) {
                std::string failed = a < 0 ? pair.first.front() : pair.second.front();
                state.SkipWithError((failed + " failed").c_str());
                break;
            }
            firstTimes.push_back(a);
            secondTimes.push_back(b);
        }
        if (!firstTimes.empty()) {
            state.SetIterationTime(median(firstTimes));
        }
    }
    std::error_code error;
    fs::remove_all(folder, error);
    if (firstTimes.empty()) {
        return;
    }
    double firstMedian = median(firstTimes);
    double secondMedian = median(secondTimes);
    state.counters[pair.firstName + "_ms"] = 1000 * firstMedian;
    state.counters[pair.secondName + "_ms"] = 1000 * secondMedian;
    state.counters["ratio"] = firstMedian / secondMedian;
    state.counters["pairs"] = static_cast<double>(firstTimes.size());
}

// mdr2wav's time over Csound's.
void BM_Mdr2wavOverCsound(benchmark::State& state) {
    if (!onPath("csound")) {
        state.SkipWithError("csound is not installed (scripts/setup installs it): no comparison");
        return;
    }
    comparePairs(state, [](const fs::path& folder) {
        return Pair{mdr2wav("bench300.mdr", folder / "melodra.wav"), csound(folder / "csound.wav"),
                    "mdr2wav", "csound"};
    });
}

// The same notes in 600 blocks over 75 blocks: what the blocks cost beyond their samples.
void BM_600BlocksOver75(benchmark::State& state) {
    comparePairs(state, [](const fs::path& folder) {
        return Pair{mdr2wav("bench300_bar2.mdr", folder / "600.wav"),
                    mdr2wav("bench300.mdr", folder / "75.wav"), "blocks600", "blocks75"};
    });
}

BENCHMARK(BM_Mdr2wavOverCsound)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_600BlocksOver75)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
