#include "competition/NameCollator.h"

#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/base/Log.h"

namespace TamGameplay {

namespace {
struct CollatorSlot {
    std::unique_ptr<icu::Collator> collator;
    bool made = false;
};

CollatorSlot& Slot() {
    static CollatorSlot slot;
    return slot;
}

std::unique_ptr<icu::Collator> MakeCollator(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !made) {
        // Without collation data names still order, by code point.
        Ink::Log::Warning(std::string("NameCollator: no collator for locale '") + locale.getName() + "' (" +
                          u_errorName(status) + "); names sort by code point");
        made.reset();
    }
    return made;
}

icu::Collator* SharedCollator() {
    CollatorSlot& slot = Slot();
    if (!slot.made) {
        slot.collator = MakeCollator(icu::Locale::getDefault());
        slot.made = true;
    }
    return slot.collator.get();
}
}  // namespace

void NameCollator::SetLocale(const std::string& locale) {
    CollatorSlot& slot = Slot();
    slot.collator = MakeCollator(locale.empty() ? icu::Locale::getDefault() : icu::Locale(locale.c_str()));
    slot.made = true;
}

std::string NameCollator::SortKey(std::string_view utf8) {
    icu::Collator* collator = SharedCollator();
    if (!collator) return std::string(utf8);
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    std::string key(64, '\0');
    int32_t length = collator->getSortKey(text, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
    if (length > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<size_t>(length));
        length = collator->getSortKey(text, reinterpret_cast<uint8_t*>(key.data()), length);
    }
    // The key ends with a zero byte that adds nothing to the order.
    key.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
    return key;
}

int NameCollator::Compare(std::string_view a, std::string_view b) {
    int c = SortKey(a).compare(SortKey(b));
    return (c > 0) - (c < 0);
}

}  // namespace TamGameplay
