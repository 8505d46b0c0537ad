#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ink {

/// Tells which content files changed on disk: the .json files under a folder, by asset path
/// ("Prefabs/Battle/Puff", no extension). inotify on Linux; elsewhere (the browser build) a
/// plain poll of modification times, at most every POLL_INTERVAL. Main thread only.
class ContentWatcher {
public:
    static constexpr std::chrono::milliseconds POLL_INTERVAL{250};

    enum class Mode { Notify, Poll };
    /// Mode::Poll polls even where notifications exist (tests of the fallback).
    explicit ContentWatcher(std::filesystem::path folder, Mode mode = Mode::Notify);
    ~ContentWatcher();
    ContentWatcher(const ContentWatcher&) = delete;
    ContentWatcher& operator=(const ContentWatcher&) = delete;

    /// The asset paths written, created, moved in or deleted since the last call, sorted, each once.
    /// Never blocks.
    std::vector<std::string> Poll();
    /// True when changes come from the kernel rather than from polling.
    bool Notified() const { return m_fd >= 0; }

private:
    void WatchTree(const std::filesystem::path& dir);
    std::vector<std::string> ReadNotifications();
    std::vector<std::string> Scan();
    std::string AssetPath(const std::filesystem::path& file) const;

    std::filesystem::path m_folder;
    int m_fd = -1;
    std::map<int, std::filesystem::path> m_dirs;  // watch descriptor to folder
    // The poll: every file's last write time, and when the folder was last walked.
    std::map<std::string, std::filesystem::file_time_type> m_times;
    std::chrono::steady_clock::time_point m_lastScan{};
};

}  // namespace Ink
