#pragma once
#include <filesystem>
#include <string>

namespace TamCore::Analytics {

/// Where sent analytics events go: one JSON text per event.
class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    /// Delivers one event line (no trailing newline).
    virtual void Write(const std::string& line) = 0;
};

/// The local sink: appends each line to analytics.jsonl in the data folder.
class AnalyticsFileSink : public IAnalyticsSink {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    /// Appends line and a newline; a file that cannot be written is reported once and the line dropped.
    void Write(const std::string& line) override;
    /// The file lines go to (the data folder as it is now).
    static std::filesystem::path FilePath();

private:
    bool m_reported = false;
};

}  // namespace TamCore::Analytics
