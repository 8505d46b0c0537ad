#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/Ref.h"

namespace Ink {
class GLRenderDevice;
}

namespace InkApp {

class Autoplay;
class LevelListProbe;
class LiveReload;

/// Boots the engine, loads the main scene and runs the frame loop until the frame limit,
/// a quit request, the window closing or a signal; then shuts down cleanly (quit
/// notifications delivered, settings flushed).
class GameApp {
public:
    explicit GameApp(const CommandLine& options);
    ~GameApp();
    /// Process exit code: 0 after a clean shutdown, non-zero with one message on failure.
    int Run();
#if defined(__EMSCRIPTEN__)
    /// After the page was hidden: the next frame starts the clock again.
    void ResumeInBrowser();
    /// After the browser restored a lost WebGL context.
    bool RestoreDrawing();
#endif

private:
    bool Boot();
    bool OpenDisplay();
    /// --stage must name a stage of its level (--level, else the stored one); one message if not.
    bool CheckProgressOverride(const LevelListProbe& levels) const;
    bool Headless() const { return m_options.headless || m_options.listTaps; }
    void Loop();
    // Pieces of the loop shared by the desktop loop and the browser's frame callback.
    bool KeepRunning();
    bool Step(int64_t frame, float dt);
    void Finish();
    /// --tap and --hold names that matched nothing at their frame nor at the end: exit 2.
    void ReportMissedTargets();
    bool Frame(float realDelta);
#if defined(__EMSCRIPTEN__)
    static void BrowserFrame(void* self);
    double m_lastFrameMs = 0;
    double m_lastSaveMs = 0;
    int64_t m_browserFrame = 0;
#endif
    void Shutdown();

    const CommandLine& m_options;
    Ink::GLRenderDevice* m_gl = nullptr;  // owned by the render system
    Ink::Ref<Autoplay> m_autoplay;
    std::unique_ptr<LiveReload> m_liveReload;
    bool m_windowed = false;
    bool m_shownFirst = false;
    int m_exitCode = 0;
    std::set<std::string> m_missedTargets;
};

}  // namespace InkApp
