/*
 * Gathers points and reduces them to a direction and a visible marker at their mean.
 */
#include "battle/GridBlock.h"

#include "engine/core/GameObject.h"
#include "engine/world/Renderers.h"

using namespace Ink;

INK_REGISTER_TYPE(GridBlock);

void GridBlock::AddPoints(Vector3 point) { m_collisionPoint.push_back(point); }

bool GridBlock::GetDir(Vector3& dir) {
    if (m_collisionPoint.empty()) {
        dir = Vector3(0.f);
        return false;
    }
    // Only the end points set the direction, while every point pulls the mean: (0,0,0), (1,2,0),
    // (4,0,0) give (4,0,0) and about (1.67, 0.67, 0).
    dir = m_collisionPoint.back() - m_collisionPoint.front();
    Vector3 mean(0.f);
    for (const Vector3& p : m_collisionPoint) mean += p;
    mean /= static_cast<float>(m_collisionPoint.size());
    // Each call that finds points adds another marker; earlier ones stay.
    GameObject* marker = GameObject::Create("Cylinder", gameObject()->GetScene());
    marker->AddComponent<MeshRenderer>()->m_mesh = PrimitiveType::Cylinder;
    marker->transform()->SetLocalScale(Vec::One() * 0.2f);
    marker->transform()->SetPosition(mean);
    const Vector3 e = Quat::ToEuler(Quat::LookRotation(dir, Vec::Up()));
    marker->transform()->SetRotation(Quat::Euler(e.x + 90.f, e.y, e.z));
    return true;
}
