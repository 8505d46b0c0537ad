#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "economy/UpgradeManager.h"
#include "engine/core/Engine.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"
#include "engine/resources/Resources.h"
#include "services/Canopy.h"

namespace InkTest {

/// Keeps every analytics line sent, parsed.
class EventRecorder : public TamCore::Analytics::IAnalyticsSink {
public:
    void Write(const std::string& line) override { lines.push_back(nlohmann::json::parse(line)); }
    /// The sent events of that name, in order.
    std::vector<nlohmann::json> Named(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& l : lines)
            if (l["event"] == name) out.push_back(l);
        return out;
    }
    std::vector<nlohmann::json> lines;
};

/// A fresh engine and device (empty data folder) with the studio services started on it, a fixed
/// Unix clock (m_now) and analytics recorded in m_events. Assets may be written to a temp root.
class EconomyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Ink::Engine::Reset();
        Ink::DataFolder::SetPath(m_device.Path());
        Ink::PlayerPrefs::Reset();
        TamCore::Canopy::Shutdown();
        StartServices();
        TamGameplay::UpgradeManager::SetClock([this] { return m_now; });
    }
    void TearDown() override {
        TamGameplay::UpgradeManager::SetClock({});
        TamGameplay::UpgradeManager::SetOfflineEarningsPopUp(nullptr);
        TamCore::Canopy::Shutdown();
        Ink::Engine::Reset();
        Ink::PlayerPrefs::Reset();
        Ink::DataFolder::SetPath({});
        if (m_assetsChanged) {
            Ink::Resources::SetRoot(INK_ASSET_DIR);
            Ink::Resources::ClearCache();
        }
    }
    void StartServices() {
        TamCore::Canopy::Initialise();
        TamCore::Canopy::Analytics().SetSink(&m_events);
    }
    /// The app is killed: nothing more is written; the next launch reads the device file.
    void Kill() {
        TamCore::Canopy::Shutdown();
        Ink::Engine::Reset();
        Ink::PlayerPrefs::Reset();
        StartServices();
    }
    /// The app quits as usual (the store saves), then starts again from the device file.
    void Restart() {
        TamCore::Canopy::Core().Store().OnApplicationQuit();
        Kill();
    }
    /// Writes an asset file under a temporary asset root that Resources then reads.
    void WriteAsset(const std::string& path, const nlohmann::json& content) {
        const std::filesystem::path file = m_assets.Path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << content.dump();
        Ink::Resources::SetRoot(m_assets.Path().string());
        Ink::Resources::ClearCache();
        m_assetsChanged = true;
    }
    /// A scene object whose destruction (at the engine reset) retires callbacks owned by it.
    Ink::GameObject* Listener() {
        if (!m_listener) m_listener = Ink::Ref<Ink::GameObject>(Ink::GameObject::Create("Listener"));
        return m_listener.Get();
    }

    TempFolder m_device;
    TempFolder m_assets;
    EventRecorder m_events;
    int64_t m_now = 1'700'000'000;
    bool m_assetsChanged = false;
    Ink::Ref<Ink::GameObject> m_listener;
};

}  // namespace InkTest
