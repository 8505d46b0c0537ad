#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Ink {

/// Locale-aware order of UTF-8 text from the system's collation library, which is loaded on the
/// first Open: a run that never sorts names does not load it (nor its megabytes of tables).
class Collator {
public:
    /// A collator for locale (a name such as "en" or "ko_KR"; "" is the root order); null with the
    /// reason in error when the library, or its data for locale, is missing.
    static std::unique_ptr<Collator> Open(const std::string& locale, std::string& error);
    /// The process's default locale name ("en_US_POSIX" under the C locale); empty when the
    /// library is missing.
    static std::string DefaultLocale();

    ~Collator();
    Collator(const Collator&) = delete;
    Collator& operator=(const Collator&) = delete;

    /// The sort key of utf8 without its terminating zero: keys compare bytewise in the collator's
    /// order. Invalid UTF-8 collates as replacement characters.
    std::string SortKey(std::string_view utf8) const;
    /// Negative, zero or positive as a sorts before, with or after b.
    int Compare(std::string_view a, std::string_view b) const;

private:
    struct Handle;
    explicit Collator(Handle* handle) : m_handle(handle) {}
    Handle* m_handle;
};

}  // namespace Ink
