#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "competition/NameCollator.h"
#include "engine/core/Engine.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextResources.h"
#include "services/BucketTournaments.h"
#include "services/Canopy.h"
#include "services/ProjectSaveDataInterface.h"

namespace InkTest {

/// The game's buckets, optionally with the tournament bucket a game using tournaments adds.
class TournamentProject : public TamCore::SaveData::SaveDataInterface {
public:
    explicit TournamentProject(bool withTournaments) : m_withTournaments(withTournaments) {}
    void CreateProjectBuckets(std::vector<std::unique_ptr<TamCore::SaveData::BucketBase>>& buckets) override {
        TamGameplay::ProjectSaveDataInterface().CreateProjectBuckets(buckets);
        if (m_withTournaments) buckets.push_back(std::make_unique<TamGameplay::BucketTournaments>());
    }

private:
    bool m_withTournaments;
};

/// A fresh engine, an empty device folder with the studio services on it (tournament bucket
/// registered unless a test asks otherwise) and an English collator.
class CompetitionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Ink::Engine::Reset();
        Ink::DataFolder::SetPath(m_device.Path());
        Ink::PlayerPrefs::Reset();
        Ink::TextResources::ClearRoots();
        TamCore::Canopy::Shutdown();
        TamGameplay::NameCollator::SetLocale("en");
        StartServices(true);
    }
    void TearDown() override {
        TamCore::Canopy::Shutdown();
        Ink::Engine::Reset();
        Ink::PlayerPrefs::Reset();
        Ink::TextResources::ClearRoots();
        Ink::DataFolder::SetPath({});
        if (m_assetsChanged) Ink::Resources::SetRoot(INK_ASSET_DIR);
        TamGameplay::NameCollator::SetLocale("");
    }
    void StartServices(bool withTournaments) {
        m_project = std::make_unique<TournamentProject>(withTournaments);
        TamCore::Canopy::Initialise(m_project.get());
    }
    /// The app quits (the store saves) and starts again on the same device.
    void Relaunch(bool withTournaments = true) {
        TamCore::Canopy::Core().Store().OnApplicationQuit();
        TamCore::Canopy::Shutdown();
        Ink::Engine::Reset();
        Ink::PlayerPrefs::Reset();
        StartServices(withTournaments);
    }
    void UseAssetRoot(const std::filesystem::path& root) {
        Ink::Resources::SetRoot(root.string());
        m_assetsChanged = true;
    }
    void Frame(float dt = 0.02f) { Ink::Engine::Tick(dt); }

    TempFolder m_device;
    TempFolder m_assets;
    std::unique_ptr<TournamentProject> m_project;
    bool m_assetsChanged = false;
};

}  // namespace InkTest
