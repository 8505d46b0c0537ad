/*
 * Keeps a global list of methods callable by name and runs the events that refer to them.
 * Registration appends type-checked callables; AuthorEvent::Invoke resolves its data-set calls
 * through MethodRegistry, then runs the code listeners.
 */
#include "engine/ui/AuthorEvent.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace Ink {
namespace {

struct MethodEntry {
    std::string name;
    std::type_index type;
    std::function<bool(Object*)> call;
};

std::vector<MethodEntry>& Methods() {
    // A local static is built on first use, so registrations made during static initialization
    // work whatever the order of the source files.
    static std::vector<MethodEntry> methods;
    return methods;
}

bool InvokeOn(Object* o, const std::string& method) {
    for (const MethodEntry& e : Methods())
        if (e.name == method && e.call(o)) return true;
    return false;
}

}  // namespace

void MethodRegistry::Add(const char* name, std::type_index type, std::function<bool(Object*)> call) {
    Methods().push_back({name, type, std::move(call)});
}

bool MethodRegistry::Exists(const std::string& method) {
    for (const MethodEntry& e : Methods())
        if (e.name == method) return true;
    return false;
}

bool MethodRegistry::Invoke(Object* target, const std::string& method) {
    if (!target) return false;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        for (const auto& c : go->Components())
            if (!c->State().destroyed && InvokeOn(c.get(), method)) return true;
        return false;
    }
    return InvokeOn(target, method);
}

void AuthorEvent::Invoke() const {
    for (const PersistentCall& call : m_calls) {
        Object* target = call.target.Get();
        if (!target || call.method.empty()) continue;
        if (MethodRegistry::Invoke(target, call.method)) continue;
        const auto* c = dynamic_cast<const Component*>(target);
        // Components are reported under the name of their object.
        const std::string& owner = c && c->gameObject() ? c->gameObject()->GetName() : target->GetName();
        Log::Error("Event call '" + call.method + "' names no registered method of '" + owner +
                   "'; register it with INK_REGISTER_METHOD");
    }
    m_listeners.Invoke();
}

}  // namespace Ink
