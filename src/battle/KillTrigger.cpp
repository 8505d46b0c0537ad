#include "battle/KillTrigger.h"

#include <algorithm>
#include <cmath>

#include "battle/Characters.h"
#include "engine/core/GameObject.h"
#include "engine/world/Collider.h"

using namespace Ink;

INK_REGISTER_TYPE(KillTrigger);

std::vector<Ref<KillTrigger>>& KillTrigger::Active() {
    static std::vector<Ref<KillTrigger>> zones;
    return zones;
}

void KillTrigger::OnEnable() { Active().push_back(Ref<KillTrigger>(this)); }

void KillTrigger::OnDisable() {
    auto& zones = Active();
    zones.erase(std::remove_if(zones.begin(), zones.end(),
                               [this](const Ref<KillTrigger>& z) { return !z || z.Get() == this; }),
                zones.end());
}

void KillTrigger::OnTriggerEnter(Collider* other) {
    if (!other) return;
    if (auto* crew = other->gameObject()->GetComponent<Characters>()) crew->Die();
}

float KillTrigger::Bottom() const {
    const Transform* t = transform();
    float bottom = t->position().y;
    if (const auto* box = GetComponent<BoxCollider>())
        bottom = t->TransformPoint(box->m_center).y - 0.5f * std::fabs(box->m_size.y * t->lossyScale().y);
    return bottom;
}

float KillTrigger::KillFloor() {
    float floor = -1e9f;
    bool any = false;
    for (const Ref<KillTrigger>& ref : Active())
        if (KillTrigger* zone = ref.Get()) {
            floor = any ? std::min(floor, zone->Bottom()) : zone->Bottom();
            any = true;
        }
    return floor;
}
