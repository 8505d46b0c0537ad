/*
 * Creates one persistent host component on demand and starts tasks on it; the reference is checked
 * on each use, so a null one leads to a new host.
 */
#include "engine/core/TaskRunner.h"

#include "engine/core/Engine.h"

namespace Ink {

namespace {
Ref<TaskRunner> s_shared;
}

TaskRunner* TaskRunner::Shared() {
    if (TaskRunner* r = s_shared.Get()) return r;
    GameObject* go = GameObject::Create("TaskRunner", SceneManager::PersistentScene());
    s_shared = Ref<TaskRunner>(go->AddComponent<TaskRunner>());
    return s_shared.Get();
}

TaskHandle TaskRunner::Run(Task task) { return Shared()->StartCoroutine(std::move(task)); }

void TaskRunner::Stop(TaskHandle handle) { TaskScheduler::Stop(handle); }

}  // namespace Ink
