/*
 * Records at Start how far the other tyres sit from the first, then in each physics step pushes
 * the first and places the others around it. Move and Stop merely set m_clickFlag and m_moveDir,
 * which FixedUpdate reads, while jumps apply their impulse at once to separate tyre lists.
 */
#include "battle/TyreManager.h"

#include <cassert>

#include "engine/core/GameObject.h"

using namespace Ink;

INK_REGISTER_TYPE(TyreManager);

void TyreManager::Start() {
    assert(!m_tyre.empty() && "a vehicle needs at least one tyre in m_tyre");
    Rigidbody* first = m_tyre.empty() ? nullptr : m_tyre[0].Get();
    if (first) {
        const Vector3 origin = first->transform()->position();
        for (size_t j = 1; j < m_tyre.size(); ++j) {
            Rigidbody* tyre = m_tyre[j].Get();
            // A missing tyre still gets a zero entry, so that entry j − 1 keeps belonging to tyre
            // j.
            m_allTyreDistance.push_back(tyre ? tyre->transform()->position() - origin : Vector3(0.f));
        }
    }
    // Comes last, so the offsets are already recorded if the vehicle is activated later.
    if (m_disable) gameObject()->SetActive(false);
}

void TyreManager::FixedUpdate() {
    // Once the game is stopped the other tyres are no longer placed either.
    if (m_stopgame || m_tyre.empty()) return;
    Rigidbody* first = m_tyre[0].Get();
    if (!first) return;
    Vector3 v = first->velocity();
    // Adds to the velocity at every step, so speed builds up while driving: m_force 0.5 and x 0.4
    // add 0.2 per step.
    if (m_clickFlag) v.x += 1.f * m_force * m_moveDir.x;
    first->SetVelocity(v);
    const Vector3 origin = first->transform()->position();
    const size_t offsets = m_allTyreDistance.size();
    // The second bound covers offsets that were not recorded, as when the first tyre was missing
    // at Start.
    for (size_t j = 1; j < m_tyre.size() && j - 1 < offsets; ++j) {
        Rigidbody* tyre = m_tyre[j].Get();
        if (!tyre) continue;
        const Vector3& offset = m_allTyreDistance[j - 1];
        // Keeps the tyre's own height, so bumps and hops survive the placement.
        tyre->transform()->SetPosition({origin.x + offset.x, tyre->position().y, origin.z + offset.z});
    }
}

void TyreManager::Move(Vector3 dir) {
    m_moveDir = dir;
    m_clickFlag = true;
}

void TyreManager::Stop() {
    m_clickFlag = false;
    m_moveDir = Vector3(0.f);
}

void TyreManager::StopGame(bool) { m_stopgame = true; }

void TyreManager::JumpForward() { Jump(m_frontTyre, m_jump); }

void TyreManager::JumpBackward() { Jump(m_backTyre, m_jump); }

Transform* TyreManager::FirstTyre() const {
    Rigidbody* first = m_tyre.empty() ? nullptr : m_tyre[0].Get();
    return first ? first->transform() : nullptr;
}

// A strength of 5000 gives each tyre an upward impulse of 5.
void TyreManager::Jump(const std::vector<Ref<Rigidbody>>& tyres, float strength) {
    for (const Ref<Rigidbody>& ref : tyres)
        if (Rigidbody* tyre = ref.Get()) tyre->AddForce(Vec::Up() * strength / 1000.f, ForceMode::Impulse);
}
