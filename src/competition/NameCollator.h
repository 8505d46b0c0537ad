#pragma once
#include <string>
#include <string_view>

namespace TamGameplay {

/// Culture-aware ordering of display names in the process's current locale. A sort key is
/// computed once per name; comparing two keys bytewise gives the collator's order, so a sort
/// over many entries never re-collates the names.
class NameCollator {
public:
    NameCollator() = delete;

    /// The collation key of a UTF-8 name (binary bytes, no terminator inside). Invalid UTF-8 is
    /// collated as replacement characters. Main thread only.
    static std::string SortKey(std::string_view utf8);
    /// Collates in locale (an ICU name such as "en" or "ko"; empty: the process's locale) from now
    /// on. Keys made before no longer compare with later ones: call before names are keyed.
    static void SetLocale(const std::string& locale);
    /// Negative, zero or positive as a sorts before, with or after b in the current locale.
    static int Compare(std::string_view a, std::string_view b);
};

}  // namespace TamGameplay
