/*
 * Kills crew that enter the zone and gives other code the height of the lowest zone. Enabled zones
 * list themselves in a shared vector, and KillFloor scans it for the lowest Bottom, keeping the
 * result for the frame. Enabling or disabling a zone clears that result.
 */
#include "battle/KillTrigger.h"

#include <algorithm>
#include <cmath>

#include "battle/Characters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/world/Collider.h"

using namespace Ink;

INK_REGISTER_TYPE(KillTrigger);

std::vector<Ref<KillTrigger>>& KillTrigger::Active() {
    static std::vector<Ref<KillTrigger>> zones;
    return zones;
}

namespace {
// Every projectile asks every frame; the zones do not move within a frame.
struct FloorCache {
    int64_t frame = -1;
    size_t live = 0;  // zones alive when it was taken: an engine reset frees them without OnDisable
    float floor = 0.f;
};
FloorCache& Cache() {
    static FloorCache cache;
    return cache;
}
}  // namespace

void KillTrigger::OnEnable() {
    Active().push_back(Ref<KillTrigger>(this));
    // No real frame number is -1, so the next KillFloor call recomputes even within this frame.
    Cache().frame = -1;
}

void KillTrigger::OnDisable() {
    Cache().frame = -1;
    auto& zones = Active();
    // The same sweep also drops references whose zone is already gone.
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
    // A box centred at world y -10 with size 2 and scale 3 has its bottom at -10 - 3 = -13. The
    // absolute value keeps a mirrored scale from giving the top; rotation is not taken into the
    // half height.
    if (const auto* box = GetComponent<BoxCollider>())
        bottom = t->TransformPoint(box->m_center).y - 0.5f * std::fabs(box->m_size.y * t->lossyScale().y);
    return bottom;
}

float KillTrigger::KillFloor() {
    FloorCache& cache = Cache();
    const int64_t frame = Time::frameCount();
    size_t live = 0;
    // Counted on every call: if two zones become one without OnDisable, the count differs from the
    // cached one and forces a new scan.
    for (const Ref<KillTrigger>& ref : Active()) live += ref ? 1 : 0;
    if (cache.frame == frame && cache.live == live) return cache.floor;
    float floor = -1e9f;
    bool any = false;
    for (const Ref<KillTrigger>& ref : Active())
        if (KillTrigger* zone = ref.Get()) {
            // The first zone replaces the -1e9 start value, which min would otherwise always keep.
            floor = any ? std::min(floor, zone->Bottom()) : zone->Bottom();
            any = true;
        }
    cache = {frame, live, floor};
    return floor;
}
