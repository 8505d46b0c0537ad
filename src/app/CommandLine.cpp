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
           "  --headless        no window, null renderer; the clock advances by fixed 1/60 s frames\n"
           "  --frames N        stop after N frames\n"
           "  --seed S          seed of the shared random generator (default 1)\n"
           "  --data-dir DIR    folder for settings and saves (default $XDG_DATA_HOME/inkconvoy)\n"
           "  --assets DIR      content folder (default: the assets/ folder of the source tree)\n"
           "  --scene NAME      start in assets/Scenes/NAME.json instead of the main scene\n"
           "  --screenshot FILE write the frame after --frames N (default 1) as a PNG and exit;\n"
           "                    with --headless it renders offscreen\n"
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
