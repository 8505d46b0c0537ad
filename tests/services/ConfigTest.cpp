/*
 * Checks configs that are loaded from JSON assets on first use and then shared, and the manager
 * that picks a palette for a level. The loading tests write assets into a temporary folder, point
 * Resources at it and drop the cached instance before asking for it again, because an instance
 * once loaded is handed out from then on. Other tests read the shipped assets, so the asset root
 * has to be put back after each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/prefs/TempFolder.h"
#include "services/ConfigParams.h"
#include "services/SimplePaletteManager.h"

using Ink::LogCapture;
using Ink::LogLevel;
using Ink::Resources;
using TamGameplay::SimplePalette;
using TamGameplay::SimplePaletteManager;

namespace TamGameplay {
// Stands for a config with no fallback: its Instance() stays null when there is no asset. Reflect
// ties the JSON member to the field.
class TestConfig : public GenericConfig<TestConfig> {
public:
    int m_value = 0;
    template <class B>
    static void Reflect(B& b) { b.Field("m_value", &TestConfig::m_value); }
};
}  // namespace TamGameplay
INK_REGISTER_TYPE(TamGameplay::TestConfig);

namespace {

class ConfigTest : public ::testing::Test {
protected:
    // Config instances are static and would otherwise carry over from one test to the next.
    void SetUp() override {
        Ink::Engine::Reset();
        ConfigParams::ResetInstance();
        TamGameplay::TestConfig::SetInstance(nullptr);
    }
    void TearDown() override {
        ConfigParams::ResetInstance();
        // Tests that never call SetRoot, such as the one for the shipped config, depend on the
        // root pointing at the real assets again.
        Resources::SetRoot(INK_ASSET_DIR);
        Ink::Engine::Reset();
    }
    void WriteAsset(const std::string& path, const std::string& json) {
        std::filesystem::create_directories((m_root.Path() / path).parent_path());
        // The extension is appended to the whole name. Replacing an extension instead would cut
        // "TamGameplay.TestConfig" at its dot.
        InkTest::WriteFile(m_root.Path() / (path + ".json"), json);
    }
    InkTest::TempFolder m_root;
};

TEST_F(ConfigTest, LoadsByTypeNameFirstThenFromTheConfigsFolder) {
    // The two files hold different speeds, so the value tells which was loaded; with both present,
    // the one at the root wins with 0.5.
    const struct {
        bool atRoot, inConfigs;
        float expected;
    } cases[] = {{true, false, 0.5f}, {false, true, 0.25f}, {true, true, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.atRoot << c.inConfigs);
        // Both files of the previous row must go first, or the root file of row one would still
        // answer in row two.
        std::filesystem::remove_all(m_root.Path() / "Configs");
        std::filesystem::remove(m_root.Path() / "ConfigParams.json");
        if (c.atRoot) WriteAsset("ConfigParams", R"({"type":"ConfigParams","inkSpeed":0.5})");
        if (c.inConfigs) WriteAsset("Configs/ConfigParams", R"({"type":"ConfigParams","inkSpeed":0.25})");
        Resources::SetRoot(m_root.Path().string());
        // Without this, Instance() would return the object loaded for the previous row.
        ConfigParams::ResetInstance();
        LogCapture capture;
        ConfigParams* first = ConfigParams::Instance();
        ASSERT_NE(first, nullptr);
        EXPECT_FLOAT_EQ(first->inkSpeed, c.expected);
        EXPECT_EQ(ConfigParams::Instance(), first) << "one shared asset";
        EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    }
    // The asset is named after the full type name with a dot for the namespace, while the type
    // member inside holds the short name.
    WriteAsset("Configs/TamGameplay.TestConfig", R"({"type":"TestConfig","m_value":4})");
    Resources::SetRoot(m_root.Path().string());
    EXPECT_EQ(TamGameplay::TestConfig::ConfigName(), "TamGameplay.TestConfig");
    ASSERT_NE(TamGameplay::TestConfig::Instance(), nullptr);
    EXPECT_EQ(TamGameplay::TestConfig::Instance()->m_value, 4);
}

TEST_F(ConfigTest, MissingConfigParamsIsReportedOnceAndTheDefaultsAreUsed) {
    Resources::SetRoot(m_root.Path().string());
    LogCapture capture;
    ConfigParams* params = ConfigParams::Instance();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(ConfigParams::Instance(), params);
    // Two calls give one error, since the fallback object is kept after the first.
    EXPECT_EQ(capture.Count(LogLevel::Error, "ConfigParams: no asset"), 1);
    EXPECT_FLOAT_EQ(params->PlayerForce, 70.f);
    EXPECT_EQ(params->playerHit, 2);
    EXPECT_FLOAT_EQ(params->cameraFov, 60.f);

    // A generic config without a fallback stays none.
    EXPECT_EQ(TamGameplay::TestConfig::Instance(), nullptr);
}

// The shipped asset carries the battle's tuning: every field is set in the file and read back.
TEST_F(ConfigTest, ShippedConfigParamsSetsEveryFieldAndLoadsCleanly) {
    LogCapture capture;
    ConfigParams* shipped = ConfigParams::Instance();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
    EXPECT_EQ(shipped->Path(), "Configs/ConfigParams");
    const nlohmann::json* file = Ink::Resources::LoadJson("Configs/ConfigParams");
    ASSERT_NE(file, nullptr);
    const Ink::TypeInfo* type = Ink::TypeRegistry::Find("ConfigParams");
    ASSERT_NE(type, nullptr);
    // The loop runs over the registered fields, so a newly reflected field that is missing from
    // the asset fails here without a change to this test.
    for (const Ink::FieldInfo& f : type->fields) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(file->contains(f.name)) << "every tuning value is set in the shipped file";
    }
    // Comparing with the file instead of fixed numbers lets the tuning change without breaking the
    // test.
    EXPECT_FLOAT_EQ(shipped->inkSpeed, (*file)["inkSpeed"].get<float>());
    EXPECT_FLOAT_EQ(shipped->PlayerForce, (*file)["PlayerForce"].get<float>());
    EXPECT_EQ(shipped->noOfHit, (*file)["noOfHit"].get<int>());
    EXPECT_TRUE(shipped->Puff);
    EXPECT_EQ(shipped->PlayerVehicle, VehicleType::Type1);
}

TEST_F(ConfigTest, PalettesRepeatFromLevelToLevel) {
    Ink::GameObject* go = Ink::Instantiate(Resources::LoadPrefab("Prefabs/SimplePaletteManager"));
    ASSERT_NE(go, nullptr);
    SimplePaletteManager* manager = go->GetComponent<SimplePaletteManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->m_palettes.size(), 3u);
    // The index is the level modulo 3, moved into 0..2 for negative levels. For example, 7 gives
    // 1, while -4 leaves a remainder of -1 and gives 2. INT32_MIN leaves -2 and gives 1; it is
    // listed because negating it would overflow.
    const struct {
        int level;
        size_t index;
    } cases[] = {{0, 0}, {2, 2}, {3, 0}, {7, 1}, {-1, 2}, {-3, 0}, {-4, 2}, {INT32_MIN, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto* palette = manager->GetPaletteForLevel(c.level);
        ASSERT_NE(palette, nullptr);
        EXPECT_EQ(palette, manager->m_palettes[c.index].Get());
        EXPECT_NE(dynamic_cast<SimplePalette*>(palette), nullptr);
    }
    auto* meadow = dynamic_cast<SimplePalette*>(manager->GetPaletteForLevel(0));
    ASSERT_NE(meadow, nullptr);
    // The colour byte 0x8C is 140, stored as the fraction 140 / 255, about 0.549.
    EXPECT_NEAR(meadow->m_skyColor.r, 0x8C / 255.f, 1e-6f);
    EXPECT_EQ(meadow->m_extraColors.size(), 2u);
    // An empty list must give null and one error, not a remainder by zero.
    manager->m_palettes.clear();
    LogCapture capture;
    EXPECT_EQ(manager->GetPaletteForLevel(0), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "no palettes"), 1);
}

}  // namespace
