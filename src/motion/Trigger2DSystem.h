#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/TriggerSpace2D.h"

namespace TamGameplay {

/// Delivers the 2-D trigger overlaps of each physics step to the ITrigger2DListener components of
/// both objects. Runs after the physics system; steps the 2-D space itself on the steps in which
/// the physics system has no 3-D work (and so does not step the world).
class Trigger2DSystem : public Ink::EngineSystem {
public:
    /// The system, plugged into the frame loop after the physics system on first use.
    static Trigger2DSystem& Get();

    /// Steps the 2-D space when nothing else did, then delivers the step's enters and exits.
    void OnFixedStep() override;
    /// Engine reset frees colliders without their hooks: their shapes are removed here.
    void OnReset() override;

    /// Collider2D components report the shapes they own, so a reset can remove them.
    void Track(Ink::Collider2DId id) { m_live.push_back(id); }
    void Untrack(Ink::Collider2DId id);

private:
    Trigger2DSystem() = default;
    static void Deliver(const Ink::Trigger2DEvent& e, bool enter);

    std::vector<Ink::Collider2DId> m_live;
};

}  // namespace TamGameplay
