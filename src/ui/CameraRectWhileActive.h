#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "engine/world/Camera.h"
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// While its object is active, the main camera draws into m_rect (normalised, bottom-left origin)
/// instead of the whole screen; a screen that covers the lower part of the view keeps what it
/// shows in sight above it (the shop over the player's cart).
class CameraRectWhileActive : public TamCore::BaseBehaviour {
public:
    Ink::Rect m_rect{0.f, 0.5f, 1.f, 0.5f};

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_rect", &CameraRectWhileActive::m_rect);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    Ink::Ref<Ink::Camera> m_camera;
    Ink::Rect m_previous;
};

}  // namespace TamGameplay
