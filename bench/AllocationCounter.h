#pragma once
// Counts heap allocations made by the process, so a benchmark can report allocations per
// iteration of a steady loop. Include in exactly one file of a benchmark executable.
#include <atomic>
#include <cstdlib>
#include <new>

namespace InkBench {
inline std::atomic<long long> g_allocations{0};
}

// These replace the global operators; GCC cannot see that they pair malloc with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    InkBench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
