#pragma once
// The one UTF-8 decoder and encoder: text layout, the save store's JSON and every other reader of
// UTF-8 share its handling of malformed bytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace Ink {

class Utf8 {
public:
    static constexpr uint32_t REPLACEMENT = 0xFFFD;

    struct Decoded {
        uint32_t codepoint = REPLACEMENT;
        uint32_t length = 1;  // bytes consumed, at least 1
        bool valid = false;
    };

    Utf8() = delete;

    /// Decodes the code point starting at s[pos] (pos < s.size()). Ill-formed input (a stray
    /// continuation byte, an overlong form, a surrogate, a value above U+10FFFF, a cut sequence)
    /// reads as one U+FFFD per maximal subpart, as Unicode recommends: the lead byte plus the
    /// continuation bytes that could still have completed it.
    static Decoded Decode(std::string_view s, size_t pos);
    /// Appends cp as UTF-8; a surrogate or a value above U+10FFFF appends U+FFFD.
    static void Append(uint32_t cp, std::string& out);
};

}  // namespace Ink
