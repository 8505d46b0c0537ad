#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Ink {

/// Identity of a live engine object: an index into the registry plus a generation. The zero id
/// is none; an id whose object was destroyed never resolves again.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNone() const { return index == 0; }
    bool operator==(const ObjectId&) const = default;
};

class Object;

/// Slot table mapping ids to live objects. Main thread only.
class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    /// After this the id resolves to nothing; the slot is reused with a new generation.
    static void Unregister(ObjectId id);
    static Object* Lookup(ObjectId id);
    static size_t LiveCount();

private:
    struct Slot { Object* object = nullptr; uint32_t generation = 1; };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

/// Base of everything that may be referred to by handle: scene objects, components, assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetId() const { return m_id; }
    /// False once destroyed (at once, not at the end of the frame).
    bool IsAlive() const { return m_alive; }
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// Engine: makes every handle to this object read as none from now on.
    void EngineRetire();

private:
    ObjectId m_id;  // kept after retiring, so callbacks built in OnDestroy still match
    bool m_alive = true;
    std::string m_name;
};

}  // namespace Ink
