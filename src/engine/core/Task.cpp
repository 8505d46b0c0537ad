/*
 * Keeps suspended coroutines in a table of reusable slots and resumes them from two frame loop
 * calls, one for frame and time waits and one for the end of the frame. Starting a task runs its
 * first step at once. During a step an awaiter records what to wait for and which coroutine to
 * resume; Step then files the slot in the matching list or frees it. Lists and handles name a slot
 * by index and generation, so entries of ended tasks are skipped when met instead of being
 * searched for and removed.
 */
#include "engine/core/Task.h"

#include <string>
#include <vector>

#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"

namespace Ink {

namespace {

// The slot owns outer, the coroutine that was started. resume is the one that suspended last,
// possibly a nested child, and is not owned.
struct Record {
    std::coroutine_handle<> outer;
    std::coroutine_handle<> resume;
    ObjectId host;
    bool hasHost = false;
    TaskWait wait;
    uint32_t generation = 1;
    bool live = false;
    bool running = false;
    bool stopRequested = false;
    bool suspended = false;  // set by Suspend during the current step
};

struct Entry {
    uint32_t index;
    uint32_t generation;
};

struct State {
    std::vector<Record> records = std::vector<Record>(1);  // 0 is the none handle
    std::vector<uint32_t> free;
    std::vector<Entry> frameList;
    std::vector<Entry> frameScratch;
    std::vector<Entry> endOfFrameList;
    std::vector<Entry> endOfFrameRunning;
    uint32_t current = 0;
    size_t running = 0;
};

State& S() {
    static State s;
    return s;
}

// The pointer is valid only until records grows, which a Start inside a step can cause.
Record* Lookup(State& s, Entry e) {
    if (e.index == 0 || e.index >= s.records.size()) return nullptr;
    Record& r = s.records[e.index];
    return (r.live && r.generation == e.generation) ? &r : nullptr;
}

void Free(State& s, uint32_t index) {
    Record& r = s.records[index];
    if (r.outer) r.outer.destroy();  // destroys nested children through their Task owners
    // The higher generation survives the wipe, so handles and list entries of the old task no
    // longer match once the slot is reused.
    uint32_t nextGeneration = r.generation + 1;
    r = Record{};
    r.generation = nextGeneration;
    s.free.push_back(index);
    --s.running;
}

bool HostGone(const Record& r) { return r.hasHost && !ObjectRegistry::Lookup(r.host); }

// Runs one step of the record; afterwards files it in the list its new wait asks for, or frees it.
void Step(State& s, uint32_t index) {
    // A task may start another within its own step, so the outer index is put back for later
    // Suspend and Current calls.
    uint32_t saved = s.current;
    s.current = index;
    {
        Record& r = s.records[index];
        r.running = true;
        r.suspended = false;
        std::coroutine_handle<> h = r.resume;
        h.resume();
    }
    s.current = saved;
    Record& r = s.records[index];  // records may have grown during the step
    r.running = false;
    // Checked only after resume has returned, because destroying a coroutine that is still
    // executing is undefined behaviour.
    if (r.stopRequested || r.outer.done() || HostGone(r)) {
        Free(s, index);
        return;
    }
    if (!r.suspended) r.wait = TaskWait{TaskWait::Kind::NextFrame, Time::frameCount() + 1, 0.0};
    Entry e{index, r.generation};
    if (r.wait.kind == TaskWait::Kind::EndOfFrame) s.endOfFrameList.push_back(e);
    else s.frameList.push_back(e);
}

bool Ready(const TaskWait& w) {
    if (Time::frameCount() < w.minFrame) return false;
    switch (w.kind) {
        case TaskWait::Kind::GameSeconds: return static_cast<double>(Time::time()) >= w.until;
        case TaskWait::Kind::RealSeconds: return static_cast<double>(Time::unscaledTime()) >= w.until;
        default: return true;
    }
}

}  // namespace

// The coroutine then goes to its final suspend as if it had returned: a started task is freed by
// Step, while a nested one hands control back to its parent, which continues normally.
void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A timed task threw and was ended: ") + e.what());
    } catch (...) {
        Log::Error("A timed task threw an unknown exception and was ended");
    }
}

TaskHandle TaskScheduler::Start(Task task, ObjectId host) {
    if (!task.Valid()) return {};
    auto& s = S();
    uint32_t index;
    if (!s.free.empty()) {
        index = s.free.back();
        s.free.pop_back();
    } else {
        index = static_cast<uint32_t>(s.records.size());
        s.records.push_back({});
    }
    Record& r = s.records[index];
    r.outer = task.Release();
    r.resume = r.outer;
    r.host = host;
    r.hasHost = !host.IsNone();
    r.live = true;
    ++s.running;
    // Taken before the step, since a task that finishes in its first step is freed there and its
    // slot's generation moves on. The caller then gets a handle that is already stale.
    TaskHandle handle{index, r.generation};
    Step(s, index);
    return handle;
}

