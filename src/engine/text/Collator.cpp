#include "engine/text/Collator.h"

#include <limits>
#include <vector>

#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>
#include <unicode/uvernum.h>

#include "engine/base/SharedLibrary.h"

namespace Ink {

namespace {

// The library's C functions carry its version in their names (ucol_open_72); the headers' macros
// give the names this build was compiled against.
#define INK_ICU_QUOTE(x) #x
#define INK_ICU_NAME(f) INK_ICU_QUOTE(f)
#define INK_ICU_SONAME(lib) "lib" lib ".so." INK_ICU_NAME(U_ICU_VERSION_MAJOR_NUM)

struct Icu {
    decltype(&ucol_open) open = nullptr;
    decltype(&ucol_close) close = nullptr;
    decltype(&ucol_getSortKey) getSortKey = nullptr;
    decltype(&ucol_strcollUTF8) strcollUTF8 = nullptr;
    decltype(&uloc_getDefault) getDefault = nullptr;
    decltype(&u_errorName) errorName = nullptr;
    decltype(&u_strFromUTF8WithSub) fromUTF8 = nullptr;
    std::string error;
};

Icu Load() {
    // Never closed: collators may outlive every other static at exit.
    static SharedLibrary* i18n = new SharedLibrary{INK_ICU_SONAME("icui18n")};
    static SharedLibrary* common = new SharedLibrary{INK_ICU_SONAME("icuuc")};
    Icu icu;
    const bool bound = i18n->Bind(icu.open, INK_ICU_NAME(ucol_open)) && i18n->Bind(icu.close, INK_ICU_NAME(ucol_close)) &&
                       i18n->Bind(icu.getSortKey, INK_ICU_NAME(ucol_getSortKey)) &&
                       i18n->Bind(icu.strcollUTF8, INK_ICU_NAME(ucol_strcollUTF8)) &&
                       common->Bind(icu.getDefault, INK_ICU_NAME(uloc_getDefault)) &&
                       common->Bind(icu.errorName, INK_ICU_NAME(u_errorName)) &&
                       common->Bind(icu.fromUTF8, INK_ICU_NAME(u_strFromUTF8WithSub));
    if (!bound) {
        icu = Icu{};
        icu.error = "the collation library (ICU " INK_ICU_NAME(U_ICU_VERSION_MAJOR_NUM) ") is missing: " +
                    (i18n->Error().empty() ? common->Error() : i18n->Error());
    }
    return icu;
}

// Kept to the end of the process: collators held by other statics are closed after it.
const Icu& Library() {
    static const Icu* s_icu = new Icu(Load());
    return *s_icu;
}

// Text too long for the library's 32-bit lengths is cut; no name comes near.
int32_t Length(std::string_view text) {
    return static_cast<int32_t>(std::min<size_t>(text.size(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

struct Collator::Handle {
    UCollator* collator;
};

std::unique_ptr<Collator> Collator::Open(const std::string& locale, std::string& error) {
    const Icu& icu = Library();
    if (!icu.open) {
        error = icu.error;
        return nullptr;
    }
    UErrorCode status = U_ZERO_ERROR;
    UCollator* made = icu.open(locale.c_str(), &status);
    if (U_FAILURE(status) || !made) {
        error = icu.errorName(status);
        if (made) icu.close(made);
        return nullptr;
    }
    error.clear();
    return std::unique_ptr<Collator>(new Collator(new Handle{made}));
}

std::string Collator::DefaultLocale() {
    const Icu& icu = Library();
    return icu.getDefault ? std::string(icu.getDefault()) : std::string();
}

Collator::~Collator() {
    Library().close(m_handle->collator);
    delete m_handle;
}

std::string Collator::SortKey(std::string_view utf8) const {
    const Icu& icu = Library();
    UErrorCode status = U_ZERO_ERROR;
    int32_t units = 0;
    // UTF-16 never needs more units than the UTF-8 has bytes.
    std::vector<UChar> text(utf8.size() + 1);
    icu.fromUTF8(text.data(), static_cast<int32_t>(text.size()), &units, utf8.data(), Length(utf8), 0xFFFD, nullptr,
                 &status);
    if (U_FAILURE(status)) units = 0;
    std::string key(64, '\0');
    int32_t length = icu.getSortKey(m_handle->collator, text.data(), units, reinterpret_cast<uint8_t*>(key.data()),
                                    static_cast<int32_t>(key.size()));
    if (length > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<size_t>(length));
        length = icu.getSortKey(m_handle->collator, text.data(), units, reinterpret_cast<uint8_t*>(key.data()), length);
    }
    // The key ends with a zero byte that adds nothing to the order.
    key.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
    return key;
}

int Collator::Compare(std::string_view a, std::string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = Library().strcollUTF8(m_handle->collator, a.data(), Length(a), b.data(), Length(b), &status);
    if (U_FAILURE(status)) return (a > b) - (a < b);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

}  // namespace Ink
