#pragma once
#include "engine/core/Component.h"

namespace Ink {
class CanvasGroup;
class Text;
}  // namespace Ink

namespace TamGameplay {

/// A splash shown until LevelGeneratedEvent (which nothing raises in this game).
class FakeSplashScreen : public Ink::Component {
public:
    Ink::Ref<Ink::Text> m_loadingText;
    Ink::Ref<Ink::CanvasGroup> m_canvasGroup;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_loadingText", &FakeSplashScreen::m_loadingText).Field("m_canvasGroup", &FakeSplashScreen::m_canvasGroup);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelGenerated();
};

/// A marker; no fields, no behaviour.
class ProjectSceneRoot : public Ink::Component {};

}  // namespace TamGameplay
