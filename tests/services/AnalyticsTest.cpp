/*
 * Checks how analytics events are collected and sent. An event added with a key stays open, can be
 * fetched and changed through that key, and reaches the sink once, when it is closed; AddEvent
 * sends at once. Most checks read the lines captured in m_sink, while the file test removes that
 * sink and reads the written file. The remaining tests cover the object that wraps one event until
 * Close, and the start-up component that sets the frame rate and counts activations.
 */
#include "ServicesFixture.h"

#include <cmath>

#include "engine/core/Time.h"
#include "services/Analytics.h"
#include "services/AnalyticsObjectBase.h"
#include "services/SocialSdk.h"

using TamCore::Canopy;
using TamCore::Analytics::GenericEvent;
using TamCore::Analytics::RewardAdOfferedSchema;

namespace {

class AnalyticsTest : public InkTest::ServicesFixture {};

TEST_F(AnalyticsTest, OpenEventsAreJoinedChangedAndSentOnceWhenClosed) {
    auto& analytics = Canopy::Analytics();
    auto made = std::make_unique<GenericEvent>("shop_visit");
    made->m_uniqueKeyForJoin = "shop";
    int key = analytics.AddEventWithKey(std::move(made));
    EXPECT_GE(key, 0);
    GenericEvent* joined = analytics.GetOrJoinEventWithKey<GenericEvent>(key);
    ASSERT_NE(joined, nullptr);
    joined->SetIntParam(1, 5);
    // Writing the same slot again replaces the value, so only 6 is sent.
    joined->SetIntParam(1, 6);
    // Quotes, a line break and a two-byte UTF-8 letter all have to survive being written as JSON.
    joined->SetStringParam(0, "say \"hi\"\n\xC3\xA9");
    joined->SetFloatParam(0, 0.5f);
    // JSON has no NaN, so the line is expected to carry null for this slot.
    joined->SetFloatParam(1, NAN);
    joined->SetBoolParam(2, true);
    EXPECT_EQ(analytics.GetOrJoinEventWithKey<RewardAdOfferedSchema>(key), nullptr) << "another type does not join";
    analytics.CloseEventWithKey<RewardAdOfferedSchema>(key);
    EXPECT_TRUE(m_sink.lines.empty()) << "closing as another type sends nothing";

    analytics.CloseEventWithKey<GenericEvent>(key);
    // The first close removed the event, so the second finds nothing and the sink still holds one
    // line.
    analytics.CloseEventWithKey<GenericEvent>(key);
    ASSERT_EQ(m_sink.lines.size(), 1u);
    EXPECT_EQ(analytics.GetOrJoinEventWithKey<GenericEvent>(key), nullptr);
    const auto& line = m_sink.lines[0];
    EXPECT_EQ(line["event"], "shop_visit");
    EXPECT_EQ(line["key"], key);
    EXPECT_TRUE(line["time_ms"].is_number_integer());
    EXPECT_EQ(line["params"], nlohmann::json::parse(R"({"join_key":"shop","string_0":"say \"hi\"\n\u00e9",
        "int_1":6,"float_0":0.5,"float_1":null,"bool_2":true})"));

    analytics.AddEvent(std::make_unique<GenericEvent>("tap"));
    ASSERT_EQ(m_sink.lines.size(), 2u);
    // Events sent without a key carry -1, which cannot be mistaken for a key from AddEventWithKey,
    // since that one was checked to be 0 or more.
    EXPECT_EQ(m_sink.lines[1]["key"], -1);
    EXPECT_EQ(analytics.OpenEventCount(), 0);
}

TEST_F(AnalyticsTest, FileSinkAppendsOneJsonLinePerEvent) {
    // Without a sink of its own, the service writes to the file in the test's folder, which is
    // read back below.
    Canopy::Analytics().SetSink(nullptr);
    // The line break in the name must be escaped in the output, or it would split the event over
    // two lines and the parsing below would fail.
    auto event = std::make_unique<GenericEvent>("multi\nline");
    event->SetStringParam(0, "a\tb");
    Canopy::Analytics().AddEvent(std::move(event));
    Canopy::Analytics().AddEvent(std::make_unique<GenericEvent>("second"));
    const std::string text = InkTest::ReadFile(m_folder.Path() / TamCore::Analytics::AnalyticsFileSink::FILE_NAME);
    std::vector<nlohmann::json> lines;
    size_t start = 0;
    // start moves just past each newline, so it equals the text's size only if nothing follows the
    // last one.
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(nlohmann::json::parse(text.substr(start, nl - start)));
    EXPECT_EQ(start, text.size()) << "every line ends with a newline";
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "multi\nline");
    EXPECT_EQ(lines[0]["params"]["string_0"], "a\tb");
    EXPECT_EQ(lines[1]["event"], "second");
    EXPECT_TRUE(Canopy::Analytics().CollectorUrl().empty());
}

TEST_F(AnalyticsTest, AnalyticsObjectBaseCollectsParamsUntilClosed) {
    TamGameplay::AnalyticsObjectBase object("progress_reward");
    object.AddIntParam(0, 3);
    object.AddStringParam(0, "hat");
    object.AddBoolParam(1, false);
    EXPECT_EQ(object.GetGenericEvent()->GetEventName(), "progress_reward");
    object.Close();
    // A parameter added after Close must have no effect: int_1 is missing from the expected line.
    object.AddIntParam(1, 9);
    ASSERT_EQ(m_sink.lines.size(), 1u);
    EXPECT_EQ(m_sink.lines[0]["event"], "progress_reward");
    EXPECT_EQ(m_sink.lines[0]["params"], nlohmann::json::parse(R"({"string_0":"hat","int_0":3,"bool_1":false})"));
}

TEST_F(AnalyticsTest, StartUpComponentSetsTheFrameRateAndReportsActivations) {
    TamGameplay::SocialSdk::Reset();
    // Starting at 30 shows that the 60 read below was set by the component. That happens as soon
    // as it is added, while the SDK is initialized only in the first frame.
    Ink::Time::SetTargetFrameRate(30);
    auto* go = Ink::GameObject::Create("Analytics");
    go->AddComponent<TamGameplay::Analytics>();
    EXPECT_EQ(Ink::Time::targetFrameRate(), 60);
    EXPECT_FALSE(TamGameplay::SocialSdk::IsInitialized());
    Frames(1);
    EXPECT_TRUE(TamGameplay::SocialSdk::IsInitialized());
    EXPECT_EQ(TamGameplay::SocialSdk::ActivationCount(), 1);
    Ink::Engine::SetPaused(true);
    // Pausing does not count as an activation; resuming does, which takes the count from 1 to 2.
    EXPECT_EQ(TamGameplay::SocialSdk::ActivationCount(), 1);
    Ink::Engine::SetPaused(false);
    EXPECT_EQ(TamGameplay::SocialSdk::ActivationCount(), 2);
    // The SDK's state is static, so it is reset at both ends to keep this test independent of
    // others.
    TamGameplay::SocialSdk::Reset();
}

}  // namespace
