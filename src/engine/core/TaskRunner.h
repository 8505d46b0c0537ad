#pragma once
#include "engine/core/Component.h"

namespace Ink {

/// The shared task runner: a persistent component that hosts tasks which must outlive the
/// component that asked for them (delayed calls, fire-and-forget animations).
class TaskRunner : public Component {
public:
    /// The runner, created on first use in the persistent scene.
    static TaskRunner* Shared();
    /// Starts a task on the shared runner.
    static TaskHandle Run(Task task);
    static void Stop(TaskHandle handle);
};

}  // namespace Ink
