#pragma once
#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "flow/BaseBehaviour.h"

/// Keeps one UI element over one world object: every frame, the target's canvas position through
/// the main camera plus an offset (canvas units).
class UIFollowWorldSpaceObject : public TamCore::BaseBehaviour {
public:
    void SetCanvas(Ink::Canvas* canvas) { m_canvas = Ink::Ref<Ink::Canvas>(canvas); }
    void SetTarget(Ink::Transform* target) { m_followTarget = Ink::Ref<Ink::Transform>(target); }

    void Start() override;
    void LateUpdate() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_followTarget", &UIFollowWorldSpaceObject::m_followTarget)
            .Field("m_canvas", &UIFollowWorldSpaceObject::m_canvas)
            .Field("m_follow", &UIFollowWorldSpaceObject::m_follow)
            .Field("m_offset", &UIFollowWorldSpaceObject::m_offset);
    }

    Ink::Ref<Ink::Transform> m_followTarget;
    Ink::Ref<Ink::Canvas> m_canvas;
    bool m_follow = true;
    Ink::Vector2 m_offset{0.f};

private:
    void Follow();
};
