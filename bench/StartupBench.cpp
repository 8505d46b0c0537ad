// Cold start of the shipped program, measured from outside: process start to exit after one
// headless frame, and process start to the first frame shown in a window (needs a display).
// Each iteration launches the program several times and reports the median. The window is
// measured twice: as a player's later start finds it (the driver's shader cache under the
// user's cache folder kept from earlier runs), and cold, with an empty cache folder each launch.
// Beside them, the floor: a bare program that only opens the same window and context and shows
// one cleared frame, so the part that is the game's own can be read off on any machine.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int LAUNCHES = 7;

std::string DataDir() {
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / ("ink-startup-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Launches the program; its output goes to outFd (or /dev/null when -1). cacheHome, when given,
// replaces XDG_CACHE_HOME for the program.
pid_t Launch(const char* exe, const std::vector<std::string>& args, int outFd, const std::string& cacheHome = {}) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {1, 2}) {
        if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, fd);
        else posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_WRONLY, 0);
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (cacheHome.empty() || std::string(*e).rfind("XDG_CACHE_HOME=", 0) != 0) env.emplace_back(*e);
    if (!cacheHome.empty()) env.push_back("XDG_CACHE_HOME=" + cacheHome);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, exe, &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Process start to exit after one headless frame.
double HeadlessOnce() {
    const auto start = Clock::now();
    pid_t pid = Launch(INK_EXE, {"--headless", "--frames", "1", "--data-dir", DataDir()}, -1);
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Process start to the log line the program writes when its first frame is shown.
double WindowOnce(const char* exe, const std::vector<std::string>& args, const std::string& cacheHome = {}) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const auto start = Clock::now();
    pid_t pid = Launch(exe, args, fds[1], cacheHome);
    close(fds[1]);
    if (pid < 0) { close(fds[0]); return -1; }
    double shown = -1;
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1) {
        if (c != '\n') { line += c; continue; }
        if (line.find("First frame shown") != std::string::npos) {
            shown = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        line.clear();
    }
    kill(pid, SIGTERM);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return shown;
}

std::vector<std::string> GameArgs() { return {"--frames", "600", "--data-dir", DataDir()}; }
double WarmWindowOnce() { return WindowOnce(INK_EXE, GameArgs()); }
double FloorWindowOnce() { return WindowOnce(INK_FLOOR_EXE, {}); }

// A first start: nothing the driver cached before.
double ColdWindowOnce() {
    const std::filesystem::path cache = DataDir() + "-cache";
    std::filesystem::remove_all(cache);
    std::filesystem::create_directories(cache);
    const double ms = WindowOnce(INK_EXE, GameArgs(), cache.string());
    std::filesystem::remove_all(cache);
    return ms;
}

void Run(benchmark::State& state, double (*once)(), const char* counter) {
    if (once() < 0) {  // also the warm-up: the first run creates the data folder
        state.SkipWithError("the program did not start or showed no frame (display? build?)");
        return;
    }
    double median = 0;
    for (auto _ : state) {
        std::vector<double> runs;
        for (int i = 0; i < LAUNCHES; ++i) runs.push_back(once());
        median = Median(runs);
        state.SetIterationTime(median / 1000.0);
    }
    state.counters[counter] = median;
}

void BM_StartupHeadless(benchmark::State& state) { Run(state, HeadlessOnce, "ms_to_exit_median"); }
bool HasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("no display: run under xvfb-run");
    return false;
}
void BM_StartupWindow(benchmark::State& state) {
    if (HasDisplay(state)) Run(state, WarmWindowOnce, "ms_to_first_frame_median");
}
void BM_StartupColdWindow(benchmark::State& state) {
    if (HasDisplay(state)) Run(state, ColdWindowOnce, "ms_to_first_frame_median");
}
void BM_StartupFloor(benchmark::State& state) {
    if (HasDisplay(state)) Run(state, FloorWindowOnce, "ms_to_first_frame_median");
}

BENCHMARK(BM_StartupHeadless)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupColdWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupFloor)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
