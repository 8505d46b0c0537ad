/*
 * Exercises INK_CHECK_OR_RETURN through one helper that returns a value and one that returns
 * nothing. NDEBUG decides which failure behaviour is compiled and tested: log and return, or stop
 * the process.
 */
#include "engine/base/Check.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {
int Pick(int index) {
    // The last argument is what a failed check returns; a void function leaves it out.
    INK_CHECK_OR_RETURN(index >= 0 && index < 3, "Pick: index out of range; pass 0, 1 or 2", -1);
    return index * 10;
}

void Touch(int index, int& touched) {
    INK_CHECK_OR_RETURN(index == 0, "Touch: only index 0; check the caller");
    ++touched;
}
}  // namespace

TEST(CheckOrReturn, PassesThroughWhenTheConditionHolds) {
    EXPECT_EQ(Pick(2), 20);
    int touched = 0;
    Touch(0, touched);
    EXPECT_EQ(touched, 1);
}

#ifdef NDEBUG
TEST(CheckOrReturn, ReleaseReturnsSafelyAndLogsTheRemedyOncePerCallSite) {
    Ink::LogCapture log;
    EXPECT_EQ(Pick(5), -1);
    EXPECT_EQ(Pick(-1), -1);
    int touched = 0;
    Touch(3, touched);
    EXPECT_EQ(touched, 0);
    // Both bad Pick calls fail at the same check, so they share one line.
    EXPECT_EQ(log.Count(Ink::LogLevel::Error, "Pick: index out of range; pass 0, 1 or 2"), 1);
    EXPECT_EQ(log.Count(Ink::LogLevel::Error, "Touch: only index 0"), 1);
}
#else
TEST(CheckOrReturnDeathTest, DebugStopsAtTheFaultyCall) {
    EXPECT_DEATH(Pick(5), "index >= 0 && index < 3: Pick: index out of range");
}
#endif
