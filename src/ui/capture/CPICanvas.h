#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Ink {
class GameObject;
}

/// Shows the capture scene's level-complete overlay once the completion event is raised.
class CPICanvas : public Ink::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& b) { b.Field("m_levelCompleteScreen", &CPICanvas::m_levelCompleteScreen); }

private:
    void OnLevelComplete();

    Ink::Ref<Ink::GameObject> m_levelCompleteScreen;
};
