/*
 * Keeps 64-bit integers and bools in PlayerPrefs, the integers as decimal text and the bools as
 * the ints 1 and 0. A long is checked for empty text before it is parsed, so a missing key gives
 * the default and a malformed number gives 0.
 */
#include "services/PlayerPrefsExtension.h"

#include "engine/prefs/PlayerPrefs.h"

#include <charconv>

namespace TamGameplay {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Integer parsing as the stored texts were written: surrounding white space and a leading sign allowed.
bool ParseLong(std::string_view text, int64_t& out) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars refuses a leading plus, so it is dropped here; "+-5" keeps its plus and therefore
    // fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed: "12x" is refused, and so is a number beyond 64 bits.
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

int64_t PlayerPrefsExtension::GetLong(const std::string& key, int64_t defaultValue) {
    const std::string text = Ink::PlayerPrefs::GetString(key, "");
    if (text.empty()) return defaultValue;
    int64_t value = 0;
    return ParseLong(text, value) ? value : 0;
}

void PlayerPrefsExtension::SetLong(const std::string& key, int64_t value) {
    Ink::PlayerPrefs::SetString(key, std::to_string(value));
}

bool PlayerPrefsExtension::GetBool(const std::string& key, bool defaultValue) {
    // An int other than 1, such as 2, reads as false.
    return Ink::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefsExtension::SetBool(const std::string& key, bool value) { Ink::PlayerPrefs::SetInt(key, value ? 1 : 0); }

}  // namespace TamGameplay
