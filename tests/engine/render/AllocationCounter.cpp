/*
 * Replaces the global operator new and delete with malloc and free so that allocations can be
 * counted. The throwing and nothrow forms both pass through TryAllocate, which raises a per-thread
 * counter while a scope is open on that thread.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local size_t t_allocations = 0;
thread_local int t_open = 0;

void* TryAllocate(std::size_t size) noexcept {
    if (t_open > 0) ++t_allocations;
    // malloc(0) may return null, which Allocate would turn into bad_alloc, so a zero size asks for
    // one byte.
    return std::malloc(size ? size : 1);
}

void* Allocate(std::size_t size) {
    if (void* p = TryAllocate(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Every unaligned form is replaced, so whatever a library pairs with free() or delete matches.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return TryAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return TryAllocate(size); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace Ink::RenderTest {

// The counter is not reset, so scopes can nest: opened at 5 with 3 allocations after it, Count
// gives 8 - 5 = 3.
AllocationScope::AllocationScope() : m_start(t_allocations) { ++t_open; }
AllocationScope::~AllocationScope() { --t_open; }
size_t AllocationScope::Count() const { return t_allocations - m_start; }

}  // namespace Ink::RenderTest
