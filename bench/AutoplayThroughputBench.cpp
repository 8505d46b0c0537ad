// Fights per second of headless autoplay processes, as the balance lab runs them: one process
// after another on one core, and one process per core of this process's CPU set at once (so
// `taskset -c 0,1` measures two cores). The goal: all cores give at least 0.8 x cores x the
// one-core rate. Each process plays FIGHTS fights on its own data folder with its own seed.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int FIGHTS = 10;
// Processes per core in the all-cores run: a queue, so one long run does not leave cores idle.
constexpr int RUNS_PER_CORE = 3;
constexpr int ONE_CORE_RUNS = 6;
double s_oneCoreRate = 0.0;

int Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

std::filesystem::path Scratch() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("ink-throughput-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

pid_t Launch(int seed) {
    const std::filesystem::path run = Scratch() / std::to_string(seed);
    std::filesystem::remove_all(run);
    const std::vector<std::string> args{INK_EXE, "--autoplay", "--headless", "--fights", std::to_string(FIGHTS), "--seed",
                                        std::to_string(seed), "--data-dir", (run / "save").string(), "--report",
                                        (run.string() + ".json")};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, INK_EXE, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Fights the report of seed's run counts (0 when it failed).
int FightsOf(int seed) {
    std::ifstream in(Scratch().string() + "/" + std::to_string(seed) + ".json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\"fights\":");
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 9);
}

// Runs seeds 1..runs with at most parallel processes at once; fights played, or -1 on a failure.
int RunQueue(int runs, int parallel) {
    std::set<pid_t> live;
    int next = 1, fights = 0;
    bool failed = false;
    while (next <= runs || !live.empty()) {
        while (next <= runs && static_cast<int>(live.size()) < parallel) {
            pid_t pid = Launch(next++);
            if (pid < 0) return -1;
            live.insert(pid);
        }
        int status = 0;
        pid_t done = waitpid(-1, &status, 0);
        if (done < 0) break;
        live.erase(done);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
    }
    for (int seed = 1; seed <= runs; ++seed) fights += FightsOf(seed);
    return failed ? -1 : fights;
}

void Measure(benchmark::State& state, int runs, int parallel) {
    int fights = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        fights = RunQueue(runs, parallel);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    if (fights < 0) {
        state.SkipWithError("an autoplay run failed");
        return;
    }
    state.counters["fights_per_s"] = fights / seconds;
    state.counters["cores"] = parallel;
}

void BM_AutoplayOneCore(benchmark::State& state) {
    Measure(state, ONE_CORE_RUNS, 1);
    s_oneCoreRate = state.counters["fights_per_s"];
}

void BM_AutoplayAllCores(benchmark::State& state) {
    const int cores = Cores();
    Measure(state, RUNS_PER_CORE * cores, cores);
    if (s_oneCoreRate > 0.0)
        state.counters["scaling"] = state.counters["fights_per_s"] / (cores * s_oneCoreRate);
}

}  // namespace

BENCHMARK(BM_AutoplayOneCore)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoplayAllCores)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(Scratch(), ignored);
    return 0;
}
