#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Object.h"

namespace Ink {

/// A timed task: a C++20 coroutine that is not running until started on a component (see
/// Component::StartCoroutine). Awaiting another Task runs it nested: its first step runs at once
/// and the parent resumes in the frame the child ends.
class Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) { Destroy(); m_h = std::exchange(o.m_h, {}); }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool Valid() const { return static_cast<bool>(m_h); }
    /// Hands the coroutine to the scheduler.
    Handle Release() { return std::exchange(m_h, {}); }

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() & noexcept { return {m_h}; }
    NestedAwaiter operator co_await() && noexcept { return {m_h}; }

private:
    explicit Task(Handle h) : m_h(h) {}
    void Destroy() {
        if (m_h) m_h.destroy();
        m_h = {};
    }
    Handle m_h;
};

/// Names a running task; stale once it ended or was stopped (then every use does nothing).
struct TaskHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNone() const { return index == 0; }
    bool operator==(const TaskHandle&) const = default;
};

/// What a suspended task waits for.
struct TaskWait {
    enum class Kind : uint8_t { NextFrame, Frames, GameSeconds, RealSeconds, EndOfFrame };
    Kind kind = Kind::NextFrame;
    int64_t minFrame = 0;   // resumes no earlier than this frame
    double until = 0.0;     // game or real time to reach, for the seconds kinds
};

/// Steps every running task; owned by the engine's frame loop. Main thread only.
class TaskScheduler {
public:
    /// Runs the first step of the task inside this call; host none means "no host".
    static TaskHandle Start(Task task, ObjectId host);
    /// Stops the task and its nested tasks; a task may stop itself (it then ends at its next wait).
    static void Stop(TaskHandle handle);
    static bool IsRunning(TaskHandle handle);
    static void StopAllFor(ObjectId host);
    /// Handle of the task whose step is running now (none outside a task).
    static TaskHandle Current();
    static size_t RunningCount();

    /// Frame loop: resumes the tasks waiting for a frame, frames or seconds.
    static void RunFramePhase();
    /// Frame loop: resumes the tasks waiting for the end of the frame.
    static void RunEndOfFramePhase();
    /// Destroys every task (shutdown and test reset).
    static void Reset();

    /// Awaiters: records the wait of the running task and the coroutine to resume.
    static void Suspend(std::coroutine_handle<> h, const TaskWait& wait);
};

/// Resumes in the next frame (never the same frame).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
/// Resumes after the given game seconds, and at least one frame later.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
/// Resumes after the given real seconds (unaffected by time scale), at least one frame later.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
/// Resumes after the given number of frames (at least one).
struct WaitForFrameCount {
    int frames;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
/// Resumes at the end of the current frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

}  // namespace Ink
