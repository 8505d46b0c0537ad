// The browser build's collator: without ICU, names order by code point (UTF-8 bytes compare in
// code point order), as the ICU collator does when it has no data for the locale.
#include "competition/NameCollator.h"

namespace TamGameplay {

void NameCollator::SetLocale(const std::string& /*locale*/) {}

std::string NameCollator::SortKey(std::string_view utf8) { return std::string(utf8); }

int NameCollator::Compare(std::string_view a, std::string_view b) {
    int c = a.compare(b);
    return (c > 0) - (c < 0);
}

}  // namespace TamGameplay
