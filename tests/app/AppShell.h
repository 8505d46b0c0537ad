#pragma once
#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "engine/prefs/TempFolder.h"

namespace InkTest {

struct AppRun {
    int code = -1;
    std::string out, err;
};

/// Runs the built executable with args (shell words; quote paths yourself) and input on its
/// standard input; standard output and standard error come back apart.
inline AppRun RunApp(const std::string& args, const std::string& input = "/dev/null") {
    TempFolder streams;
    const std::string out = (streams.Path() / "out").string(), err = (streams.Path() / "err").string();
    const std::string command =
        std::string("'") + INK_APP_PATH + "' " + args + " <" + input + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

}  // namespace InkTest
