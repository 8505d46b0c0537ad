/*
 * Drives haptics through the public Canopy and Tamsel calls and checks what arrives at the device
 * end. A test that needs a particular device hands Use a fake backend, triggers, and then reads a
 * local vector that the fake writes into by reference. The remaining tests rely on the fixture's
 * own recorder, m_haptics, and on the analytics lines caught in m_sink. Bursts need frames to pass
 * between their triggers, so those tests also step time and count how often the completion
 * callback runs.
 */
#include "AudioFixture.h"

#include <vector>

#include "audio/HapticsAndroid.h"
#include "audio/HapticsDesktop.h"
#include "audio/HapticsManager.h"
#include "engine/core/Time.h"
#include "services/Canopy.h"
#include "services/Tamsel.h"

namespace {

using InkTest::AudioFixture;
using TamCore::Canopy;
using TamGameplay::Tamsel;
using TamHaptics::Haptics::HapticsManager;
using HapticType = HapticsManager::HapticType;

constexpr int32_t VIRTUAL_KEY = 1;

// The Java side of a phone with a given memory size; counts what reaches the player view.
class FakeBridge : public IAndroidHapticsBridge {
public:
    FakeBridge(int64_t memoryMb, std::vector<int32_t>& performed) : m_memoryMb(memoryMb), m_performed(performed) {}
    int32_t GetHapticFeedbackConstant(const char* name) override {
        // Names other than VIRTUAL_KEY give -1, so a backend asking for another constant would
        // record a different number and fail the comparison in the memory test.
        return std::string(name) == "VIRTUAL_KEY" ? VIRTUAL_KEY : -1;
    }
    void PerformHapticFeedback(int32_t constant) override { m_performed.push_back(constant); }
    int64_t PhysicalMemoryMegabytes() override { return m_memoryMb; }

private:
    int64_t m_memoryMb;
    // The backend takes ownership of the bridge, so the test keeps the list itself and the fake
    // just refers to it. The list has to exist for as long as triggers can arrive.
    std::vector<int32_t>& m_performed;
};

// Notes the game time of every haptic that reaches the device.
class TimedRecorder : public HapticsBase {
public:
    explicit TimedRecorder(std::vector<float>& times) : m_times(times) {}
    bool IsSupported() override { return true; }
    // This is scaled game time. It stands still at time scale 0, which is why the burst test
    // compares these times in its game-time case alone.
    void Trigger(int32_t) override { m_times.push_back(Ink::Time::time()); }

private:
    std::vector<float>& m_times;
};

// A controller's motor; notes every rumble.
class FakeMotor : public IRumbleMotor {
public:
    struct Rumbled { float low, high; uint32_t ms; };
    FakeMotor(bool connected, std::vector<Rumbled>& rumbles) : m_connected(connected), m_rumbles(rumbles) {}
    bool Available() override { return m_connected; }
    void Rumble(float low, float high, uint32_t ms) override { m_rumbles.push_back({low, high, ms}); }

private:
    bool m_connected;
    std::vector<Rumbled>& m_rumbles;
};

class HapticsTest : public AudioFixture {
protected:
    HapticsManager& Manager() { return *TamCore::StudioAudio::Haptics(); }
    // Initialise may be called repeatedly on the same manager; the tests with several cases swap
    // the device this way without rebuilding the fixture.
    void Use(std::unique_ptr<HapticsBase> backend) { Manager().Initialise(std::move(backend)); }
};

TEST_F(HapticsTest, SupportNeedsAGigabyteOfMemory) {
    struct Case { int64_t memoryMb; bool supported; };
    // 1023 and 1024 sit on either side of the limit; 512 and 8192 show that the rule holds further
    // away from it.
    const Case cases[] = {{1023, false}, {1024, true}, {512, false}, {8192, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memoryMb);
        std::vector<int32_t> performed;
        Use(std::make_unique<HapticsAndroid>(std::make_unique<FakeBridge>(c.memoryMb, performed)));
        EXPECT_EQ(Canopy::Haptics().GetSupported(), c.supported);
        Tamsel::TriggerHaptics(HapticType::HEAVY);
        Tamsel::TriggerHaptics(HapticType::SELECTION);
        // Both types must come out as the same constant, giving {1, 1} on a supported phone.
        // Without support the list stays empty, so the triggers are dropped before they reach the
        // bridge.
        const std::vector<int32_t> expected = c.supported ? std::vector<int32_t>{VIRTUAL_KEY, VIRTUAL_KEY}
                                                          : std::vector<int32_t>{};
        EXPECT_EQ(performed, expected) << "every type gives the key-press feedback";
    }
}

TEST_F(HapticsTest, DesktopRumblesTheControllerHarderForHeavierTypes) {
    std::vector<FakeMotor::Rumbled> rumbles;
    {
        // The capture lives in its own block, so it counts the message from the motorless start
        // and is gone before the second backend is installed.
        Ink::LogCapture log;
        Use(std::make_unique<HapticsDesktop>(std::make_unique<FakeMotor>(false, rumbles)));
        EXPECT_EQ(log.Count(Ink::LogLevel::Info, "no game controller with a rumble motor"), 1) << "said once, at start";
    }
    Use(std::make_unique<HapticsDesktop>(std::make_unique<FakeMotor>(true, rumbles)));
    EXPECT_TRUE(Canopy::Haptics().GetSupported()) << "the memory rule decides, as on phones";
    Tamsel::TriggerHaptics(HapticType::SELECTION);
    Tamsel::TriggerHaptics(HapticType::HEAVY);
    ASSERT_EQ(rumbles.size(), 2u);
    // The sum of both motor strengths is compared, which leaves the balance between low and high
    // free to differ by type.
    EXPECT_LT(rumbles[0].low + rumbles[0].high, rumbles[1].low + rumbles[1].high);
    EXPECT_LT(rumbles[0].ms, rumbles[1].ms);
    Canopy::Haptics().SetEnabled(false);
    Tamsel::TriggerHaptics(HapticType::HEAVY);
    EXPECT_EQ(rumbles.size(), 2u) << "the switch turns the rumble off";
}

TEST_F(HapticsTest, BurstTriggersWithRandomWaitsThenCompletes) {
    struct Case { const char* what; bool useRealTime; float timeScale; };
    const Case cases[] = {
        {"game time", false, 1.f},
        {"real time, game stopped", true, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> times;
        Use(std::make_unique<TimedRecorder>(times));
        // Scale 0 freezes game time, so this case can finish its waits on the unscaled clock
        // alone. The scale goes back to 1 after the frames so that the next case starts normally.
        Ink::Time::SetTimeScale(c.timeScale);
        int completed = 0;
        float completedAt = 0.f;
        // The unscaled clock is used for the start and the end in both cases, because it keeps
        // running when the game is stopped.
        const float startedAt = Ink::Time::unscaledTime();
        Tamsel::TriggerHapticsBurst(3, 0.2f, HapticType::MEDIUM, c.useRealTime, Tamsel::Action::Lambda([&] {
                                        ++completed;
                                        completedAt = Ink::Time::unscaledTime();
                                    }));
        EXPECT_EQ(times.size(), 1u) << "the first haptic comes at once";
        // 100 frames of 0.01 s make 1 s, well beyond the longest burst allowed below: 3 x 0.211 =
        // 0.633 s.
        Frames(100, 0.01f);
        Ink::Time::SetTimeScale(1.f);
        EXPECT_EQ(completed, 1);
        // Each wait is at most the gap, plus the frame it takes to notice.
        EXPECT_LE(completedAt - startedAt, 3 * (0.2f + 0.011f));
        if (!c.useRealTime) {
            ASSERT_EQ(times.size(), 3u);
            for (size_t i = 1; i < times.size(); ++i) EXPECT_LE(times[i] - times[i - 1], 0.2f + 0.011f);
        }
    }
}

// With a count of zero the callback has to run inside the call itself, since no frame is stepped
// before the check.
TEST_F(HapticsTest, AnEmptyBurstCompletesAtOnce) {
    int completed = 0;
    Tamsel::TriggerHapticsBurst(0, 0.1f, HapticType::MEDIUM, false, Tamsel::Action::Lambda([&] { ++completed; }));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(m_haptics->Triggers().empty());
}

TEST_F(HapticsTest, SwitchedOffNothingReachesTheDevice) {
    Canopy::Haptics().SetEnabled(false);
    // The default passed is true, so reading false proves that the switch was stored and not
    // merely missing.
    EXPECT_FALSE(Canopy::Core().GetBool(TamCore::SaveData::StudioBuckets::HAPTIC_ENABLED_KEY, true));
    ASSERT_EQ(m_sink.lines.size(), 1u);
    EXPECT_EQ(m_sink.lines[0]["params"]["system"], "Haptics");
    EXPECT_EQ(m_sink.lines[0]["params"]["value"], 0);

    int completed = 0;
    Tamsel::TriggerHaptics(HapticType::SUCCESS);
    Tamsel::TriggerHapticsBurst(3, 0.1f, HapticType::MEDIUM, false, Tamsel::Action::Lambda([&] { ++completed; }));
    MakeButton();
    Frame(0.1f);
    ASSERT_TRUE(Ink::UiAutomation::Tap("Button"));
    // Ten frames of 0.1 s make 1 s, enough for three gaps of at most 0.1 s each. The check that
    // follows covers the single trigger, the burst and the button tap together.
    Frames(10, 0.1f);
    EXPECT_TRUE(m_haptics->Triggers().empty());
    EXPECT_EQ(completed, 1) << "the burst still waits out its gaps and completes";

    Canopy::Haptics().SetEnabled(true);
    EXPECT_EQ(m_sink.lines.back()["params"]["value"], 1);
    Tamsel::TriggerHaptics(HapticType::SUCCESS);
    // Exactly one entry is expected: what was triggered while switched off is lost, not held back
    // and replayed.
    EXPECT_EQ(m_haptics->Triggers(), std::vector<int32_t>{static_cast<int32_t>(HapticType::SUCCESS)});
}

TEST_F(HapticsTest, DestroyedManagerLeavesTheSilentStandIn) {
    Ink::Destroy(Manager().gameObject());
    Frame();
    EXPECT_FALSE(Canopy::Haptics().GetSupported());
    int completed = 0;
    // Here a burst of two completes within the call, unlike the switched-off burst above, which
    // still waits out its gaps.
    Canopy::Haptics().TriggerBurst(2, 0.1f, HapticType::LIGHT, false, Tamsel::Action::Lambda([&] { ++completed; }));
    EXPECT_EQ(completed, 1);
}

}  // namespace
