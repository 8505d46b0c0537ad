/*
 * Applies enable toggles and ties coroutines to their component. A toggle stores the flag first
 * and calls OnEnable or OnDisable only for an awoken component on an active object; otherwise the
 * activation code in GameObject.cpp reads the flag later. Tasks are started under the component's
 * id, so they can be stopped as a group.
 */
#include "engine/core/Component.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace Ink {

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }

const std::string& Component::GetTypeName() const { return TypeRegistry::NameOf(*this); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_state.destroyed || !m_gameObject || !m_gameObject->activeInHierarchy() || !m_state.awoken) return;
    if (enabled && !m_state.enabledCalled) {
        // Set before the hook: if OnEnable disables the component again, the nested call finds the
        // flag set and delivers the matching OnDisable.
        m_state.enabledCalled = true;
        OnEnable();
        if (!m_state.started) Engine::EngineQueueStart(this);
    } else if (!enabled && m_state.enabledCalled) {
        m_state.enabledCalled = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && !m_state.destroyed && m_gameObject && m_gameObject->activeInHierarchy();
}

TaskHandle Component::StartCoroutine(Task task) {
    if (m_state.destroyed || !m_gameObject || !m_gameObject->activeInHierarchy()) {
        Log::Error("StartCoroutine refused: '" + (m_gameObject ? m_gameObject->GetName() : std::string("?")) +
                   "' is inactive or destroyed; activate the object first or run the task on the shared runner");
        return {};
    }
    return TaskScheduler::Start(std::move(task), GetId());
}

void Component::StopCoroutine(TaskHandle handle) { TaskScheduler::Stop(handle); }

void Component::StopAllCoroutines() { TaskScheduler::StopAllFor(GetId()); }

}  // namespace Ink
