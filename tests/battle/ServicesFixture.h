#pragma once
#include "BattleFixture.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"
#include "services/Canopy.h"

namespace BattleTest {

/// The battle with the studio services on an empty device, so what the player bought and
/// equipped between fights is kept where the battle reads it.
class ServicesFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Ink::DataFolder::SetPath(m_device.Path());
        Ink::PlayerPrefs::Reset();
        TamCore::Canopy::Shutdown();
        TamCore::Canopy::Initialise();
    }
    void TearDown() override {
        TamCore::Canopy::Shutdown();
        BattleFixture::TearDown();
        Ink::PlayerPrefs::Reset();
        Ink::DataFolder::SetPath({});
    }

private:
    InkTest::TempFolder m_device;
};

}  // namespace BattleTest
