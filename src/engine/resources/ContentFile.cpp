/*
 * Loads a file into a string through POSIX calls, checking its kind on the open descriptor before
 * the first read, and turns errno into a reason the caller can show.
 */
#include "engine/resources/ContentFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ink {

namespace {
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}
}  // namespace

ContentFile::Result ContentFile::Read(const std::filesystem::path& file, std::string& text, std::string& problem) {
    text.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOENT also covers a missing parent folder or a dangling symbolic link; problem stays
        // untouched here.
        if (errno == ENOENT) return Result::Missing;
        problem = std::strerror(errno);
        return Result::Refused;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        problem = std::strerror(errno);
        ::close(fd);
        return Result::Refused;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = std::string("is ") + KindOf(info.st_mode) + ", not a file";
        ::close(fd);
        return Result::Refused;
    }
    // The size is only a hint: the loop reads until read returns 0, so a wrong or zero size costs
    // reallocations, not bytes.
    if (info.st_size > 0) text.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::strerror(errno);
            ::close(fd);
            // Drops what was read so far, so the caller is not left with half a file.
            text.clear();
            return Result::Refused;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return Result::Ok;
}

}  // namespace Ink
