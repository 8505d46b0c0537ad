#include <string>
#include <vector>

#include "common/RecordingAudio.h"
#include "economy/EconomyUiFixture.h"
#include "services/Canopy.h"
#include "services/CanopyAudio.h"
#include "services/CanopyHaptics.h"
#include "ui/CoinWidget.h"

using namespace TamGameplay;

namespace {

// Longer than the widget's 0.03 s step delay, so one chase step per frame; exact in binary, so
// haptic intervals add up without rounding.
constexpr float TALLY_STEP_FRAME = 0.0625f;

using RecordingServices = InkTest::RecordingAudio;

class CoinWidgetTallyTest : public InkTest::EconomyUiFixture {
protected:
    void SetUp() override {
        EconomyUiFixture::SetUp();
        m_services.list.CoinWidgetTallyUp.audioClip = "TallyUp";
        m_services.list.CoinWidgetTallyDown.audioClip = "TallyDown";
        TamCore::Canopy::Audio().SetService(&m_services);
        TamCore::Canopy::Haptics().SetService(&m_services);
    }
    void TearDown() override {
        TamCore::Canopy::Audio().SetService(nullptr);
        TamCore::Canopy::Haptics().SetService(nullptr);
        EconomyUiFixture::TearDown();
    }
    CoinWidget* Coins(bool haptics = false) {
        Ink::GameObject* go = Ink::UiBuild::Element("Coins", m_root->transform());
        go->SetActive(false);
        auto* widget = go->AddComponent<CoinWidget>();
        m_label = Label("Amount");
        widget->m_currentMoney = Ink::Ref<Ink::GameObject>(m_label->gameObject());
        widget->m_hapticsEnabled = haptics;
        widget->m_timeBetweenHaptics = 0.25f;
        widget->m_hapticType = HapticType::MEDIUM;
        go->SetActive(true);
        Frame(TALLY_STEP_FRAME);
        return widget;
    }
    /// Frames until the label rests; the number of steps that moved it.
    int CountSteps() {
        int steps = 0;
        for (int i = 0; i < 200; ++i) {
            const std::string before = m_label->text();
            Frame(TALLY_STEP_FRAME);
            steps += m_label->text() != before;
        }
        return steps;
    }

    RecordingServices m_services;
    Ink::Text* m_label = nullptr;
};

using Calls = std::vector<std::string>;

// One tally sound per count, in the direction of the count, on the effects channel, stopped once
// when the count arrives; a resting widget stays silent.
TEST_F(CoinWidgetTallyTest, ACountPlaysItsTallyOnceAndStopsTheChannelOnArrival) {
    m_bank->AddMoney(100, std::nullopt);
    Coins();
    Frames(5, TALLY_STEP_FRAME);
    EXPECT_EQ(m_services.calls, Calls{}) << "nothing to count";

    m_bank->AddMoney(1000, std::nullopt);
    ASSERT_GT(CountSteps(), 5);
    EXPECT_EQ(m_services.calls, (Calls{"play TallyUp ch2 force", "stop ch2"}));
    EXPECT_EQ(m_label->text(), "1100");

    m_services.calls.clear();
    ASSERT_TRUE(m_bank->Purchase(600));
    CountSteps();
    EXPECT_EQ(m_services.calls, (Calls{"play TallyDown ch2 force", "stop ch2"}));
    EXPECT_EQ(m_label->text(), "500");

    // A reference without a clip plays nothing, but the count still ends by stopping the channel.
    m_services.calls.clear();
    m_services.list.CoinWidgetTallyUp.audioClip.clear();
    m_bank->AddMoney(10, std::nullopt);
    CountSteps();
    EXPECT_EQ(m_services.calls, (Calls{"stop ch2"}));
}

// The channel stops on the first step after arrival: a count that ends is heard to its end and
// no longer.
TEST_F(CoinWidgetTallyTest, TheChannelStopsOnTheStepAfterTheLastUnit) {
    Coins();
    m_bank->AddMoney(3, std::nullopt);  // 3 single-unit steps with speed 4
    const std::vector<std::string> expected = {"1", "2", "3", "3"};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        Frame(TALLY_STEP_FRAME);
        EXPECT_EQ(m_label->text(), expected[i]);
        const bool stopped = !m_services.calls.empty() && m_services.calls.back() == "stop ch2";
        EXPECT_EQ(stopped, i == 3);
    }
}

// Haptic ticks follow the moving steps' time: one every m_timeBetweenHaptics while counting
// (here every 4th step), of the author's type, none at rest and none when disabled.
TEST_F(CoinWidgetTallyTest, HapticTicksComeAtTheirIntervalOnlyWhileCounting) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        m_services.haptics.clear();
        m_bank->OverrideMoney(0);
        CoinWidget* widget = Coins(enabled);
        m_bank->AddMoney(1000, std::nullopt);
        int steps = 0;
        std::vector<int> tickedAt, expected;
        for (int i = 0; i < 200; ++i) {
            const std::string before = m_label->text();
            const size_t ticks = m_services.haptics.size();
            Frame(TALLY_STEP_FRAME);
            steps += m_label->text() != before;
            if (m_services.haptics.size() != ticks) tickedAt.push_back(steps);
        }
        ASSERT_GT(steps, 8);
        for (int step = 4; enabled && step <= steps; step += 4) expected.push_back(step);
        EXPECT_EQ(tickedAt, expected);
        EXPECT_EQ(m_services.haptics, std::vector<HapticType>(expected.size(), HapticType::MEDIUM));
        Ink::Destroy(widget->gameObject());
        Frame(TALLY_STEP_FRAME);
    }
}

}  // namespace
