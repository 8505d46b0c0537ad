#include "engine/base/InstallPaths.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace Ink {

namespace fs = std::filesystem;

namespace {
// A program inside the build folder is a development build: it reads the source tree's content.
bool InBuildTree(const fs::path& programDir) {
    std::error_code ec;
    fs::path build = fs::weakly_canonical(INK_BUILD_DIR, ec);
    if (ec) return false;
    fs::path rel = programDir.lexically_relative(build);
    return !rel.empty() && *rel.begin() != "..";
}

// inkconvoy/SUB of the installed tree beside the program, then in each folder of $XDG_DATA_DIRS.
std::vector<fs::path> ShareCandidates(const std::string& programDir, const char* sub) {
    std::vector<fs::path> dirs;
    if (!programDir.empty()) dirs.push_back(fs::path(programDir).parent_path() / "share" / "inkconvoy" / sub);
    const char* env = std::getenv("XDG_DATA_DIRS");
    std::string_view list = env && *env ? env : "/usr/local/share:/usr/share";
    while (!list.empty()) {
        size_t colon = list.find(':');
        std::string_view entry = list.substr(0, colon);
        // Relative entries are invalid in the XDG list: ignored rather than read from the working folder.
        if (!entry.empty() && entry.front() == '/') dirs.push_back(fs::path(entry) / "inkconvoy" / sub);
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return dirs;
}
}  // namespace

std::string InstallPaths::CacheDir() {
    // Relative values are invalid by the XDG rules and must be ignored.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return (fs::path(xdg) / "inkconvoy").string();
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return (fs::path(home) / ".cache" / "inkconvoy").string();
    return {};
}

std::string InstallPaths::ProgramDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string InstallPaths::AssetDir() {
    const std::string program = ProgramDir();
    if (program.empty() || InBuildTree(program)) return INK_SOURCE_ASSET_DIR;
    std::vector<fs::path> dirs = ShareCandidates(program, "assets");
    for (const auto& dir : dirs) {
        std::error_code ec;
        if (fs::is_directory(dir, ec)) return dir.string();
    }
    return dirs.front().string();
}

std::string InstallPaths::FontFile(const std::string& name, const std::string& systemPath) {
    for (const auto& dir : ShareCandidates(ProgramDir(), "fonts")) {
        std::error_code ec;
        if (fs::is_regular_file(dir / name, ec)) return (dir / name).string();
    }
    return systemPath;
}

}  // namespace Ink
