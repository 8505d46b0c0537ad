#include "battle/WeaponProjectile.h"

#include <cmath>

#include "battle/KillTrigger.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace Ink;

INK_REGISTER_TYPE(WeaponProjectile);

namespace {

// q with its Euler pitch raised by an angle whose half has cosine c and sine s: Euler(e.x + angle,
// e.y, e.z) for e = ToEuler(q), which is q turned about its local axis (cos ez, −sin ez, 0). The roll
// ez is read from q directly, with ToEuler's gimbal rule (no roll near ±90° pitch): no
// trigonometry per frame.
Quaternion RaisePitch(const Quaternion& q, float c, float s) {
    const float sinPitch = 2.f * (q.w * q.x - q.y * q.z);
    Vector3 axis = Vec::Right();
    if (std::fabs(sinPitch) <= 0.999999f) {
        const float a = 2.f * (q.w * q.z + q.x * q.y), b = 1.f - 2.f * (q.x * q.x + q.z * q.z);
        const float h = std::sqrt(a * a + b * b);
        if (h > 0.f) axis = Vector3(b / h, -a / h, 0.f);
    }
    return Quat::Normalize(q * Quaternion(c, s * axis.x, s * axis.y, 0.f));
}

}  // namespace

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
    if (m_pitchFor != m_rot) {
        const double half = double(m_rot * Mathf::DEG2RAD) * 0.5;
        m_pitchCos = float(std::cos(half));
        m_pitchSin = float(std::sin(half));
        m_pitchFor = m_rot;
    }
    t->SetRotation(RaisePitch(Quat::LookRotation(body->velocity(), Vec::Forward()), m_pitchCos, m_pitchSin));
}
