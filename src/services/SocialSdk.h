#pragma once
#include "engine/core/Callback.h"

namespace TamGameplay {

/// Local stand-in for the social network's SDK: initialising succeeds at once and app activations
/// are only counted (nothing leaves the device).
class SocialSdk {
public:
    SocialSdk() = delete;
    /// Marks the SDK initialised and calls onInitComplete.
    static void Init(Ink::Callback<void()> onInitComplete);
    static bool IsInitialized() { return s_initialized; }
    /// Reports one app activation.
    static void ActivateApp() { ++s_activations; }
    static int ActivationCount() { return s_activations; }
    /// Back to the uninitialised state (tests).
    static void Reset();

private:
    static inline bool s_initialized = false;
    static inline int s_activations = 0;
};

}  // namespace TamGameplay
