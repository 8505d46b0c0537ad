#include "services/AnalyticsFileSink.h"

#include <fstream>

#include "engine/base/Log.h"
#include "engine/prefs/DataFolder.h"

namespace TamCore::Analytics {

std::filesystem::path AnalyticsFileSink::FilePath() { return Ink::DataFolder::Path() / FILE_NAME; }

void AnalyticsFileSink::Write(const std::string& line) {
    // An unwritable data folder was reported once already by the check itself.
    if (!Ink::DataFolder::Writable()) return;
    std::ofstream out(FilePath(), std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    if (out) return;
    if (!m_reported) Ink::Log::Warning("Analytics: cannot append to " + FilePath().string() + "; events are dropped");
    m_reported = true;
}

}  // namespace TamCore::Analytics
