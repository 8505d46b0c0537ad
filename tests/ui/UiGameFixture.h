/*
 * Gives UI tests a resettable engine that renders to a null device, two canvases and a pop-up host
 * that records calls. SetUp builds this in order and TearDown takes it apart, so global engine,
 * device and host state does not carry over between tests. Tests move time forward only by calling
 * the frame helpers.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/RenderSystem.h"
#include "ui/IPopupHost.h"

namespace InkTest {

/// Records what pop-ups ask of the studio services.
class RecordingHost : public TamCore::UI::DefaultPopupHost {
public:
    std::vector<TamCore::UI::PopupSound> sounds;
    std::vector<int> counts;
    int shown = 0, closed = 0, infoShown = 0;
    // Unlike the counters above, these are inputs: a test sets them to choose what the host
    // answers.
    bool supported = true, network = true;

    void PopupShown(TamCore::UI::PopUpBase*) override { ++shown; }
    void PopupClosed(TamCore::UI::PopUpBase*) override { ++closed; }
    void PopupCountChanged(int count) override { counts.push_back(count); }
    void PlaySound(TamCore::UI::PopupSound sound) override { sounds.push_back(sound); }
    bool HapticsSupported() const override { return supported; }
    bool HasNetworkConnection() const override { return network; }
    void ShowInfoPopup() override { ++infoShown; }
};

/// A fresh engine with the game's root canvas and the studio canvas on a reference-sized null
/// screen, and a recording pop-up host.
class UiGameFixture : public ::testing::Test {
protected:
    // The reset comes first to drop state from an earlier test, and the device is installed before
    // the canvases are created.
    void SetUp() override {
        Ink::Engine::Reset();
        Ink::RenderSystem::Get().SetDevice(std::make_unique<Ink::NullRenderDevice>(1080, 1920));
        Ink::UiSystem::Get();
        m_root = Ink::UiBuild::CreateCanvas("Canvas");
        m_studio = Ink::UiBuild::CreateCanvas(TamCore::UI::DefaultPopupHost::STUDIO_CANVAS_NAME, 100);
        m_host = std::make_shared<RecordingHost>();
        TamCore::UI::PopupHost::Set(m_host);
    }
    // The host is unregistered before the engine reset, and the device is removed last, so it is
    // still installed while the engine resets. m_host keeps the recording readable through its own
    // reference.
    void TearDown() override {
        TamCore::UI::PopupHost::Set(nullptr);
        Ink::Engine::Reset();
        Ink::RenderSystem::Get().SetDevice(nullptr);
    }
    void Frame(float dt = 1.f / 60.f) { Ink::Engine::Tick(dt); }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    /// A template kept alive for the test.
    const Ink::Prefab* Template(const std::string& name, const std::string& json) {
        // Held through unique_ptr so that growth of the vector moves only the pointers and earlier
        // returned templates stay valid. As fixture members they also outlast the reset in
        // TearDown. Malformed JSON throws from parse.
        m_templates.push_back(std::make_unique<Ink::Prefab>("Test/" + name, nlohmann::json::parse(json)));
        return m_templates.back().get();
    }

    Ink::Canvas* m_root = nullptr;
    Ink::Canvas* m_studio = nullptr;
    std::shared_ptr<RecordingHost> m_host;
    std::vector<std::unique_ptr<Ink::Prefab>> m_templates;
};

}  // namespace InkTest
