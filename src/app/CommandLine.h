#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace InkApp {

/// The executable's options. Parse reports the first problem as one readable message.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool yes = false;  // "save reset" without asking
    std::optional<int64_t> frames;
    uint32_t seed = 1;
    bool seedGiven = false;
    std::string dataDir;
    std::string assetDir;
    std::string scene = "Main";
    std::optional<int> level;  // progress override at start (through the progress store)
    std::optional<int> stage;
    std::string screenshot;  // PNG written after the last frame
    /// Scripted taps on named UI elements: (name, frame).
    std::vector<std::pair<std::string, int64_t>> taps;
    bool listTaps = false;  // print the names --tap accepts and exit
    bool watch = false;     // reload the stage when its content files change
    /// Scripted presses held on named UI elements: name, down frame, up frame.
    struct Hold {
        std::string name;
        int64_t from = 0, to = 0;
    };
    std::vector<Hold> holds;
    bool autoplay = false;
    int fights = 1;
    bool campaign = false;  // autoplay: play on through the campaign, spending between fights
    std::string report;  // autoplay report file, "-" for standard output
    bool unitTests = false;    // --unit-tests: run the registered edit-mode tests and exit
    std::string unitTestsDir;  // where their results file goes (empty: the data folder)
    std::string logLevel;  // "error", "warning", "info", "debug"; empty: INK_LOG_LEVEL, else the mode's default
    std::vector<std::string> command;  // a sub-command such as "save dump"

    /// Fills the options from argv; returns false with error set when the command line is bad
    /// (the caller exits with 2). --help and --version set their flag and stop there.
    bool Parse(int argc, const char* const* argv, std::string& error);
    /// The help text; scenes are the ones --scene opens, with one line each.
    static std::string Usage(const std::vector<std::pair<std::string, std::string>>& scenes = {});
    /// "inkconvoy VERSION", the line --version prints.
    static std::string Version();
    /// True when the sub-command is exactly these words ("save", "reset").
    bool IsCommand(const std::vector<std::string>& words) const { return command == words; }
};

}  // namespace InkApp
