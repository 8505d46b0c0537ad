// Counts heap allocations of this test program, to check that a steady input frame makes none.
#include "engine/input/Input.h"
#include "engine/input/InputFixture.h"
#include "engine/input/InputSdl.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, so calls to operator new before main already read valid values. Atomic
// because operator new may be called from any thread.
std::atomic<bool> s_counting{false};
std::atomic<long> s_allocations{0};

void* CountedAlloc(std::size_t size) {
    if (s_counting.load(std::memory_order_relaxed)) s_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new must not do on success, so one byte is asked
    // for.
    return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

// Replaces the global operator for the whole program; memory taken by calling malloc directly is
// not counted.
void* operator new(std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
// These replacements pair malloc with free themselves; GCC cannot see that through operator new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace Ink;

TEST_F(InputTest, SteadyFramesDoNotAllocate) {
    // Turns pixels into the 0 to 1 range that SDL uses for finger positions; HandleEvent is given
    // the same 800 by 600 to scale them back.
    auto motion = [](int x, int y) {
        SDL_Event e{};
        e.type = SDL_FINGERMOTION;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = 1;
        e.tfinger.x = static_cast<float>(x) / 800.f;
        e.tfinger.y = static_cast<float>(y) / 600.f;
        return e;
    };
    SDL_Event down = motion(10, 10);
    down.type = SDL_FINGERDOWN;
    InputSdl::HandleEvent(down, 800, 600);
    // The touch begins before counting starts, so only frames with a finger already down are
    // measured.
    Input::BeginFrame();

    s_allocations = 0;
    s_counting = true;
    bool sawMoves = true;
    for (int frame = 0; frame < 200; ++frame) {
        // x grows by one per frame and y ends at 13, so each frame leaves the touch somewhere new.
        for (int i = 0; i < 4; ++i) InputSdl::HandleEvent(motion(10 + frame, 10 + i), 800, 600);
        Input::QueueKey(KeyCode::Space, frame % 2 == 0);
        Input::BeginFrame();
        // Gathered in a bool so that no test macro runs while counting. It shows that the events
        // arrived, as zero allocations would mean little otherwise.
        sawMoves = sawMoves && Input::GetTouch(0).phase == TouchPhase::Moved;
        (void)Input::MousePosition();
        (void)Input::GetKeyDown(KeyCode::Space);
    }
    // Off before the assertions, which may allocate.
    s_counting = false;
    EXPECT_EQ(s_allocations.load(), 0);
    EXPECT_TRUE(sawMoves);
}
