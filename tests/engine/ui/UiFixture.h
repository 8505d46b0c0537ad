#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/RenderSystem.h"

namespace InkTest {

/// A fresh engine with a null screen of the reference size, so one canvas unit is one pixel.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Ink::Engine::Reset();
        Ink::RenderSystem::Get().SetDevice(std::make_unique<Ink::NullRenderDevice>(1080, 1920));
        Ink::UiSystem::Get();
        m_canvas = Ink::UiBuild::CreateCanvas("Canvas");
        Ink::RectTransform::ResetLayoutCount();
    }
    void TearDown() override {
        Ink::Engine::Reset();
        Ink::RenderSystem::Get().SetDevice(nullptr);
    }
    void Frame(float dt = 1.f / 60.f) { Ink::Engine::Tick(dt); }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    Ink::Transform* Root() const { return m_canvas->transform(); }

    /// An image element at its bottom-left corner (x, y) with size (w, h), canvas units.
    Ink::GameObject* Box(const std::string& name, float x, float y, float w, float h, Ink::Transform* parent = nullptr) {
        Ink::GameObject* go = Ink::UiBuild::Element(name, parent ? parent : Root(), {0.f, 0.f}, {w, h}, {x, y});
        go->GetComponent<Ink::RectTransform>()->SetPivot({0.f, 0.f});
        go->AddComponent<Ink::Image>();
        return go;
    }
    Ink::Button* ButtonBox(const std::string& name, float x, float y, float w, float h, int* clicks,
                           Ink::Transform* parent = nullptr) {
        Ink::Button* b = Box(name, x, y, w, h, parent)->AddComponent<Ink::Button>();
        if (clicks) b->onClick().AddListener(Ink::Callback<void()>::Lambda([clicks] { ++*clicks; }));
        return b;
    }
    /// The overlay elements the canvases append this frame.
    Ink::RenderFrame Drawn() {
        Ink::RenderFrame f;
        Ink::UiSystem::Get().Draw(f);
        return f;
    }

    Ink::Canvas* m_canvas = nullptr;
};

}  // namespace InkTest
