#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"
#include "services/BucketText.h"
#include "services/Canopy.h"

namespace InkTest {

/// Keeps every analytics line sent, parsed.
class RecordingSink : public TamCore::Analytics::IAnalyticsSink {
public:
    void Write(const std::string& line) override { lines.push_back(nlohmann::json::parse(line)); }
    std::vector<nlohmann::json> lines;
};

/// A fresh engine and a fresh device (empty data folder) with the studio services started on it;
/// analytics go to m_sink.
class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Ink::Engine::Reset();
        Ink::DataFolder::SetPath(m_folder.Path());
        Ink::PlayerPrefs::Reset();
        TamCore::Canopy::Shutdown();
        StartServices();
    }
    void TearDown() override {
        TamCore::Canopy::Shutdown();
        Ink::Engine::Reset();
        Ink::PlayerPrefs::Reset();
        Ink::DataFolder::SetPath({});
    }
    void StartServices() {
        TamCore::Canopy::Initialise();
        TamCore::Canopy::Analytics().SetSink(&m_sink);
    }
    /// Quits nothing: drops the services and the in-memory settings, then starts again from the file.
    void RelaunchWithoutSaving() {
        TamCore::Canopy::Shutdown();
        Ink::Engine::Reset();
        Ink::PlayerPrefs::Reset();
        StartServices();
    }
    /// The table of bucket as the settings file on disk holds it (empty when absent).
    TamCore::SaveData::SaveTable StoredTable(const std::string& bucket) const {
        TamCore::SaveData::SaveTable table;
        const std::string text = ReadFile(m_folder.Path() / Ink::PlayerPrefs::FILE_NAME);
        nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
        if (root.is_discarded() || !root.contains("string") || !root["string"].contains(bucket)) return table;
        EXPECT_TRUE(TamCore::SaveData::BucketText::Read(root["string"][bucket].get<std::string>(), table));
        return table;
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Ink::Engine::Tick(dt);
    }

    TempFolder m_folder;
    RecordingSink m_sink;
};

}  // namespace InkTest
