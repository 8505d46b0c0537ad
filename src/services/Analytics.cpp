/*
 * Sets the frame rate in Awake and starts the SDK in Start; activation is then reported from the
 * init callback and on resume, in both cases only once the SDK is initialised.
 */
#include "services/Analytics.h"

#include "engine/core/Time.h"
#include "services/SocialSdk.h"

namespace TamGameplay {

void Analytics::Awake() { Ink::Time::SetTargetFrameRate(TARGET_FRAME_RATE); }

void Analytics::Start() { SocialSdk::Init(Ink::Callback<void()>(this, &Analytics::OnInitComplete)); }

void Analytics::OnInitComplete() {
    if (SocialSdk::IsInitialized()) SocialSdk::ActivateApp();
}

void Analytics::OnApplicationPause(bool paused) {
    if (!paused && SocialSdk::IsInitialized()) SocialSdk::ActivateApp();
}

}  // namespace TamGameplay

using TamGameplay::Analytics;
INK_REGISTER_TYPE(Analytics);
