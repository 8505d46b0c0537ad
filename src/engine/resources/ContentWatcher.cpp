/*
 * Turns disk changes under one folder into a sorted list of asset paths, each listed once per
 * call. The constructor settles the source for the object's whole life: a valid m_fd means kernel
 * events, otherwise Scan records a baseline of write times. Poll then either drains the queued
 * events or, once the interval has passed, walks the folder again and compares it with the
 * previous walk. Both routes name files through AssetPath, so they report the same form of path.
 */
#include "engine/resources/ContentWatcher.h"

#include <algorithm>
#include <set>
#include <cerrno>
#include <cstring>
#include <system_error>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define INK_HAVE_INOTIFY 1
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include "engine/base/Log.h"

namespace Ink {

namespace fs = std::filesystem;

ContentWatcher::ContentWatcher(fs::path folder, Mode mode) : m_folder(std::move(folder)) {
#if INK_HAVE_INOTIFY
    // Non-blocking, so the read loop ends when the queue is empty instead of stalling the caller.
    if (mode == Mode::Notify) m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0) {
        WatchTree(m_folder);
        return;
    }
    if (mode == Mode::Notify)
        Log::Warning("Content watch: no inotify (" + std::string(std::strerror(errno)) + "); polling the folder instead");
#else
    (void)mode;
#endif
    Scan();  // the starting times: only later changes count
}

ContentWatcher::~ContentWatcher() {
#if INK_HAVE_INOTIFY
    if (m_fd >= 0) close(m_fd);
#endif
}

std::string ContentWatcher::AssetPath(const fs::path& file) const {
    if (file.extension() != ".json") return {};
    // Compares path text only, so a deleted file still gets its name. With folder "assets",
    // "assets/Configs/Wave.json" gives "Configs/Wave", while "other/a.json" gives
    // "../other/a.json" and is refused below.
    fs::path rel = file.lexically_relative(m_folder);
    if (rel.empty() || *rel.begin() == "..") return {};
    rel.replace_extension();
    return rel.generic_string();
}

void ContentWatcher::WatchTree(const fs::path& dir) {
#if INK_HAVE_INOTIFY
    // Editors save by writing in place or by renaming a new file over the old one: both count.
    constexpr uint32_t MASK = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;
    const int wd = inotify_add_watch(m_fd, dir.c_str(), MASK | IN_ONLYDIR);
    if (wd < 0) {
        Log::Warning("Content watch: cannot watch " + dir.string() + ": " + std::strerror(errno));
        return;
    }
    // An inotify watch covers one folder, not its subfolders, hence the recursion below. Events
    // carry only the descriptor and a bare file name; this map supplies the rest of the path.
    m_dirs[wd] = dir;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_directory(ec)) WatchTree(e.path());
#else
    (void)dir;
#endif
}

std::vector<std::string> ContentWatcher::ReadNotifications() {
    std::set<std::string> changed;
#if INK_HAVE_INOTIFY
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = read(m_fd, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Records vary in length: a 16-byte header with a 16-byte padded name advances 32.
            // Stepping here, before any continue, keeps skipped events from looping forever.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            auto dir = m_dirs.find(event->wd);
            if (dir == m_dirs.end() || event->len == 0) continue;
            const fs::path file = dir->second / event->name;
            if (event->mask & IN_ISDIR) {
                // A folder made or moved in: watch it, and what it already holds counts as new.
                if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
                    // Watch before listing: a file that arrives in between is caught by one or
                    // both, and the set merges duplicates.
                    WatchTree(file);
                    std::error_code ec;
                    for (const auto& e : fs::recursive_directory_iterator(file, ec))
                        if (std::string p = AssetPath(e.path()); !p.empty()) changed.insert(p);
                }
                continue;
            }
            // A file created empty is written next: its close-after-write reports it.
            if ((event->mask & IN_CREATE) && !(event->mask & IN_CLOSE_WRITE)) {
                std::error_code ec;
                // A file already gone sets ec and is still reported.
                if (fs::file_size(file, ec) == 0 && !ec) continue;
            }
            if (std::string p = AssetPath(file); !p.empty()) changed.insert(p);
        }
    }
#endif
    return {changed.begin(), changed.end()};
}

std::vector<std::string> ContentWatcher::Scan() {
    m_lastScan = std::chrono::steady_clock::now();
    std::map<std::string, fs::file_time_type> now;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(m_folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        if (std::string p = AssetPath(it->path()); !p.empty()) now[p] = it->last_write_time(fileEc);
    }
    std::vector<std::string> changed;
    // Any different time counts, not just a later one, so restoring an older copy is noticed.
    for (const auto& [path, time] : now)
        if (auto old = m_times.find(path); old == m_times.end() || old->second != time) changed.push_back(path);
    for (const auto& [path, time] : m_times)
        if (!now.count(path)) changed.push_back(path);
    // Deleted paths were appended after the changed ones, so the two sorted runs need merging.
    std::sort(changed.begin(), changed.end());
    m_times = std::move(now);
    return changed;
}

std::vector<std::string> ContentWatcher::Poll() {
    if (m_fd >= 0) return ReadNotifications();
    // Nothing is lost by returning early: m_times stays as it was, so the next scan finds the
    // change.
    if (std::chrono::steady_clock::now() - m_lastScan < POLL_INTERVAL) return {};
    return Scan();
}

}  // namespace Ink
