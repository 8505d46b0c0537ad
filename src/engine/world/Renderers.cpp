/*
 * Connects the drawing components to the render system: they are listed there while enabled, and
 * their data is read when a frame is built. Colour lives in two places, the serialized m_color and
 * the material that Awake creates from it, and the material's is the one drawn.
 */
#include "engine/world/Renderers.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/world/RenderSystem.h"

namespace Ink {

const bool s_primitiveNames = EnumNames<PrimitiveType>::Register(
    {{"Cube", 0}, {"Sphere", 1}, {"Cylinder", 2}, {"Capsule", 3}, {"Plane", 4}, {"Quad", 5}});

INK_REGISTER_TYPE(MeshRenderer);
INK_REGISTER_TYPE(LineRenderer);
INK_REGISTER_TYPE(SpriteRenderer);
INK_REGISTER_TYPE(Outline);

void Renderer::Awake() {
    m_material = std::make_unique<Material>();
    m_material->color = m_color;
}

void Renderer::OnEnable() { RenderSystem::Get().Register(this); }
void Renderer::OnDisable() { RenderSystem::Get().Unregister(this); }

void LineRenderer::SetPositionCount(int n) {
    if (n < 0) n = 0;
    // Copied before the resize: growing [a, b] to 4 gives [a, b, b, b], and an empty line grows
    // with zero vectors.
    Vector3 fill = m_positions.empty() ? Vector3(0.f) : m_positions.back();
    m_positions.resize(static_cast<size_t>(n), fill);
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer::SetPosition: index " + std::to_string(index) + " outside 0.." +
                   std::to_string(positionCount() - 1) + "; call SetPositionCount first");
        return;
    }
    m_positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0.f);
    return m_positions[static_cast<size_t>(index)];
}

// Before Awake there is no material, so the serialized colour answers.
Color SpriteRenderer::color() const { return material() ? material()->color : m_color; }

void SpriteRenderer::SetColor(const Color& c) {
    // Stored in both places, so a colour set before Awake reaches the material later.
    m_color = c;
    if (material()) material()->color = c;
}

}  // namespace Ink
