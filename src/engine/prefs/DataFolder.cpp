/*
 * Chooses the data folder, creates it and finds out whether files can be made in it. Path is
 * worked out anew on each call from the SetPath override or the environment, while Writable
 * remembers its answer for each folder it has tried. The EnsureExists overloads end in the one
 * that fills error; the others add the logging.
 */
#include "engine/prefs/DataFolder.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace Ink {
namespace {

constexpr const char* FOLDER_NAME = "inkconvoy";

std::filesystem::path& Override() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset; the user database comes next and the current folder last.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    return Override().empty() ? DefaultPath() : Override();
}

void DataFolder::SetPath(const std::filesystem::path& path) { Override() = path; }

std::filesystem::path DataFolder::DefaultPath() {
    // Relative values of XDG_DATA_HOME are invalid by the XDG rules and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / FOLDER_NAME;
    return HomeFolder() / ".local" / "share" / FOLDER_NAME;
}

bool DataFolder::EnsureExists() { return EnsureExists(Path()); }

bool DataFolder::EnsureExists(const std::filesystem::path& folder) {
    std::string error;
    if (EnsureExists(folder, error)) return true;
    Log::Error(error);
    return false;
}

bool DataFolder::EnsureExists(const std::filesystem::path& folder, std::string& error) {
    // The parent path of a bare file name is empty and means the current folder, so there is
    // nothing to create.
    if (folder.empty()) return true;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    // Success needs both no error code and a real directory; the fallback text covers a path taken
    // by something else.
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        error = "Cannot create the data folder '" + folder.string() + "': " +
                (ec ? ec.message() : std::string("a file is in the way"));
        return false;
    }
    return true;
}

bool DataFolder::Writable() {
    // Failures are remembered too: a folder that becomes writable later still gives false until
    // the process ends.
    static std::map<std::filesystem::path, bool> known;
    const std::filesystem::path folder = Path();
    if (auto it = known.find(folder); it != known.end()) return it->second;
    std::string error;
    bool ok = EnsureExists(folder, error);
    if (ok) {
        // Permission bits do not tell (root, read-only mounts): only making a file does.
        const std::filesystem::path scratch = folder / (".write-check-" + std::to_string(::getpid()));
        // O_EXCL refuses a name that already exists, so the unlink below removes only a file made
        // here.
        const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(scratch.c_str());
        } else {
            ok = false;
            error = "Cannot write in the data folder '" + folder.string() + "': " + std::strerror(errno);
        }
    }
    if (!ok) Log::Error(error + "; the game goes on without saving settings or progress");
    known[folder] = ok;
    return ok;
}

}  // namespace Ink
