#pragma once
// Runs a shell command (tests of the real executable) and collects its standard output.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace InkTest {

struct ShellRun {
    int code;
    std::string out;
};

/// The command's exit code (-1 when it did not exit) and standard output; standard error is
/// dropped. Callers quote their own arguments (test-made temp folders need no more).
inline ShellRun Shell(const std::string& command) {
    ShellRun run{-1, {}};
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace InkTest
