#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ink {

enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2 };

/// The engine's log: one line per message to stderr (standard output is kept for what the program
/// is asked to print), or to a capture sink installed by tests. Debug is for lines that can repeat
/// every frame or every event. Main thread only.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Replaces the output; an empty sink restores the default console output. Returns the previous sink.
    static Sink SetSink(Sink sink);
    /// Messages below this level are dropped (default Info).
    static void SetMinimumLevel(LogLevel level);
    /// True when a message at this level would be written: callers skip building dropped lines.
    static bool Enabled(LogLevel level);
    static const char* LevelName(LogLevel level);
    /// The level named name ("error", "warning", "info", "debug"); false when it names none.
    static bool ParseLevel(std::string_view name, LogLevel& out);
};

/// Captures log lines for the lifetime of the object (tests): silences expected output and lets
/// the test assert on it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line { LogLevel level; std::string text; };
    const std::vector<Line>& Lines() const { return m_lines; }
    /// Number of captured lines at the level whose text contains the fragment.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    Log::Sink m_previous;
};

}  // namespace Ink
