/*
 * Keeps process-wide activation state, with the flag set before the completion callback runs.
 */
#include "services/SocialSdk.h"

namespace TamGameplay {

void SocialSdk::Init(Ink::Callback<void()> onInitComplete) {
    s_initialized = true;
    if (onInitComplete) onInitComplete();
}

void SocialSdk::Reset() {
    s_initialized = false;
    s_activations = 0;
}

}  // namespace TamGameplay
