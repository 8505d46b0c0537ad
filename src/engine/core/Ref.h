#pragma once
#include <type_traits>

#include "engine/core/Object.h"

namespace Ink {

/// A handle to an engine object that reads as none once the object is destroyed. Store these,
/// never raw pointers, for anything that outlives the current call.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_id(object ? static_cast<const Object*>(object)->GetId() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : m_id(other.Id()) {}

    /// The object, or nullptr when none or destroyed. Valid for the current call only.
    T* Get() const {
        Object* o = ObjectRegistry::Lookup(m_id);
        if constexpr (std::is_same_v<T, Object>) return o;
        else return static_cast<T*>(o);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }
    ObjectId Id() const { return m_id; }
    void Reset() { m_id = {}; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    /// A handle of another type to the same object, none when the object is not a U.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(static_cast<Object*>(Get()))); }

    /// Wraps a raw id; the caller guarantees the id names a T.
    static Ref FromId(ObjectId id) { Ref r; r.m_id = id; return r; }

private:
    ObjectId m_id;
};

}  // namespace Ink
