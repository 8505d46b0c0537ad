#pragma once
// Counts global operator new calls on this thread while a scope is open (this test binary only).
#include <cstddef>

namespace Ink::RenderTest {

class AllocationScope {
public:
    AllocationScope();
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;
    /// Allocations made on this thread since the scope opened.
    size_t Count() const;

private:
    size_t m_start;
};

}  // namespace Ink::RenderTest
