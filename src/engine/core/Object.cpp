/*
 * Hands out ids for engine objects from a table of slots and turns an id back into its object.
 * Construction registers an object; retiring or destroying it empties the slot, raises the
 * generation and puts the index on a free list for a later registration. A lookup compares
 * generations, so an old id for a reused slot yields null.
 */
#include "engine/core/Object.h"

#include <cassert>

namespace Ink {

// Never destroyed: objects held by other statics (cached assets) unregister during exit, after
// function-local statics of this file would already be gone.
std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static auto* slots = new std::vector<Slot>(1);  // slot 0 is the none id
    return *slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
    static auto* list = new std::vector<uint32_t>();
    return *list;
}

ObjectId ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].object = nullptr;
    // Id {3, 1} stops matching here; the next object in slot 3 gets {3, 2}.
    ++slots[id.index].generation;
    FreeList().push_back(id.index);
}

Object* ObjectRegistry::Lookup(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t ObjectRegistry::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

Object::Object() : m_id(ObjectRegistry::Register(this)) {}

Object::~Object() { EngineRetire(); }

void Object::EngineRetire() {
    // Lets the destructor run after an explicit retirement without unregistering twice.
    if (!m_alive) return;
    ObjectRegistry::Unregister(m_id);
    m_alive = false;
}

}  // namespace Ink
