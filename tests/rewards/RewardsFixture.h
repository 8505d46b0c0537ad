#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "audio/HapticsRecorder.h"
#include "audio/StudioAudio.h"
#include "economy/EconomyFixture.h"
#include "economy/LocalBank.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Time.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/RenderSystem.h"
#include "rewards/CosmeticManager.h"
#include "rewards/ObjectCustomisationManager.h"
#include "rewards/ProgressRewardManager.h"
#include "services/Tamsel.h"
#include "ui/IPopupHost.h"
#include "ui/ScreenManager.h"

namespace InkTest {

/// A fresh device and services (EconomyFixture) with the shipped shop templates copied under a
/// temporary asset root, the game and studio canvases on a null screen, a bank, and audio on the
/// null device with a recording haptics back end. Tests add their own categories and items.
class RewardsFixture : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        Ink::Time::SetTimeScale(1.f);
        for (const char* path : {"Prefabs/Shop/ItemButton", "Prefabs/Shop/CategoryTab", "Prefabs/Shop/ItemVfx",
                                 "Prefabs/Screens/ObjectCustomisationScreen", "Prefabs/Popups/PopUpProgressReward",
                                 "Prefabs/Popups/PopUpCosmeticUnlock", "Configs/Audio/AudioSoundList"})
            CopyShippedAsset(path);
        Ink::RenderSystem::Get().SetDevice(std::make_unique<Ink::NullRenderDevice>(1080, 1920));
        Ink::UiSystem::Get();
        StartWorld();
    }
    void TearDown() override {
        TamCore::StudioAudio::Stop();
        TamCore::UI::PopupHost::Set(nullptr);
        Ink::Time::SetTimeScale(1.f);
        EconomyFixture::TearDown();
        Ink::RenderSystem::Get().SetDevice(nullptr);
    }
    /// Canvases, bank and audio: what a launch creates before the managers.
    void StartWorld() {
        m_root = Ink::UiBuild::CreateCanvas("Canvas");
        Ink::UiBuild::CreateCanvas(TamCore::UI::DefaultPopupHost::STUDIO_CANVAS_NAME, 100);
        TamCore::UI::PopupHost::Set(std::make_shared<TamCore::UI::DefaultPopupHost>());
        TamUserInterface::ScreenManager::Instance()->SetRootCanvas(m_root);
        m_bank = Ink::GameObject::Create("Bank")->AddComponent<TamGameplay::LocalBank>();
        auto recorder = std::make_unique<HapticsRecorder>();
        m_haptics = recorder.get();
        TamCore::StudioAudio::Stop();
        TamCore::StudioAudio::Start(
            {.openDevice = false, .preloadClips = false, .menuMusic = false, .haptics = std::move(recorder)});
    }
    /// Quit (the store saves) and launch again: the world and the managers are made anew.
    void Relaunch(const nlohmann::json& managers) {
        TamCore::StudioAudio::Stop();
        Restart();
        StartWorld();
        MakeManagers(managers);
    }
    void CopyShippedAsset(const std::string& path) {
        std::ifstream in(std::string(INK_ASSET_DIR) + "/" + path + ".json");
        WriteAsset(path, nlohmann::json::parse(in));
    }
    /// Writes a category asset "Test/Cat/<id>".
    void Category(const std::string& id, bool multi = false, std::vector<int> prices = {}) {
        WriteAsset("Test/Cat/" + id, {{"type", "ObjectCustomisationCategoryData"}, {"clientID", id},
                                      {"displayText", id}, {"multiEquipInSameCategory", multi},
                                      {"randomUnlockPrices", prices}});
    }
    /// Writes an item asset "Test/Item/<id>"; flags: d default, v video, r random.
    void Item(const std::string& id, const std::string& category, int price, const std::string& flags = "") {
        WriteAsset("Test/Item/" + id, {{"type", "ObjectCustomisationItemData"}, {"clientID", id},
                                       {"displayImage", "Sprites/Shop/" + id}, {"category", "Test/Cat/" + category},
                                       {"price", price}, {"isRewardVideo", flags.find('v') != std::string::npos},
                                       {"isDefault", flags.find('d') != std::string::npos},
                                       {"isRandomUnlock", flags.find('r') != std::string::npos}});
    }
    static nlohmann::json Paths(const std::string& folder, const std::vector<std::string>& ids) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& id : ids) out.push_back("Test/" + folder + "/" + id);
        return out;
    }
    /// The customisation manager (with the progress registry beside it) from its fields.
    static nlohmann::json Model(const std::vector<std::string>& categories, const std::vector<std::string>& items,
                                const std::vector<std::string>& progress = {}, nlohmann::json extra = {}) {
        nlohmann::json m = {{"type", "ObjectCustomisationManager"}, {"m_categoryOrder", Paths("Cat", categories)},
                            {"m_itemsOrder", Paths("Item", items)}, {"m_progressRewardList", Paths("Item", progress)},
                            {"m_showDefaultItems", true}};
        if (extra.is_object()) m.update(extra);
        return m;
    }
    /// Builds the managers object from component descriptions and runs one frame (their Start).
    void MakeManagers(nlohmann::json components) {
        // A braced list of one component reads as that object, not as a list.
        if (components.is_object()) components = nlohmann::json::array({components});
        m_templates.push_back(std::make_unique<Ink::Prefab>(
            "Test/Managers", nlohmann::json{{"name", "Managers"}, {"components", components}}));
        Ink::Instantiate(m_templates.back().get());
        Frame();
    }
    TamGameplay::ObjectCustomisationManager& Model() { return *TamGameplay::ObjectCustomisationManager::Instance(); }
    void Frame(float dt = 1.f / 60.f) { Ink::Engine::Tick(dt); }
    void Run(float seconds, float dt = 1.f / 60.f) {
        for (float t = 0.f; t < seconds; t += dt) Frame(dt);
    }
    std::vector<std::string> Equipped() { return Model().GetEquippedItemsClientIDs(); }
    int LightHaptics() const {
        int n = 0;
        for (int32_t t : m_haptics->Triggers()) n += t == static_cast<int32_t>(TamGameplay::Tamsel::HapticType::LIGHT);
        return n;
    }

    Ink::Canvas* m_root = nullptr;
    TamGameplay::LocalBank* m_bank = nullptr;
    HapticsRecorder* m_haptics = nullptr;
    std::vector<std::unique_ptr<Ink::Prefab>> m_templates;
};

}  // namespace InkTest
