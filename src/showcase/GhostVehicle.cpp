/*
 * Builds a see-through copy of a vehicle and moves it along a recording. BuildFrom creates the
 * parts as children, so SetRecordData only has to pose this object. TriggerEvent raises m_flash,
 * which Update fades while Tint mixes it into the colours.
 */
#include "showcase/GhostVehicle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/Renderers.h"

namespace TamGameplay {

void GhostVehicle::BuildFrom(const Ink::Transform& model, const Ink::Transform& reference, const Ink::Color& tint) {
    m_tint = tint;
    Ink::Quaternion inverse = Ink::Quat::Inverse(reference.rotation());
    for (Ink::MeshRenderer* source : model.gameObject()->GetComponentsInChildren<Ink::MeshRenderer>()) {
        const Ink::Transform* from = source->transform();
        Ink::GameObject* part = Ink::GameObject::Create("Ghost" + source->gameObject()->GetName(), gameObject()->GetScene());
        part->transform()->SetParent(transform(), false);
        // The hierarchy is flattened: each part hangs directly under this object, posed relative
        // to reference. Placing this object at a recorded pose therefore puts the parts where they
        // were, and lossyScale stands in for the parents left out.
        part->transform()->SetLocalPosition(reference.InverseTransformPoint(from->position()));
        part->transform()->SetLocalRotation(inverse * from->rotation());
        part->transform()->SetLocalScale(from->lossyScale());
        auto* mesh = part->AddComponent<Ink::MeshRenderer>();
        mesh->m_mesh = source->m_mesh;
        mesh->m_lit = source->m_lit;
        // A part with red 1.0 and a tint red of 0.5 gives 0.4 + 0.3 = 0.7.
        const Ink::Color& c = source->material() ? source->material()->color : source->m_color;
        // The ghost keeps the parts' shading but turns them towards the tint, see-through.
        mesh->m_color = Ink::Color(c.r * 0.4f + tint.r * 0.6f, c.g * 0.4f + tint.g * 0.6f, c.b * 0.4f + tint.b * 0.6f, tint.a);
    }
    Tint(m_tint);
}

void GhostVehicle::Tint(const Ink::Color& color) {
    for (Ink::MeshRenderer* mesh : gameObject()->GetComponentsInChildren<Ink::MeshRenderer>())
        if (Ink::Material* material = mesh->material()) {
            // m_color stays the unflashed base, so repeated calls don't build up. At k = 0.5, red
            // 0.2 becomes 0.6 and alpha 0.35 becomes 0.525.
            Ink::Color c = mesh->m_color;
            float k = std::clamp(m_flash, 0.f, 1.f);
            material->color = Ink::Color(c.r + (1.f - c.r) * k, c.g + (0.9f - c.g) * k, c.b + (0.3f - c.b) * k,
                                         color.a + (0.7f - color.a) * k);
        }
}

void GhostVehicle::SetRecordData(const Ink::Vector3& position, const Ink::Quaternion& rotation,
                                 const std::vector<GhostMetadata>*) {
    transform()->SetPositionAndRotation(position + m_offset, rotation);
}

void GhostVehicle::TriggerEvent(int32_t recordedEvent, const std::vector<GhostMetadata>*) {
    m_flash = 1.f;
    if (m_onEvent) m_onEvent(recordedEvent);
}

void GhostVehicle::Finish() {
    m_moving = false;
    if (m_onFinish) m_onFinish();
}

void GhostVehicle::Update() {
    if (m_flash <= 0.f) return;
    // A full flash fades in half a second. Clamping to exactly 0 lets the last Tint restore the
    // base colours before the early return takes over.
    m_flash = std::max(0.f, m_flash - Ink::Time::deltaTime() * 2.f);
    Tint(m_tint);
}

}  // namespace TamGameplay

using TamGameplay::GhostVehicle;
INK_REGISTER_TYPE_AS(GhostVehicle, "GhostVehicle");
