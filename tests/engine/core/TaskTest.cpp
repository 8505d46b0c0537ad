/*
 * Checks when coroutines run: their first step inside StartCoroutine, later steps in frames chosen
 * by what they await, and no step after a Stop() or the loss of their host. The task functions
 * write into variables of the test, passed by reference, so these have to stay alive while a task
 * can still run. Expected frames are absolute numbers, which is why tests that compare them call
 * Frame() once to begin in frame 1.
 */
#include "CoreFixture.h"

using namespace Ink;

namespace {

class TaskTest : public InkTest::CoreFixture {
protected:
    // Creates the host on first use, and again once the old one has been destroyed or m_host
    // reset.
    Component* Host() {
        if (!m_host) m_host = GameObject::Create("Host")->AddComponent<Component>();
        return m_host.Get();
    }
    Ref<Component> m_host;
};

// Records the frame in which each step ran.
Task Steps(std::vector<int64_t>& frames, int count) {
    // Adds count + 1 entries: a count of 2 from frame 1 gives 1, 2, 3, the last one after the
    // loop.
    for (int i = 0; i < count; ++i) {
        frames.push_back(Time::frameCount());
        co_await NextFrame();
    }
    frames.push_back(Time::frameCount());
}

TEST_F(TaskTest, FirstStepRunsInsideStartAndNextFrameIsNeverTheSameFrame) {
    Frame();
    std::vector<int64_t> frames;
    TaskHandle h = Host()->StartCoroutine(Steps(frames, 2));
    EXPECT_EQ(frames, (std::vector<int64_t>{1}));
    EXPECT_TRUE(TaskScheduler::IsRunning(h));
    Frames(2);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_FALSE(TaskScheduler::IsRunning(h));
}

Task WaitThen(TaskWait::Kind kind, float amount, int64_t& resumedAt) {
    switch (kind) {
        case TaskWait::Kind::GameSeconds: co_await WaitForSeconds{amount}; break;
        case TaskWait::Kind::RealSeconds: co_await WaitForSecondsRealtime{amount}; break;
        case TaskWait::Kind::Frames: co_await WaitForFrameCount{static_cast<int>(amount)}; break;
        default: co_await NextFrame(); break;
    }
    resumedAt = Time::frameCount();
}

TEST_F(TaskTest, WaitsResumeInTheExpectedFrame) {
    struct Case { const char* name; TaskWait::Kind kind; float amount; float timeScale; int64_t expected; };
    // Started in frame 1 at dt 0.25: game time reaches +1 s in frame 5.
    const Case cases[] = {
        {"seconds 1", TaskWait::Kind::GameSeconds, 1.f, 1.f, 5},
        {"seconds 0 waits a frame", TaskWait::Kind::GameSeconds, 0.f, 1.f, 2},
        {"realtime ignores time scale", TaskWait::Kind::RealSeconds, 0.5f, 0.f, 3},
        {"frames 3", TaskWait::Kind::Frames, 3.f, 1.f, 4},
        {"frames 0 waits one", TaskWait::Kind::Frames, 0.f, 1.f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the frame count, so every case begins in frame 1; the old host goes with it and
        // Host() has to build another.
        Engine::Reset();
        m_host.Reset();
        Time::SetTimeScale(c.timeScale);
        Frame();
        int64_t resumed = -1;
        Host()->StartCoroutine(WaitThen(c.kind, c.amount, resumed));
        // The cap of 8 frames turns a wait that never ends into a failed comparison.
        for (int i = 0; i < 8 && resumed < 0; ++i) Frame();
        EXPECT_EQ(resumed, c.expected);
    }
}

Task Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await NextFrame();
    co_await NextFrame();
    log.push_back("child end " + std::to_string(Time::frameCount()));
}

Task Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    // Runs Child up to its first wait within the same step. Child then waits from frame 1 to frame
    // 3, and this task goes on in frame 3 without losing one.
    co_await Child(log);
    log.push_back("parent resumed " + std::to_string(Time::frameCount()));
    co_await NextFrame();
    log.push_back("parent end");
}

TEST_F(TaskTest, NestedTaskRunsAtOnceAndParentResumesInTheFrameTheChildEnds) {
    Frame();
    std::vector<std::string> log;
    Host()->StartCoroutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end 3", "parent resumed 3", "parent end"}));
}

TEST_F(TaskTest, StoppingAParentStopsItsNestedTaskAndStaleHandlesDoNothing) {
    Frame();
    std::vector<std::string> log;
    TaskHandle h = Host()->StartCoroutine(Parent(log));
    TaskScheduler::Stop(h);
    Frames(4);
    // Just the two start lines: the nested task was waiting and is dropped with its parent.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(TaskScheduler::RunningCount(), 0u);
    TaskScheduler::Stop(h);  // stale: nothing happens

    std::vector<int64_t> frames;
    TaskHandle other = Host()->StartCoroutine(Steps(frames, 5));
    TaskScheduler::Stop(h);
    EXPECT_TRUE(TaskScheduler::IsRunning(other)) << "a stale handle must not stop a task reusing its slot";
}

Task SelfStopping(int& steps) {
    for (;;) {
        ++steps;
        // Stop returns here and the body runs on to its next co_await, from which it is not
        // resumed, so steps ends at 2.
        if (steps == 2) TaskScheduler::Stop(TaskScheduler::Current());
        co_await NextFrame();
    }
}

TEST_F(TaskTest, TaskMayStopItselfFromItsOwnStep) {
    int steps = 0;
    Host()->StartCoroutine(SelfStopping(steps));
    Frames(4);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(TaskScheduler::RunningCount(), 0u);
}

TEST_F(TaskTest, HostDeactivationAndDestructionStopTasks) {
    std::vector<int64_t> frames;
    Host()->StartCoroutine(Steps(frames, 10));
    Host()->gameObject()->SetActive(false);
    // Reactivating does not bring a stopped task back; the single entry is the step run inside
    // StartCoroutine.
    Host()->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(frames.size(), 1u);

    frames.clear();
    Host()->StartCoroutine(Steps(frames, 10));
    Destroy(Host()->gameObject());
    Frames(2);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(TaskScheduler::RunningCount(), 0u);
}

TEST_F(TaskTest, StartingOnAnInactiveHostIsRefused) {
    Host()->gameObject()->SetActive(false);
    std::vector<int64_t> frames;
    LogCapture capture;
    TaskHandle h = Host()->StartCoroutine(Steps(frames, 1));
    EXPECT_TRUE(h.IsNone());
    // Calling Steps() only creates the task. Its body begins when it is started, so a refusal
    // leaves no entry.
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(capture.Count(LogLevel::Error, "StartCoroutine refused"), 1);
}

Task Throws() {
    // Puts the throw into a resumed step, so it is raised while a frame runs, not inside
    // StartCoroutine.
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(TaskTest, ExceptionEndsOnlyThatTask) {
    LogCapture capture;
    Host()->StartCoroutine(Throws());
    Frames(2);
    EXPECT_EQ(capture.Count(LogLevel::Error, "boom"), 1);
    EXPECT_EQ(TaskScheduler::RunningCount(), 0u);
}

}  // namespace
