/*
 * Turns a haptic type into a row of PATTERNS and hands that row to the browser through inline
 * JavaScript. The constructor asks once whether the vibrate call exists, and Trigger goes by that
 * stored answer. In a build without Emscripten neither does anything, so m_supported keeps its
 * default of false.
 */
#include "audio/HapticsWeb.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <array>

#include "engine/base/Log.h"

namespace {

// Vibrate and pause times in milliseconds, zero-terminated; by HapticType: SELECTION, LIGHT,
// MEDIUM, HEAVY, NOTIFICATION, SUCCESS, WARNING, FAIL.
constexpr std::array<std::array<int, 6>, 8> PATTERNS{{{10, 0},
                                                       {15, 0},
                                                       {25, 0},
                                                       {40, 0},
                                                       {20, 60, 20, 0},
                                                       {15, 50, 35, 0},
                                                       {35, 60, 35, 0},
                                                       {50, 40, 50, 40, 50, 0}}};

// clang-format off
EM_JS(int, ink_web_can_vibrate, (), {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
});
// The pointer is a byte address, so shifting it right by 2 gives its index in HEAP32. Copying
// stops at the first value not above 0, hence each row needs its closing zero: {20, 60, 20, 0}
// becomes [20, 60, 20].
EM_JS(void, ink_web_vibrate, (const int* pattern), {
    var times = [];
    for (var i = pattern >> 2; HEAP32[i] > 0; i++) times.push(HEAP32[i]);
    try { navigator.vibrate(times.length === 1 ? times[0] : times); } catch (e) {}
});
// clang-format on

}  // namespace

HapticsWeb::HapticsWeb() : m_supported(ink_web_can_vibrate() != 0) {
    if (!m_supported) Ink::Log::Info("Haptics: this browser cannot vibrate; haptics are silent");
}

void HapticsWeb::Trigger(int32_t type) {
    if (!m_supported || type < 0 || type >= static_cast<int32_t>(PATTERNS.size())) return;
    ink_web_vibrate(PATTERNS[static_cast<size_t>(type)].data());
}

#else

HapticsWeb::HapticsWeb() = default;
void HapticsWeb::Trigger(int32_t) {}

#endif
