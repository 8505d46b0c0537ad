#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"

#include <cassert>
#include <cmath>
#include <cstring>

namespace Ink {

using namespace PhysicsDetail;

namespace {

void HashBytes(uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001B3ull;
    }
}

void HashVector(uint64_t& hash, const btVector3& v) {
    float xyz[3] = {v.x(), v.y(), v.z()};
    HashBytes(hash, xyz, sizeof xyz);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
    assert(std::isfinite(dt) && dt > 0.f && "PhysicsWorld::Step: dt must be a positive number of seconds");
    if (!(std::isfinite(dt) && dt > 0.f)) return;
    Impl& w = *m_impl;
    if (dt != w.m_stepDt) {
        w.m_stepDt = dt;
        for (BodyRecord& b : w.m_bodies)
            if (b.alive) w.ApplyDamping(b);
    }
    for (BodyRecord& b : w.m_bodies) {
        if (!b.alive) continue;
        b.velocityBeforeStep = b.body->getLinearVelocity();
        b.angularBeforeStep = b.body->getAngularVelocity();
        // The step moves dynamic bodies away from any pose written to them.
        if (b.type == BodyType::Dynamic) b.written = false;
    }
    // The step's own bounds pass covers every awake object moved since the last step.
    w.m_aabbsStale = false;
    // maxSubSteps 0: Bullet takes exactly one internal step of dt, with no interpolated poses.
    w.m_world->stepSimulation(dt, 0, dt);
    // Integration moved awake bodies past their bounds; queries freshen them when they next look.
    w.m_aabbsStale = true;
    // Only dynamic bodies moved in the step; trigger objects of the others moved with their body.
    for (uint32_t b : w.m_bodiesWithTriggers)
        if (w.m_bodies[b].type == BodyType::Dynamic) w.SyncTriggers(w.m_bodies[b]);
    w.m_tracker.Update(w);
    w.m_space2D.Step();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    Impl& w = *m_impl;
    w.m_world->setGravity(ToBt(gravity));
    // Bullet only updates awake bodies; sleeping ones must fall too once woken.
    for (BodyRecord& b : w.m_bodies)
        if (b.alive && b.useGravity) b.body->setGravity(ToBt(gravity));
}

void PhysicsWorld::SetSolverIterations(int iterations) {
    if (iterations >= 1 && iterations <= 255) m_impl->m_world->getSolverInfo().m_numIterations = iterations;
}

int PhysicsWorld::SolverIterations() const { return m_impl->m_world->getSolverInfo().m_numIterations; }

Vector3 PhysicsWorld::Gravity() const { return FromBt(m_impl->m_world->getGravity()); }

void PhysicsWorld::SetLayerMatrix(const LayerMatrix& layers) {
    if (layers == m_impl->m_layers) return;
    m_impl->m_layers = layers;
    m_impl->RefilterAll();
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    LayerMatrix layers = m_impl->m_layers;
    layers.Set(layerA, layerB, collide);
    SetLayerMatrix(layers);
}

const LayerMatrix& PhysicsWorld::Layers() const { return m_impl->m_layers; }

uint64_t PhysicsWorld::StateHash() const {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const BodyRecord& b : m_impl->m_bodies) {
        if (!b.alive) continue;
        const btTransform& t = b.body->getWorldTransform();
        HashVector(hash, t.getOrigin());
        for (int r = 0; r < 3; ++r) HashVector(hash, t.getBasis()[r]);
        HashVector(hash, b.body->getLinearVelocity());
        HashVector(hash, b.body->getAngularVelocity());
    }
    return hash;
}

TriggerSpace2D& PhysicsWorld::Triggers2D() { return m_impl->m_space2D; }

int PhysicsWorld::ObjectCount() const { return m_impl->m_world->getNumCollisionObjects(); }

uint64_t PhysicsWorld::PoseWrites() const { return m_impl->m_poseWrites; }

const std::vector<ContactEvent>& PhysicsWorld::ContactEnters() const { return m_impl->m_tracker.ContactEnters(); }
const std::vector<ContactEvent>& PhysicsWorld::ContactExits() const { return m_impl->m_tracker.ContactExits(); }
const std::vector<ContactEvent>& PhysicsWorld::TriggerEnters() const { return m_impl->m_tracker.TriggerEnters(); }
const std::vector<ContactEvent>& PhysicsWorld::TriggerExits() const { return m_impl->m_tracker.TriggerExits(); }

}  // namespace Ink
