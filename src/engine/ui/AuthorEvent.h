#pragma once
// Author-bound event lists: calls set in data ({"target": {"$ref": "id"}, "method": "OnPress"})
// plus listeners added in code. A method is callable by name once its class registers it with
// INK_REGISTER_METHOD next to INK_REGISTER_TYPE.
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Serializer.h"

namespace Ink {

/// Methods without arguments callable by name on registered component types.
class MethodRegistry {
public:
    template <class T>
    static bool Register(const char* name, void (T::*method)()) {
        Add(name, std::type_index(typeid(T)), [method](Object* o) {
            T* t = dynamic_cast<T*>(o);
            if (!t) return false;
            (t->*method)();
            return true;
        });
        return true;
    }
    /// Calls the named method on target, or for a scene object on the first of its components that
    /// has it. False when nothing of that name applies.
    static bool Invoke(Object* target, const std::string& method);
    /// True when some registered type has a method of that name.
    static bool Exists(const std::string& method);

private:
    static void Add(const char* name, std::type_index type, std::function<bool(Object*)> call);
};

/// One call set in data: a method by name on an object or component of the same file.
struct PersistentCall {
    Ref<Object> target;
    std::string method;

    template <class B>
    static void Reflect(B& b) {
        b.Field("target", &PersistentCall::target).Field("method", &PersistentCall::method);
    }
};

class AuthorEvent {
public:
    AuthorEvent() = default;
    AuthorEvent(const AuthorEvent&) = delete;
    AuthorEvent& operator=(const AuthorEvent&) = delete;

    /// Calls the data-set calls in order (a destroyed target is skipped, an unknown method logs one
    /// error), then the code listeners in order.
    void Invoke() const;
    void AddListener(const Callback<void()>& listener) { m_listeners += listener; }
    /// Removes the last equal listener.
    void RemoveListener(const Callback<void()>& listener) { m_listeners -= listener; }
    void RemoveAllListeners() { m_listeners.Clear(); }
    void AddPersistentCall(Object* target, std::string method) { m_calls.push_back({Ref<Object>(target), std::move(method)}); }
    int PersistentCallCount() const { return static_cast<int>(m_calls.size()); }
    int ListenerCount() const { return m_listeners.Count(); }

    /// Data side: the persistent calls (copied with their object; listeners are not).
    std::vector<PersistentCall>& EngineCalls() { return m_calls; }
    const std::vector<PersistentCall>& EngineCalls() const { return m_calls; }

private:
    std::vector<PersistentCall> m_calls;
    CallbackList<void()> m_listeners;
};

/// An event is written as the array of its persistent calls.
template <>
struct Serializer<AuthorEvent> {
    static void Read(const nlohmann::json& j, AuthorEvent& v, LoadContext& ctx) {
        if (detail::IsNull(j)) { v.EngineCalls().clear(); return; }
        Serializer<std::vector<PersistentCall>>::Read(j, v.EngineCalls(), ctx);
    }
    static void Write(const AuthorEvent& v, nlohmann::json& out, SaveContext& ctx) {
        Serializer<std::vector<PersistentCall>>::Write(v.EngineCalls(), out, ctx);
    }
};

}  // namespace Ink

/// Makes Type::Method callable by name from data (put it in the type's .cpp, at namespace scope).
#define INK_REGISTER_METHOD(Type, Method) \
    static const bool INK_CONCAT(s_inkMethod_, __COUNTER__) = ::Ink::MethodRegistry::Register<Type>(#Method, &Type::Method)