// h is the coroutine that awaited, so a wait inside a nested task resumes that child directly and
// not the outer task.
void TaskScheduler::Suspend(std::coroutine_handle<> h, const TaskWait& wait) {
    auto& s = S();
    INK_CHECK_OR_RETURN(s.current != 0, "awaited a task wait outside a started task; start it with StartCoroutine");
    Record& r = s.records[s.current];
    r.resume = h;
    r.wait = wait;
    r.suspended = true;
}

void TaskScheduler::Stop(TaskHandle handle) {
    auto& s = S();
    Record* r = Lookup(s, {handle.index, handle.generation});
    if (!r) return;
    // Tests the slot's own flag and not s.current: a task that started another is still mid-step
    // while the new one is current.
    if (r->running) {
        r->stopRequested = true;  // ends when its step returns
        return;
    }
    Free(s, handle.index);
}

// True for suspended tasks as well, and false from the moment a stop is requested, even if the
// step has not returned yet.
bool TaskScheduler::IsRunning(TaskHandle handle) {
    Record* r = Lookup(S(), {handle.index, handle.generation});
    return r && !r->stopRequested;
}

void TaskScheduler::StopAllFor(ObjectId host) {
    auto& s = S();
    for (uint32_t i = 1; i < s.records.size(); ++i) {
        Record& r = s.records[i];
        if (r.live && r.hasHost && r.host == host) Stop({i, r.generation});
    }
}

TaskHandle TaskScheduler::Current() {
    auto& s = S();
    if (s.current == 0) return {};
    return {s.current, s.records[s.current].generation};
}

size_t TaskScheduler::RunningCount() { return S().running; }

void TaskScheduler::RunFramePhase() {
    auto& s = S();
    // Entries are re-filed by Step, so walk a detached list; tasks started meanwhile append to
    // the fresh one and are not resumed until the next frame.
    std::vector<Entry>& list = s.frameScratch;
    list.clear();
    list.swap(s.frameList);
    if (s.frameList.capacity() < list.size()) s.frameList.reserve(list.capacity());
    for (size_t i = 0; i < list.size(); ++i) {
        Record* r = Lookup(s, list[i]);
        if (!r) continue;
        // Tested before resuming, so a task does not run a step after its host is gone.
        if (HostGone(*r)) { Free(s, list[i].index); continue; }
        if (r->wait.kind == TaskWait::Kind::EndOfFrame) { s.endOfFrameList.push_back(list[i]); continue; }
        if (!Ready(r->wait)) { s.frameList.push_back(list[i]); continue; }
        Step(s, list[i].index);
    }
    // Both buffers keep their capacity, so a steady frame does not allocate.
    list.clear();
}

// A task that awaits the end of the frame again during this phase lands in the emptied list and
// waits for the next call.
void TaskScheduler::RunEndOfFramePhase() {
    auto& s = S();
    s.endOfFrameRunning.clear();
    s.endOfFrameRunning.swap(s.endOfFrameList);
    for (const Entry& e : s.endOfFrameRunning) {
        Record* r = Lookup(s, e);
        if (!r) continue;
        if (HostGone(*r)) { Free(s, e.index); continue; }
        Step(s, e.index);
    }
    s.endOfFrameRunning.clear();
}

// The slots stay in the table with raised generations, so handles from before the reset remain
// stale.
void TaskScheduler::Reset() {
    auto& s = S();
    for (uint32_t i = 1; i < s.records.size(); ++i)
        if (s.records[i].live) Free(s, i);
    s.frameList.clear();
    s.endOfFrameList.clear();
    s.current = 0;
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    TaskScheduler::Suspend(h, {TaskWait::Kind::NextFrame, Time::frameCount() + 1, 0.0});
}

// Awaiting 0.5 s in frame 10 at time 2.0 stores frame 11 and time 2.5. With frames of 0.2 s the
// clock reads 2.2, 2.4 and 2.6, so the task resumes in frame 13.
void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    TaskScheduler::Suspend(h, {TaskWait::Kind::GameSeconds, Time::frameCount() + 1,
                               static_cast<double>(Time::time()) + seconds});
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
    TaskScheduler::Suspend(h, {TaskWait::Kind::RealSeconds, Time::frameCount() + 1,
                               static_cast<double>(Time::unscaledTime()) + seconds});
}

// In frame 10, a count of 3 resumes in frame 13, and a count of 0 or less in frame 11.
void WaitForFrameCount::await_suspend(std::coroutine_handle<> h) const {
    TaskScheduler::Suspend(h, {TaskWait::Kind::Frames, Time::frameCount() + (frames < 1 ? 1 : frames), 0.0});
}

void EndOfFrame::await_suspend(std::coroutine_handle<> h) const {
    TaskScheduler::Suspend(h, {TaskWait::Kind::EndOfFrame, 0, 0.0});
}

}  // namespace Ink
