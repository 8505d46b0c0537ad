#include <cstdint>

#include "devtools/TamUnitTestRegistry.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

using TamCore::UnitTest::TamUnitTestCallback;
using TamCore::UnitTest::UnitTestType;

namespace {

constexpr int FRAMES = 3;

Ink::Task WaitAndReport(TamUnitTestCallback* callback, int64_t startFrame, float startTime) {
    co_await Ink::WaitForFrameCount{FRAMES};
    const bool framesPassed = Ink::Time::frameCount() - startFrame == FRAMES;
    const bool timeMoved = Ink::Time::unscaledTime() > startTime;
    if (framesPassed && timeMoved) callback->Success();
    else callback->Failed();
}

}  // namespace

// The runner keeps stepping frames for a test that reports later, and waits for its report.
TAM_UNIT_TEST(FrameTests, FinishesAfterFrames, UnitTestType::EDIT_MODE, "Tasks", "A test may finish frames later", 0) {
    Ink::TaskScheduler::Start(WaitAndReport(&callback, Ink::Time::frameCount(), Ink::Time::unscaledTime()), {});
}
