#pragma once
// Trigger overlaps in the xy plane for 2D colliders: axis-aligned boxes and circles, checked
// pairwise once per step. Meant for the few 2D triggers a scene has, not for 2D dynamics.
#include "engine/base/Math.h"
#include "engine/physics/LayerMatrix.h"

#include <cstdint>
#include <vector>

namespace Ink {

struct Collider2DId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNone() const { return generation == 0; }
    bool operator==(const Collider2DId&) const = default;
};

enum class Shape2DType : uint8_t { Box, Circle };

struct Collider2DDesc {
    Shape2DType type = Shape2DType::Box;
    Vector2 center{0.f, 0.f};  // world xy
    Vector2 size{1.f, 1.f};    // box: full extents, axis-aligned
    float radius = 0.5f;       // circle
    uint8_t layer = 0;
    bool isTrigger = false;
    bool hasBody = false;      // the collider moves with a (dynamic or kinematic) 2D body
    bool enabled = true;
    uint64_t userId = 0;
};

/// A pair that started or stopped overlapping in the last step; A has the lower index.
struct Trigger2DEvent {
    Collider2DId a, b;
    uint64_t userA = 0, userB = 0;
};

class TriggerSpace2D {
public:
    /// Adds a collider; an invalid shape (non-positive or non-finite size) logs and returns none.
    Collider2DId Create(const Collider2DDesc& desc);
    /// Removes the collider; its pairs end without an exit event. Stale ids are ignored.
    void Destroy(Collider2DId id);
    bool IsValid(Collider2DId id) const;
    /// Moves the collider's centre (world xy); seen by the next Step.
    void SetCenter(Collider2DId id, const Vector2& center);
    /// A disabled collider overlaps nothing; disabling ends its pairs without an exit event.
    void SetEnabled(Collider2DId id, bool enabled);
    uint64_t UserId(Collider2DId id) const;
    /// Which layers trigger with which; changes are seen by the next Step.
    LayerMatrix& Layers() { return m_layers; }

    /// Recomputes the overlapping trigger pairs: a pair counts when either collider is a trigger and
    /// at least one has a body. Replaces the event lists.
    void Step();
    /// Pairs that began overlapping in the last Step, in index order; valid until the next Step.
    const std::vector<Trigger2DEvent>& Enters() const { return m_enters; }
    /// Pairs that stopped overlapping in the last Step.
    const std::vector<Trigger2DEvent>& Exits() const { return m_exits; }

private:
    struct Slot {
        Collider2DDesc desc;
        uint32_t generation = 1;
        bool alive = false;
    };
    const Slot* Find(Collider2DId id) const;
    Slot* Find(Collider2DId id) { return const_cast<Slot*>(static_cast<const TriggerSpace2D*>(this)->Find(id)); }
    bool Interacts(const Slot& a, const Slot& b) const;
    void Purge(uint32_t index);
    Trigger2DEvent MakeEvent(uint64_t key) const;

    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    std::vector<uint64_t> m_touching;  // sorted pair keys (low index << 32 | high index)
    std::vector<uint64_t> m_current;
    std::vector<uint32_t> m_active;
    std::vector<Trigger2DEvent> m_enters, m_exits;
    LayerMatrix m_layers;
};

}  // namespace Ink
