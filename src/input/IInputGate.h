#pragma once
#include <memory>

namespace TamGameplay {

/// The studio services' input gate: the engine's pointer state per finger, answering false for a
/// finger it does not track or while it blocks input (adverts, some pop-ups).
class IInputGate {
public:
    virtual ~IInputGate() = default;
    virtual bool GetMouseButtonDown(int fingerIndex) const = 0;
    virtual bool GetMouseButton(int fingerIndex) const = 0;
    virtual bool GetMouseButtonUp(int fingerIndex) const = 0;
};

/// Without the studio services: the engine's touches by finger id, nothing blocked.
class EngineInputGate : public IInputGate {
public:
    bool GetMouseButtonDown(int fingerIndex) const override;
    bool GetMouseButton(int fingerIndex) const override;
    bool GetMouseButtonUp(int fingerIndex) const override;
};

/// The gate in use: the installed one, else the engine gate.
class InputGate {
public:
    static const IInputGate& Get();
    /// Installs a gate (null restores the engine gate). Main thread only.
    static void Set(std::shared_ptr<IInputGate> gate);
};

}  // namespace TamGameplay
