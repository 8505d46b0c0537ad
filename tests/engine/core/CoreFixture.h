/*
 * Gives engine tests a clean engine, hand-driven frames and a component that journals its
 * lifecycle hooks in the order they fire.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace InkTest {

/// A fresh engine per test and a deterministic frame clock.
class CoreFixture : public ::testing::Test {
protected:
    // Resetting on both sides drops what an earlier test left and what this one made.
    void SetUp() override { Ink::Engine::Reset(); }
    void TearDown() override { Ink::Engine::Reset(); }
    // A quarter second is exact in binary, so repeated frames add up without rounding.
    void Frame(float dt = 0.25f) { Ink::Engine::Tick(dt); }
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
};

/// Appends "name:Hook" to a shared journal for every lifecycle hook.
class Recorder : public Ink::Component {
public:
    // Shared by all recorders and kept between tests; the fixture does not clear it.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> j;
        return j;
    }
    std::string label = "R";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // The label is read when the hook fires, so hooks that run before a test sets it are
    // journalled as "R".
    void Note(const char* hook) { Journal().push_back(label + ":" + hook); }
};

}  // namespace InkTest
