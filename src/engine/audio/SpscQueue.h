#pragma once
#include <array>
#include <atomic>
#include <cstddef>

namespace Ink {

/// Bounded single-producer single-consumer ring; never allocates or blocks. One thread pushes and
/// one thread pops; which threads they are may change only while neither is using the queue.
template <typename T, size_t CAPACITY>
class SpscQueue {
    static_assert((CAPACITY & (CAPACITY - 1)) == 0, "SpscQueue capacity must be a power of two");

public:
    /// Producer: false when full (the item is not queued).
    bool TryPush(const T& item) {
        const size_t tail = m_tail.load(std::memory_order_relaxed);
        if (tail - m_head.load(std::memory_order_acquire) == CAPACITY) return false;
        m_items[tail & (CAPACITY - 1)] = item;
        m_tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    /// Consumer: false when empty.
    bool TryPop(T& out) {
        const size_t head = m_head.load(std::memory_order_relaxed);
        if (head == m_tail.load(std::memory_order_acquire)) return false;
        out = m_items[head & (CAPACITY - 1)];
        m_head.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    alignas(64) std::atomic<size_t> m_head{0};
    alignas(64) std::atomic<size_t> m_tail{0};
    std::array<T, CAPACITY> m_items{};
};

}  // namespace Ink
