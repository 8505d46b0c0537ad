/*
 * Holds the lock for as long as the descriptor from Acquire stays open; closing it is what
 * unlocks, and the lock file itself stays in the folder. m_fd and m_folder are set and cleared
 * together, so Folder means something only while Held is true.
 */
#include "engine/prefs/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Ink {

FolderLock::~FolderLock() { Release(); }

FolderLock::Result FolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    Release();
    const std::filesystem::path file = (folder.empty() ? std::filesystem::path(".") : folder) / FILE_NAME;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open '" + file.string() + "': " + std::strerror(errno);
        return Result::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // close may change errno, so the reason is saved first.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldElsewhere;
        error = "cannot lock '" + file.string() + "': " + std::strerror(err);
        return Result::Failed;
    }
    m_fd = fd;
    m_folder = folder;
    return Result::Locked;
}

void FolderLock::Release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_folder.clear();
}

}  // namespace Ink
