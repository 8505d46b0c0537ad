/*
 * Replaces a file in one step by building the new content beside it and renaming it into place.
 * Write makes a fresh temp, copies the old permissions, writes and syncs the bytes, then renames
 * and syncs the folder; once the temp exists, a failure up to the rename removes it. The order
 * matters: the data must be on disk before the final name points at it. RemoveStaleTemps finds
 * leftovers by the same TempPath prefix that Write builds its names from.
 */
#include "engine/prefs/AtomicFile.h"

#include "engine/prefs/WebPersist.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace Ink {
namespace {

// err comes in by value, so building the text cannot disturb the error code it reports.
std::string Describe(const char* what, const std::filesystem::path& path, int err) {
    return std::string(what) + " '" + path.string() + "': " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked: if it takes 4 of 10, the next round offers the
        // remaining 6.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A rename is only durable once the folder entry itself reaches the disk.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// O_EXCL|O_NOFOLLOW: a name planted in the folder (a link to another file) is never written through.
int CreateUniqueTemp(const std::filesystem::path& prefix, std::filesystem::path& temp) {
    // The process id separates processes and the counter separates calls: with seed 12, successive
    // names end in 12, 13 and 14, from 12^0, 12^1 and 12^2.
    static std::atomic<unsigned> counter {0};
    static const unsigned seed = std::random_device {}();
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = prefix;
        temp += "-" + std::to_string(::getpid()) + "-" + std::to_string(seed ^ counter.fetch_add(1));
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a taken name is worth another try; any other error returns at once, with errno left
        // for Write's message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// A rewrite must not widen or narrow who may read the file.
bool KeepPermissions(int fd, const std::filesystem::path& path) {
    struct stat info {};
    // With no file to copy from, as on a first write, the mode given at creation stands.
    if (::stat(path.c_str(), &info) != 0) return true;
    // The mask drops the file type bits, so 0100600 becomes 0600.
    return ::fchmod(fd, info.st_mode & 07777) == 0;
}

}  // namespace

std::filesystem::path AtomicFile::TempPath(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::filesystem::path temp;
    int fd = CreateUniqueTemp(TempPath(path), temp);
    if (fd < 0) {
        error = Describe("cannot create", temp, errno);
        return false;
    }
    bool ok = KeepPermissions(fd, path);
    if (!ok) error = Describe("cannot set the permissions of", temp, errno);
    ok = ok && WriteAll(fd, bytes);
    if (!ok && error.empty()) error = Describe("cannot write", temp, errno);
    if (ok && ::fsync(fd) != 0) {
        error = Describe("cannot sync", temp, errno);
        ok = false;
    }
    // close can be the first to report a full disk on some file systems.
    if (::close(fd) != 0 && ok) {
        error = Describe("cannot close", temp, errno);
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        error = Describe("cannot rename over", path, errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(path.parent_path());
    WebPersist::Request();
    return true;
}

void AtomicFile::RemoveStaleTemps(const std::filesystem::path& path) {
    const std::string prefix = TempPath(path).filename().string();
    std::error_code ec;
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Matches the bare prefix or the prefix and a dash, so "prefs.json.tmpx" is left alone.
        if (name == prefix || name.rfind(prefix + "-", 0) == 0) ::unlink(entry.path().c_str());
    }
}

}  // namespace Ink
