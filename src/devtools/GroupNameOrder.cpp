#include "devtools/GroupNameOrder.h"

#include <cstring>
#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include "engine/base/Log.h"

namespace TamCore::UnitTest {

namespace {

const icu::Collator* Collator() {
    static const std::unique_ptr<icu::Collator> collator = [] {
        // The C locale maps to en_US_POSIX, whose collation is plain code point order.
        icu::Locale locale = icu::Locale::getDefault();
        if (std::strcmp(locale.getName(), "en_US_POSIX") == 0)
            locale = icu::Locale::getRoot();
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status)) {
            Ink::Log::Warning(std::string("No collation for the group names (") + u_errorName(status) +
                              "): they are ordered byte by byte");
            made.reset();
        }
        return made;
    }();
    return collator.get();
}

}  // namespace

bool GroupNameOrder::operator()(const std::string& a, const std::string& b) const {
    if (const icu::Collator* collator = Collator()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r = collator->compareUTF8(icu::StringPiece(a), icu::StringPiece(b), status);
        if (U_SUCCESS(status) && r != UCOL_EQUAL) return r == UCOL_LESS;
    }
    return a < b;
}

}  // namespace TamCore::UnitTest
