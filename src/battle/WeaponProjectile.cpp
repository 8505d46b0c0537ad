#include "battle/WeaponProjectile.h"

#include "battle/KillTrigger.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace Ink;

INK_REGISTER_TYPE(WeaponProjectile);

void WeaponProjectile::Start() { rbody = Ref<Rigidbody>(GetComponent<Rigidbody>()); }

void WeaponProjectile::Update() {
    m_age += Time::deltaTime();
    Transform* t = transform();
    if (m_age >= m_lifeTime || t->position().y < KillTrigger::KillFloor()) {
        Destroy(gameObject());
        return;
    }
    Rigidbody* body = rbody.Get();
    if (!body) return;
    Vector3 d = Vec::Normalized(body->velocity());
    Vector3 e = Quat::ToEuler(Quat::LookRotation(d, Vec::Forward()));
    t->SetRotation(Quat::Euler(e.x + m_rot, e.y, e.z));
}
