#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EconomyFixture.h"
#include "economy/LocalBank.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/RenderSystem.h"
#include "ui/IPopupHost.h"

namespace InkTest {

/// The economy's services and device (EconomyFixture) with a reference-sized null screen, the
/// game's root canvas, the studio canvas, the default pop-up host and a bank.
class EconomyUiFixture : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        Ink::RenderSystem::Get().SetDevice(std::make_unique<Ink::NullRenderDevice>(1080, 1920));
        Ink::UiSystem::Get();
        m_root = Ink::UiBuild::CreateCanvas("Canvas");
        m_studio = Ink::UiBuild::CreateCanvas(TamCore::UI::DefaultPopupHost::STUDIO_CANVAS_NAME, 100);
        TamCore::UI::PopupHost::Set(nullptr);
        m_bank = Ink::GameObject::Create("Bank")->AddComponent<TamGameplay::LocalBank>();
    }
    void TearDown() override {
        m_templates.clear();
        EconomyFixture::TearDown();
        Ink::RenderSystem::Get().SetDevice(nullptr);
    }
    void Frame(float dt = 1.f / 60.f) { Ink::Engine::Tick(dt); }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    /// A text label under the root canvas.
    Ink::Text* Label(const std::string& name) {
        return Ink::UiBuild::Element(name, m_root->transform())->AddComponent<Ink::Text>();
    }
    /// A copy of a template given as JSON, under the root canvas.
    Ink::GameObject* Build(const std::string& json) {
        m_templates.push_back(std::make_unique<Ink::Prefab>("Test/T" + std::to_string(m_templates.size()),
                                                            nlohmann::json::parse(json)));
        return Ink::Instantiate(m_templates.back().get(), m_root->transform());
    }

    Ink::Canvas* m_root = nullptr;
    Ink::Canvas* m_studio = nullptr;
    TamGameplay::LocalBank* m_bank = nullptr;
    std::vector<std::unique_ptr<Ink::Prefab>> m_templates;
};

}  // namespace InkTest
