#pragma once
#include <functional>
#include <string>

#include "competition/IGhostPlayer.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Ink {
class Transform;
}

namespace TamGameplay {

/// A translucent copy of a vehicle's meshes (no bodies, no colliders) posed by a GhostPlayer;
/// replayed events flash it and are reported through m_onEvent.
class GhostVehicle : public Ink::Component, public IGhostPlayer {
public:
    /// Builds the copy under this object from the mesh renderers below model, placed relative to
    /// reference (the recorded transform), tinted with tint's colour and alpha.
    void BuildFrom(const Ink::Transform& model, const Ink::Transform& reference, const Ink::Color& tint);

    void SetRecordData(const Ink::Vector3& position, const Ink::Quaternion& rotation,
                       const std::vector<GhostMetadata>* metadata) override;
    void TriggerEvent(int32_t recordedEvent, const std::vector<GhostMetadata>* metadata) override;
    void Finish() override;
    bool IsMoving() override { return m_moving; }
    float RubberBandingValue() override { return 1.f; }

    void SetMoving(bool moving) { m_moving = moving; }
    /// Added to every replayed position.
    void SetOffset(const Ink::Vector3& offset) { m_offset = offset; }
    std::function<void(int32_t)> m_onEvent;
    std::function<void()> m_onFinish;

    void Update() override;

private:
    void Tint(const Ink::Color& color);

    Ink::Color m_tint = Ink::Color(0.6f, 0.8f, 1.f, 0.35f);
    Ink::Vector3 m_offset{0.f};
    float m_flash = 0.f;
    bool m_moving = false;
};

}  // namespace TamGameplay
