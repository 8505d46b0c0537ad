// Kills a process that saves in a loop at random moments; after every kill the store must load
// with every bucket at one generation: the last save the process reported, or the one it was
// finishing when it died. Never a mix, never an empty store once a save completed.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child Spawn(const char* mode, const std::string& dir) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(INK_SAVE_PROBE, INK_SAVE_PROBE, mode, dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// Every generation the child printed, up to its end; returns the last one (0 when none).
int LastPrinted(int fd) {
    std::string all;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) all.append(buf, static_cast<size_t>(n));
    close(fd);
    int last = 0;
    size_t start = 0;
    for (size_t nl; (nl = all.find('\n', start)) != std::string::npos; start = nl + 1)
        last = std::atoi(all.substr(start, nl - start).c_str());
    return last;
}

int Check(const std::string& dir, bool& consistent) {
    Child c = Spawn("check", dir);
    int generation = LastPrinted(c.out);
    int status = 0;
    waitpid(c.pid, &status, 0);
    consistent = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return generation;
}

TEST(SaveKill, EveryKillLeavesTheLastOrTheFinishingSave) {
    const char* env = std::getenv("INK_SAVE_KILLS");
    const int kills = env ? std::atoi(env) : 20;
    std::string dir = ::testing::TempDir() + "save_kill_" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> waitMicros(0, 40000);
    int reported = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k + 1));
        Child c = Spawn("write", dir);
        ASSERT_GT(c.pid, 0);
        usleep(static_cast<useconds_t>(waitMicros(rng)));
        kill(c.pid, SIGKILL);
        int printed = LastPrinted(c.out);
        waitpid(c.pid, nullptr, 0);
        if (printed > 0) reported = printed;
        bool consistent = false;
        int stored = Check(dir, consistent);
        EXPECT_TRUE(consistent) << "the buckets hold different generations";
        EXPECT_GE(stored, reported) << "a save the process reported as done was lost";
        EXPECT_LE(stored, reported + 1) << "the store holds a save that was never started";
        reported = stored;
    }
    std::printf("%d kills, the store ended at generation %d\n", kills, reported);
    std::filesystem::remove_all(dir);
}

}  // namespace
