#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/resources/ContentValidator.h"
#include "engine/resources/ContentWatcher.h"

namespace Ink {
class GameObject;
class Text;
}  // namespace Ink

namespace InkApp {

/// --watch: when a scene, template or configuration file that this run has read changes on disk,
/// the cache forgets it and the current stage reloads in place (same level and stage). A file
/// that no longer reads is not taken: the last good stage keeps running and the problem (file,
/// line, column, field) stays on screen until the file reads again.
class LiveReload {
public:
    explicit LiveReload(const std::string& contentFolder,
                        Ink::ContentWatcher::Mode mode = Ink::ContentWatcher::Mode::Notify);
    ~LiveReload();
    LiveReload(const LiveReload&) = delete;
    LiveReload& operator=(const LiveReload&) = delete;

    /// Once a frame, before the engine's frame. Changes are taken one frame after the last one
    /// seen, so a save that writes several files reloads once.
    void Update();

    /// The problem on screen, if any (the first file that does not read).
    std::optional<Ink::ContentProblem> Problem() const;
    /// How many reloads were started.
    int Reloads() const { return m_reloads; }
    /// The text of the on-screen notice (empty when hidden).
    std::string ShownText() const;

private:
    void Take();
    bool StartReload();
    void Show();

    Ink::ContentWatcher m_watcher;
    std::set<std::string> m_pending;
    std::map<std::string, Ink::ContentProblem> m_broken;  // asset path to why it does not read
    bool m_reloadWanted = false;
    int m_reloads = 0;
    Ink::Ref<Ink::GameObject> m_notice;
    Ink::Ref<Ink::Text> m_noticeText;
};

}  // namespace InkApp
