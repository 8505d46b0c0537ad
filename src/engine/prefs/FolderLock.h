#pragma once
#include <filesystem>
#include <string>

namespace Ink {

/// An advisory lock (flock) on a lock file in a folder, so two processes sharing the folder can tell.
/// Released on destruction or when the process ends, however it ends.
class FolderLock {
public:
    static constexpr const char* FILE_NAME = ".lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Result { Locked, HeldElsewhere, Failed };
    /// Takes the lock on folder without waiting (releasing any lock held before). Failed, with the
    /// reason in error, when the lock file cannot be opened.
    Result Acquire(const std::filesystem::path& folder, std::string& error);
    void Release();
    bool Held() const { return m_fd >= 0; }
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    int m_fd = -1;
    std::filesystem::path m_folder;
};

}  // namespace Ink
