/*
 * Gives battle tests a clean world and short helpers for filling it. SetUp resets the engine,
 * empties the static events, installs a config and subscribes the recorders; TearDown takes the
 * same things out again so that nothing static points into a finished test. Tests build objects
 * with Make, add components, activate them, and then advance time with Step or StepSeconds.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleDirectory.h"
#include "battle/FightManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/InputSystem.h"
#include "engine/world/PhysicsSystem.h"
#include "engine/world/RenderSystem.h"
#include "engine/world/Rigidbody.h"
#include "flow/GameplayEvents.h"
#include "services/ConfigParams.h"

namespace BattleTest {

/// A fresh engine per test with the battle's systems, known tuning values, and the fight's end
/// and restart recorded instead of acted on.
class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Ink::Engine::Reset();
        // A reset frees components without their destruction hooks: drop what they left subscribed.
        using TamGameplay::GameplayEvents;
        GameplayEvents::SpawnEnemy.Clear();
        GameplayEvents::Data.Clear();
        GameplayEvents::Ink.Clear();
        GameplayEvents::DriveVehicle.Clear();
        GameplayEvents::SpwanPlayer.Clear();
        GameplayEvents::PlayerDie.Clear();
        GameplayEvents::GameFinished.Clear();
        Ink::InputSystem::Get();
        Ink::PhysicsSystem::Get();
        Ink::RenderSystem::Get();
        m_config = std::make_unique<ConfigParams>();
        // The static instance is a plain pointer to an object this fixture owns, so TearDown sets
        // it back to null before m_config is freed.
        ConfigParams::SetInstance(m_config.get());
        restarts = 0;
        // The hook captures this fixture, so it must be emptied in TearDown; otherwise it would
        // point at a destroyed object.
        FightManager::s_restartHook = Ink::Callback<void()>::Lambda([this] { ++restarts; });
        // Kept in a member because the same callback is needed again to unsubscribe.
        m_finished = Ink::Callback<void(bool)>::Lambda([this](bool lost) { finished.push_back(lost); });
        TamGameplay::GameplayEvents::GameFinished += m_finished;
    }
    void TearDown() override {
        TamGameplay::GameplayEvents::GameFinished -= m_finished;
        Ink::Engine::Reset();
        FightManager::s_restartHook = {};
        ConfigParams::SetInstance(nullptr);
        // The directory holds transforms of objects that the reset has just done away with.
        BattleDirectory::Clear();
    }

    ConfigParams& Config() { return *m_config; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Ink::Engine::Tick(0.02f);
    }
    // Adding a half rounds to the nearest frame count. 0.9 s gives 45 frames even if the float
    // division lands just below 45, where plain truncation would give 44.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / 0.02f + 0.5f)); }

    /// An object built inactive, so its components are all in place before they wake.
    static Ink::GameObject* Make(const std::string& name, Ink::Vector3 position = Ink::Vector3(0.f),
                                 Ink::Transform* parent = nullptr) {
        Ink::GameObject* go = Ink::GameObject::Create(name);
        // The object is returned inactive, and the caller has to activate it once its components
        // and their fields are set.
        go->SetActive(false);
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetPosition(position);
        return go;
    }
    static Ink::Rigidbody* AddBody(Ink::GameObject* go, bool kinematic = false, bool gravity = true) {
        auto* rb = go->AddComponent<Ink::Rigidbody>();
        // Set as fields on a body that is normally still asleep; tests that change a body already
        // awake use the setters.
        rb->m_isKinematic = kinematic;
        rb->m_useGravity = gravity;
        return rb;
    }
    static Ink::BoxCollider* AddBox(Ink::GameObject* go, Ink::Vector3 size, bool trigger = false) {
        auto* box = go->AddComponent<Ink::BoxCollider>();
        box->m_size = size;
        box->m_isTrigger = trigger;
        return box;
    }
    /// A main camera at z = −10 looking along +z.
    static Ink::Camera* MakeCamera(Ink::Vector3 position = {0.f, 0.f, -10.f}) {
        Ink::GameObject* go = Ink::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        return go->AddComponent<Ink::Camera>();
    }

    int restarts = 0;
    // One entry for each GameFinished report, in order; true means that the player's side lost.
    std::vector<bool> finished;

private:
    std::unique_ptr<ConfigParams> m_config;
    Ink::Callback<void(bool)> m_finished;
};

}  // namespace BattleTest
