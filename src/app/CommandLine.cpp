#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

namespace InkApp {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

std::string CommandLine::Usage() {
    return "Usage: inkconvoy [options]\n"
           "       inkconvoy save dump|reset [--data-dir DIR] [--yes]\n"
           "\n"
           "Options:\n"
           "  --help            show this help and exit\n"
           "  --headless        no window, null renderer; fixed 0.02 s frames as fast as the CPU allows\n"
           "  --frames N        stop after N frames\n"
           "  --seed S          seed of the shared random generator (default 1)\n"
           "  --data-dir DIR    folder for settings and saves (default $XDG_DATA_HOME/inkconvoy)\n"
           "  --assets DIR      content folder (default: ../share/inkconvoy/assets from the program's\n"
           "                    folder, else in $XDG_DATA_DIRS; in the build folder: the source tree's)\n"
           "  --scene NAME      a stage scene of the level list: start at its level and stage (the\n"
           "                    progress is overridden); any other scene: open it instead of the game\n"
           "  --level L         start at level L (0-based; stored like a developer override)\n"
           "  --stage S         start at stage S of that level (0-based)\n"
           "  --screenshot FILE write the frame after --frames N (default 1) as a PNG and exit;\n"
           "                    with --headless it renders offscreen\n"
           "  --tap NAME@FRAME  tap the UI element NAME at that frame (repeatable; screenshots, demos)\n"
           "  --autoplay        a bot plays through the real input path (in the window at real speed,\n"
           "                    or headless as fast as the CPU allows)\n"
           "  --fights N        autoplay: how many fights (default 1)\n"
           "  --report FILE     autoplay: write the JSON report to FILE ('-': standard output)\n"
           "  --yes             save reset: delete without asking\n";
}

bool CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    auto needValue = [&](int& i, const char* name, std::string& value) {
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value; see --help";
            return false;
        }
        value = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--tap") {
            if (!needValue(i, "--tap", value)) return false;
            size_t at = value.rfind('@');
            int64_t frame = 0;
            if (at == std::string::npos || at == 0 || !ParseNumber(value.substr(at + 1), frame) || frame < 1) {
                error = "--tap takes NAME@FRAME with a frame from 1, not '" + value + "'";
                return false;
            }
            taps.emplace_back(value.substr(0, at), frame);
        } else if (arg == "--autoplay") {
            autoplay = true;
        } else if (arg == "--fights") {
            if (!needValue(i, "--fights", value)) return false;
            if (!ParseNumber(value, fights) || fights < 1) {
                error = "--fights takes a whole number from 1, not '" + value + "'";
                return false;
            }
        } else if (arg == "--report") {
            if (!needValue(i, "--report", report)) return false;
        } else if (arg == "--yes") {
            yes = true;
        } else if (arg == "--frames") {
            if (!needValue(i, "--frames", value)) return false;
            int64_t n = 0;
            if (!ParseNumber(value, n) || n < 0) {
                error = "--frames takes a whole number of frames (0 or more), not '" + value + "'";
                return false;
            }
            frames = n;
        } else if (arg == "--seed") {
            if (!needValue(i, "--seed", value)) return false;
            if (!ParseNumber(value, seed)) {
                error = "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
                return false;
            }
            seedGiven = true;
        } else if (arg == "--data-dir") {
            if (!needValue(i, "--data-dir", dataDir)) return false;
            if (dataDir.empty()) {
                error = "--data-dir needs a folder path";
                return false;
            }
        } else if (arg == "--level" || arg == "--stage") {
            if (!needValue(i, arg.c_str(), value)) return false;
            int n = 0;
            if (!ParseNumber(value, n) || n < 0) {
                error = arg + " takes a whole number from 0, not '" + value + "'";
                return false;
            }
            (arg == "--level" ? level : stage) = n;
        } else if (arg == "--scene") {
            if (!needValue(i, "--scene", scene)) return false;
        } else if (arg == "--screenshot") {
            if (!needValue(i, "--screenshot", screenshot)) return false;
            if (screenshot.size() < 5 || screenshot.substr(screenshot.size() - 4) != ".png") {
                error = "--screenshot writes a PNG: give a file name ending in .png";
                return false;
            }
        } else if (arg == "--assets") {
            if (!needValue(i, "--assets", assetDir)) return false;
        } else if (!arg.empty() && arg[0] != '-' && (command.empty() ? arg == "save" : command.size() == 1)) {
            command.push_back(arg);
        } else {
            error = "unknown option '" + arg + "'; see --help";
            return false;
        }
    }
    return true;
}

}  // namespace InkApp
