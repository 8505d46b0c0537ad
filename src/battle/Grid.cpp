/*
 * Clones a template block over an x-y grid once, at Start, and does nothing if the start point or
 * the block is unset.
 */
#include "battle/Grid.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"

using namespace Ink;

INK_REGISTER_TYPE(Grid);

void Grid::Start() {
    const Transform* start = m_startPoint.Get();
    const Transform* block = m_collider.Get();
    if (!start || !block) return;
    const Vector3 origin = start->position();
    for (int i = 0; i < m_xCount; ++i)
        for (int j = 0; j < m_yCount; ++j) {
            // With m_dis 0.5, i = 2 and j = 3 land at origin + (1, 1.5, 0).
            const Vector3 at = origin + Vector3(m_dis * static_cast<float>(i), m_dis * static_cast<float>(j), 0.f);
            if (GameObject* copy = Instantiate(block->gameObject(), at, Quat::Identity()))
                copy->transform()->SetLocalScale(Vec::One() * m_scale);
        }
}
