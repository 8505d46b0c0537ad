#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace Ink {

class Rigidbody;
class Collider;

/// The scene's physics: owns the Bullet world, keeps bodies and colliders in step with their
/// transforms, and delivers contact and trigger notifications after each fixed step.
/// Fixed step order: transform-to-body sync, simulate, body-to-transform write-back, notifications.
/// The sync first takes destroyed components out of the simulation, so they miss every later step
/// of the frame; then it writes only the poses of transforms that changed.
class PhysicsSystem : public EngineSystem {
public:
    /// The system, created and plugged into the frame loop on first use.
    static PhysicsSystem& Get();
    static PhysicsWorld& World() { return Get().m_world; }

    void OnFixedStep() override;
    void OnReset() override;

    /// Components register while active and enabled.
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    void Register(Collider* collider);
    void Unregister(Collider* collider);

    /// Packs an engine object id into the physics layer's user id, and back.
    static uint64_t UserId(const Object* o);
    static Object* FromUserId(uint64_t id);

    size_t BodyCount() const { return m_bodyCount; }
    size_t ColliderCount() const { return m_colliders.size(); }

    /// Enabled bodies and colliders by kind; static counts solid colliders without a body.
    struct Census {
        int dynamic = 0, kinematic = 0, statics = 0, triggers = 0;
    };
    Census CountBodies() const;

    /// Wall-clock seconds spent in the world's step alone, and in the whole fixed step around it
    /// (transform sync, step, write-back, notifications), since start-up.
    double StepSeconds() const { return m_stepSeconds; }
    double FixedStepSeconds() const { return m_fixedStepSeconds; }

private:
    PhysicsSystem();
    void SyncTransformsToBodies();
    void WriteBackBodies();
    void DeliverEvents();

    template <class F>
    void ForEachBody(F&& f) const {
        for (const std::vector<Rigidbody*>& level : m_bodyLevels)
            for (Rigidbody* rb : level) f(rb);
    }

    PhysicsWorld m_world;
    // Registered while enabled, by transform depth so parents write back before their children;
    // each component knows its place, so registering and leaving take constant time.
    std::vector<std::vector<Rigidbody*>> m_bodyLevels;
    size_t m_bodyCount = 0;
    std::vector<Collider*> m_colliders;
    std::vector<Rigidbody*> m_leavingBodies;
    std::vector<Collider*> m_leavingColliders;
    double m_stepSeconds = 0.0;
    double m_fixedStepSeconds = 0.0;
};

}  // namespace Ink
