/*
 * Compares group names with one shared ICU collator, or by bytes when none can be opened.
 */
#include "devtools/GroupNameOrder.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/text/Collator.h"

namespace TamCore::UnitTest {

namespace {

// The collator is opened on first use and kept, even when the result is null. The warning
// therefore appears once, and the order cannot change under a container already sorted by it.
const Ink::Collator* Collator() {
    static const std::unique_ptr<Ink::Collator> collator = [] {
        // The C locale maps to en_US_POSIX, whose collation is plain code point order.
        std::string locale = Ink::Collator::DefaultLocale();
        if (locale == "en_US_POSIX") locale.clear();
        std::string error;
        std::unique_ptr<Ink::Collator> made = Ink::Collator::Open(locale, error);
        if (!made) Ink::Log::Warning("No collation for the group names (" + error + "): they are ordered byte by byte");
        return made;
    }();
    return collator.get();
}

}  // namespace

bool GroupNameOrder::operator()(const std::string& a, const std::string& b) const {
    if (const Ink::Collator* collator = Collator()) {
        const int r = collator->Compare(a, b);
        if (r != 0) return r < 0;
    }
    return a < b;
}

}  // namespace TamCore::UnitTest
