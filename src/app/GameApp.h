#pragma once
#include "app/CommandLine.h"

namespace InkApp {

/// Boots the engine, loads the main scene and runs the frame loop until the frame limit,
/// a quit request or a signal; then shuts down cleanly (quit notifications, settings flushed).
class GameApp {
public:
    explicit GameApp(const CommandLine& options) : m_options(options) {}
    /// Process exit code: 0 after a clean shutdown, non-zero with one message on failure.
    int Run();

private:
    bool Boot();
    void Loop();
    void Shutdown();

    const CommandLine& m_options;
};

}  // namespace InkApp
