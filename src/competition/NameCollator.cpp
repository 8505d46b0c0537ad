/*
 * Turns names into byte strings whose plain order is the locale's order. One collator is shared by
 * all calls, opened on first use or replaced by SetLocale; if none can be opened, the name itself
 * serves as its key.
 */
#include "competition/NameCollator.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/text/Collator.h"

namespace TamGameplay {

namespace {
struct CollatorSlot {
    std::unique_ptr<Ink::Collator> collator;
    // Records that opening was tried, so a failed locale is not reopened, with a new warning, for
    // each name.
    bool made = false;
};

CollatorSlot& Slot() {
    static CollatorSlot slot;
    return slot;
}

std::unique_ptr<Ink::Collator> MakeCollator(const std::string& locale) {
    std::string error;
    std::unique_ptr<Ink::Collator> made = Ink::Collator::Open(locale, error);
    // Without collation data names still order, by code point.
    if (!made)
        Ink::Log::Warning("NameCollator: no collator for locale '" + locale + "' (" + error + "); names sort by code point");
    return made;
}

Ink::Collator* SharedCollator() {
    CollatorSlot& slot = Slot();
    if (!slot.made) {
        slot.collator = MakeCollator(Ink::Collator::DefaultLocale());
        slot.made = true;
    }
    return slot.collator.get();
}
}  // namespace

void NameCollator::SetLocale(const std::string& locale) {
    CollatorSlot& slot = Slot();
    slot.collator = MakeCollator(locale.empty() ? Ink::Collator::DefaultLocale() : locale);
    slot.made = true;
}

std::string NameCollator::SortKey(std::string_view utf8) {
    Ink::Collator* collator = SharedCollator();
    return collator ? collator->SortKey(utf8) : std::string(utf8);
}

int NameCollator::Compare(std::string_view a, std::string_view b) {
    int c = SortKey(a).compare(SortKey(b));
    // Reduces the comparison to -1, 0 or 1, since std::string::compare promises only a sign.
    return (c > 0) - (c < 0);
}

}  // namespace TamGameplay
