/*
 * Keeps the registered tests in a single function-local static list that the other methods reach
 * through Entries.
 */
#include "devtools/TamUnitTestRegistry.h"

namespace TamCore::UnitTest {

std::vector<TamUnitTestEntry>& TamUnitTestRegistry::Entries() {
    static std::vector<TamUnitTestEntry> entries;
    return entries;
}

bool TamUnitTestRegistry::Register(TamUnitTestEntry entry) {
    Entries().push_back(std::move(entry));
    return true;
}

// With five entries, a count of 3 drops the last two, while 5 or more changes nothing.
void TamUnitTestRegistry::Truncate(size_t count) {
    if (count < Entries().size()) Entries().erase(Entries().begin() + static_cast<std::ptrdiff_t>(count), Entries().end());
}

}  // namespace TamCore::UnitTest
