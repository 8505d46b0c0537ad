#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace InkTest {

/// A fresh engine per test; Frame(dt) runs one frame of dt game seconds, longer than the
/// engine's per-frame clamp when needed (the time scale makes up the difference).
class MotionFixture : public ::testing::Test {
protected:
    static constexpr float REAL_FRAME = 0.25f;

    void SetUp() override { Ink::Engine::Reset(); }
    void TearDown() override { Ink::Engine::Reset(); }
    void Frame(float gameDelta = REAL_FRAME) {
        Ink::Time::SetTimeScale(gameDelta / REAL_FRAME);
        Ink::Engine::Tick(REAL_FRAME);
        Ink::Time::SetTimeScale(1.f);
    }
    void Frames(int n, float gameDelta = REAL_FRAME) {
        for (int i = 0; i < n; ++i) Frame(gameDelta);
    }
    static Ink::GameObject* Make(const char* name, Ink::Vector3 position = Ink::Vector3(0.f)) {
        Ink::GameObject* go = Ink::GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go;
    }
};

}  // namespace InkTest
