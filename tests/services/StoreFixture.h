#pragma once
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"
#include "services/ProjectSaveDataInterface.h"
#include "services/SaveDataManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace InkTest {

/// A device with an empty settings file in a temp folder; Launch and Relaunch start the store as
/// the game does, Relaunch after quitting the previous session.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override { Ink::PlayerPrefs::Load(PrefsFile()); }
    void TearDown() override { Ink::PlayerPrefs::Reset(); }

    std::filesystem::path PrefsFile() const { return m_folder.Path() / Ink::PlayerPrefs::FILE_NAME; }

    std::unique_ptr<TamCore::SaveData::SaveDataManager> Launch(TamCore::SaveData::SaveDataInterface* project = nullptr) {
        auto store = std::make_unique<TamCore::SaveData::SaveDataManager>();
        store->Initialise(project ? project : &m_project);
        return store;
    }

    std::unique_ptr<TamCore::SaveData::SaveDataManager> Relaunch(TamCore::SaveData::SaveDataManager& previous) {
        previous.OnApplicationQuit();
        Ink::PlayerPrefs::Reset();
        Ink::PlayerPrefs::Load(PrefsFile());
        return Launch();
    }

    TempFolder m_folder;
    TamGameplay::ProjectSaveDataInterface m_project;
};

}  // namespace InkTest
