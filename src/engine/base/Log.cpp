/*
 * Sends each log message through one gate and on to one output. The four level helpers hand over
 * to Write, which drops what lies below the minimum level and passes the rest to the installed
 * sink, or to the browser console or stderr when there is none. LogCapture borrows that sink slot
 * for its lifetime and puts the former sink back at its end.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace Ink {
namespace {
// A function-local static is built on first use, so logging during another file's static
// initialisation still finds a constructed sink.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel s_minimum = LogLevel::Info;
}  // namespace

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    // The level filter runs ahead of the sink, so a capture gets no Debug lines while the minimum
    // is Info.
    if (level < s_minimum) return;
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
#if defined(__EMSCRIPTEN__)
    // The browser console filters by its own levels; standard error would make every line a warning.
    const std::string text(message);
    // UTF8ToString reads up to a null byte, which a string_view need not have, hence the copy in
    // text.
    EM_ASM({
        var text = UTF8ToString($1);
        if ($0 < 0) console.debug(text);
        else if ($0 === 0) console.info(text);
        else if ($0 === 1) console.warn(text);
        else console.error(text);
    }, static_cast<int>(level), text.c_str());
    return;
#endif
    // stderr is unbuffered: each line shows at once, in order with the library's own messages.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) { s_minimum = level; }

bool Log::Enabled(LogLevel level) { return level >= s_minimum; }

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

bool Log::ParseLevel(std::string_view name, LogLevel& out) {
    // The match is exact: "warning" gives Warning, while "Warning" or "warn" returns false and
    // leaves out untouched.
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (name == LevelName(level)) {
            out = level;
            return true;
        }
    return false;
}

LogCapture::LogCapture() {
    m_previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        m_lines.push_back({level, std::string(text)});
    });
}

// Nested captures must end in reverse order, or this reinstalls a sink pointing at a destroyed
// capture.
LogCapture::~LogCapture() { Log::SetSink(std::move(m_previous)); }

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& line : m_lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : m_lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace Ink
