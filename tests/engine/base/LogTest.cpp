#include "engine/base/Log.h"

#include <gtest/gtest.h>

using namespace Ink;

// Callers skip building a line when Enabled says no: it must agree with what Write keeps.
TEST(Log, EnabledAgreesWithWhatIsWrittenAtEveryMinimum) {
    const LogLevel levels[] = {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error};
    for (LogLevel minimum : levels) {
        Log::SetMinimumLevel(minimum);
        for (LogLevel level : levels) {
            LogCapture log;
            Log::Write(level, "line");
            EXPECT_EQ(Log::Enabled(level), log.Count(level, "line") == 1)
                << Log::LevelName(level) << " at minimum " << Log::LevelName(minimum);
        }
    }
    Log::SetMinimumLevel(LogLevel::Info);
}
