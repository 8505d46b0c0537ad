/*
 * Tracks which 2D collider pairs overlap and reports the changes between steps. Colliders live in
 * reused slots, and an id's generation tells the present occupant from earlier ones. Step tests
 * the live, enabled slots pairwise into a sorted key list and merges it with the previous step's
 * list to find enters and exits. Destroying or disabling a collider removes its pairs from that
 * stored list, so no exit follows.
 */
#include "engine/physics/TriggerSpace2D.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Ink {
namespace {

bool IsPositive(float v) { return std::isfinite(v) && v > 0.f; }

// The gap per axis is the centre distance minus half the summed sizes. Sizes 1 and 2 with centres
// 1.5 apart give 0, so touching edges do not overlap.
bool BoxesOverlap(const Collider2DDesc& a, const Collider2DDesc& b) {
    Vector2 gap = glm::abs(a.center - b.center) - (a.size + b.size) * 0.5f;
    return gap.x < 0.f && gap.y < 0.f;
}

bool CircleBoxOverlap(const Collider2DDesc& circle, const Collider2DDesc& box) {
    Vector2 half = box.size * 0.5f;
    // A centre inside the box is its own closest point, which gives distance 0 and an overlap for
    // every valid radius.
    Vector2 closest = glm::clamp(circle.center, box.center - half, box.center + half);
    Vector2 d = circle.center - closest;
    return d.x * d.x + d.y * d.y < circle.radius * circle.radius;
}

bool Overlap(const Collider2DDesc& a, const Collider2DDesc& b) {
    if (a.type == Shape2DType::Box && b.type == Shape2DType::Box) return BoxesOverlap(a, b);
    if (a.type == Shape2DType::Circle && b.type == Shape2DType::Circle) {
        Vector2 d = a.center - b.center;
        float r = a.radius + b.radius;
        return d.x * d.x + d.y * d.y < r * r;
    }
    return a.type == Shape2DType::Circle ? CircleBoxOverlap(a, b) : CircleBoxOverlap(b, a);
}

// The first index fills the high half, so keys order by a, then by b. Callers pass the lower index
// first, giving each pair one key.
uint64_t PairKey(uint32_t a, uint32_t b) { return static_cast<uint64_t>(a) << 32 | b; }

}  // namespace

Collider2DId TriggerSpace2D::Create(const Collider2DDesc& desc) {
    bool valid = desc.type == Shape2DType::Box ? IsPositive(desc.size.x) && IsPositive(desc.size.y) : IsPositive(desc.radius);
    if (!valid || !std::isfinite(desc.center.x) || !std::isfinite(desc.center.y)) {
        Log::Error("TriggerSpace2D::Create: size and radius must be positive and finite; collider not created");
        return {};
    }
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.desc = desc;
    slot.alive = true;
    return {index, slot.generation};
}

void TriggerSpace2D::Destroy(Collider2DId id) {
    Slot* slot = Find(id);
    if (!slot) return;
    // Pairs must go before the slot is reused, or the next collider at this index would inherit
    // them.
    Purge(id.index);
    slot->alive = false;
    // Old ids stop matching once the generation changes; on wrap-around 0 is skipped because it
    // marks the none id.
    if (++slot->generation == 0) slot->generation = 1;
    m_free.push_back(id.index);
}

bool TriggerSpace2D::IsValid(Collider2DId id) const { return Find(id) != nullptr; }

void TriggerSpace2D::SetCenter(Collider2DId id, const Vector2& center) {
    Slot* slot = Find(id);
    assert(slot && "TriggerSpace2D::SetCenter: stale collider id; check IsValid first");
    // Where asserts are compiled out, a stale id is ignored.
    if (slot) slot->desc.center = center;
}

void TriggerSpace2D::SetEnabled(Collider2DId id, bool enabled) {
    Slot* slot = Find(id);
    assert(slot && "TriggerSpace2D::SetEnabled: stale collider id; check IsValid first");
    if (!slot || slot->desc.enabled == enabled) return;
    slot->desc.enabled = enabled;
    // With its pairs forgotten, a collider enabled again while still overlapping gets a new enter
    // event in the next Step.
    if (!enabled) Purge(id.index);
}

uint64_t TriggerSpace2D::UserId(Collider2DId id) const {
    const Slot* slot = Find(id);
    return slot ? slot->desc.userId : 0;
}

const TriggerSpace2D::Slot* TriggerSpace2D::Find(Collider2DId id) const {
    if (id.IsNone() || id.index >= m_slots.size()) return nullptr;
    const Slot& slot = m_slots[id.index];
    return slot.alive && slot.generation == id.generation ? &slot : nullptr;
}

bool TriggerSpace2D::Interacts(const Slot& a, const Slot& b) const {
    return (a.desc.isTrigger || b.desc.isTrigger) && (a.desc.hasBody || b.desc.hasBody) &&
           m_layers.Collides(a.desc.layer, b.desc.layer);
}

void TriggerSpace2D::Purge(uint32_t index) {
    // Erasing keeps the remaining keys in order, which the merge in Step relies on.
    std::erase_if(m_touching, [index](uint64_t key) {
        return static_cast<uint32_t>(key >> 32) == index || static_cast<uint32_t>(key) == index;
    });
}

// Reading the present generations is correct because Destroy purges a slot's pairs before its
// generation changes.
Trigger2DEvent TriggerSpace2D::MakeEvent(uint64_t key) const {
    uint32_t a = static_cast<uint32_t>(key >> 32), b = static_cast<uint32_t>(key);
    return {{a, m_slots[a].generation}, {b, m_slots[b].generation}, m_slots[a].desc.userId, m_slots[b].desc.userId};
}

void TriggerSpace2D::Step() {
    m_enters.clear();
    m_exits.clear();
    m_active.clear();
    for (uint32_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].alive && m_slots[i].desc.enabled) m_active.push_back(i);
    // Ascending i, then ascending j, so the keys come out sorted.
    m_current.clear();
    for (size_t i = 0; i < m_active.size(); ++i) {
        const Slot& a = m_slots[m_active[i]];
        for (size_t j = i + 1; j < m_active.size(); ++j) {
            const Slot& b = m_slots[m_active[j]];
            if (Interacts(a, b) && Overlap(a.desc, b.desc)) m_current.push_back(PairKey(m_active[i], m_active[j]));
        }
    }
    // Merges two sorted lists: a key only in the old one is an exit, only in the new one an enter,
    // and in both no event. Old {1, 3} and new {3, 4} give exit 1 and enter 4.
    size_t p = 0, c = 0;
    while (p < m_touching.size() || c < m_current.size()) {
        if (c == m_current.size() || (p < m_touching.size() && m_touching[p] < m_current[c])) {
            m_exits.push_back(MakeEvent(m_touching[p++]));
        } else if (p == m_touching.size() || m_current[c] < m_touching[p]) {
            m_enters.push_back(MakeEvent(m_current[c++]));
        } else {
            ++p;
            ++c;
        }
    }
    // The new pairs become the next step's old ones; swapping reuses both buffers, and the stale
    // one is cleared before it is filled.
    m_touching.swap(m_current);
}

}  // namespace Ink
