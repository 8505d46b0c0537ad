/*
 * Makes the splash opaque on waking and destroys its whole game object once the level-generated
 * event arrives.
 */
#include "flow/FakeSplashScreen.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/GameplayEvents.h"

namespace TamGameplay {

INK_REGISTER_TYPE(FakeSplashScreen);
INK_REGISTER_TYPE(ProjectSceneRoot);

void FakeSplashScreen::Awake() {
    if (auto* group = m_canvasGroup.Get()) group->SetAlpha(1.f);
    GameplayEvents::LevelGeneratedEvent += GameplayEvents::BasicDelegate(this, &FakeSplashScreen::OnLevelGenerated);
}

void FakeSplashScreen::OnDestroy() {
    // The event list is static and outlives this component, so its entry has to come out here.
    GameplayEvents::LevelGeneratedEvent -= GameplayEvents::BasicDelegate(this, &FakeSplashScreen::OnLevelGenerated);
}

void FakeSplashScreen::OnLevelGenerated() { Ink::Destroy(gameObject()); }

}  // namespace TamGameplay
