// The C++20 library pieces we use that Emscripten 3.1.6's libc++ 13 lacks. Forced into every
// file of the browser build (the page runs on one thread).
#pragma once
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>

#if defined(__cplusplus) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

// Floating-point charconv over the C library (the browser build's C locale never changes). Same
// results for the forms we use: shortest round-trip text, scientific with a precision, and
// parsing without leading blanks or '+'.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format, int precision) {
    int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*e", precision, value);
    if (n < 0 || n >= last - first) return {last, errc::value_too_large};
    return {first + n, errc()};
}

template <class F>
to_chars_result ink_shortest_to_chars(char* first, char* last, F value, int maxDigits) {
    for (int digits = 1; digits <= maxDigits; ++digits) {
        int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*g", digits, static_cast<double>(value));
        if (n < 0 || n >= last - first) return {last, errc::value_too_large};
        if (static_cast<F>(std::strtod(first, nullptr)) == value || digits == maxDigits) return {first + n, errc()};
    }
    return {last, errc::value_too_large};
}
inline to_chars_result to_chars(char* first, char* last, float value) { return ink_shortest_to_chars(first, last, value, 9); }
inline to_chars_result to_chars(char* first, char* last, double value) { return ink_shortest_to_chars(first, last, value, 17); }

// Straight into the target type, as std::from_chars does; a subnormal result is a value, not out
// of range (the C library flags it with ERANGE too).
template <class F>
from_chars_result ink_parse_chars(const char* first, const char* last, F& value, F (*parse)(const char*, char**)) {
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r')
        return {first, errc::invalid_argument};
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    F parsed = parse(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (parsed == F(0) || __builtin_isinf(parsed))) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return ink_parse_chars<double>(first, last, value, std::strtod);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return ink_parse_chars<float>(first, last, value, std::strtof);
}

// Over the shared_ptr atomic free functions.
template <class T>
struct atomic<shared_ptr<T>> {
    atomic() noexcept = default;
    atomic(shared_ptr<T> value) noexcept : m_value(std::move(value)) {}
    atomic(const atomic&) = delete;
    atomic& operator=(const atomic&) = delete;

    shared_ptr<T> load(memory_order = memory_order_seq_cst) const noexcept { return atomic_load(&m_value); }
    void store(shared_ptr<T> value, memory_order = memory_order_seq_cst) noexcept { atomic_store(&m_value, std::move(value)); }
    bool compare_exchange_weak(shared_ptr<T>& expected, shared_ptr<T> desired, memory_order = memory_order_seq_cst) noexcept {
        return atomic_compare_exchange_weak(&m_value, &expected, std::move(desired));
    }
    bool compare_exchange_strong(shared_ptr<T>& expected, shared_ptr<T> desired, memory_order = memory_order_seq_cst) noexcept {
        return atomic_compare_exchange_strong(&m_value, &expected, std::move(desired));
    }

private:
    shared_ptr<T> m_value;
};
}  // namespace std
#endif
